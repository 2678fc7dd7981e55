#pragma once
// The Tafelansicht on Qt: a window covering a whole screen that paints the board's layout of the
// result table and follows the table while it is open. Its two buttons (for touch and pen) and
// its keys draw anew, close it or move it to another screen; a click anywhere else does nothing,
// so a teacher can point at a name. Each card is a child without paint of its own that a screen
// reader reads: the group's caption as its name, the names as its description; the notes are
// labels, read too.
#include <QPushButton>
#include <QWidget>

#include "platform/form.h"

class BoardView : public QWidget {
  Q_OBJECT
 public:
  explicit BoardView(TForm& form);
  ~BoardView() override;
  // Covers the whole of the screen.
  void ShowOn(QScreen* screen);
  int NameSize() const { return layout_.nameSize; }
  int CaptionSize() const { return layout_.captionSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QFont Font(int pixelSize, bool caption) const;
  void LayOut();
  void Draw();
  void MoveToScreen(bool forward);

  TForm& form_;
  BoardLayout layout_;
  std::string note_;  // why the last draw asked for could not run
  std::vector<QWidget*> cards_, notes_;
  QPushButton* drawButton_;
  QPushButton* closeButton_;
  bool layOutPending_ = false;
};
