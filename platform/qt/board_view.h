#pragma once
// The Tafelansicht on Qt: a window covering the whole screen that paints the board's layout of
// the result table. Esc or F11 or a click closes it; Space draws anew through the main window's
// "Gruppen bilden". Each card is a child without paint of its own that a screen reader reads:
// the group's caption as its name, the names as its description.
#include <QWidget>

#include "platform/form.h"

class BoardView : public QWidget {
  Q_OBJECT
 public:
  BoardView(TForm& form, QScreen* screen);
  int NameSize() const { return layout_.nameSize; }
  int CaptionSize() const { return layout_.captionSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QFont Font(int pixelSize, bool caption) const;
  void LayOut();

  TForm& form_;
  BoardLayout layout_;
  std::vector<QWidget*> cards_;
};
