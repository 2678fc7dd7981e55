#pragma once
// The Tafelansicht on Qt: a window covering a whole screen that paints the layout its TBoard hands
// it. Its two buttons (for touch and pen), its keys and its size go to the board; a click anywhere
// else does nothing, so a teacher can point at a name. Each card is a child without paint of its
// own that a screen reader reads ("Gruppe 1: Anna, Ben"); the notes are labels, read too.
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "platform/board.h"

class BoardView : public QWidget {
  Q_OBJECT
 public:
  explicit BoardView(TBoard& board);
  // Covers the whole of the screen.
  void ShowOn(QScreen* screen);
  void LayOut();
  int NameSize() const { return board_.Layout().nameSize; }
  int CaptionSize() const { return board_.Layout().captionSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QFont Font(int pixelSize, bool caption) const;

  TBoard& board_;
  std::vector<QWidget*> cards_, notes_;
  std::vector<QPushButton*> buttons_;
};

// A window's board: its view while it shows, over the window's screens.
class BoardBinding : public QObject, public BoardPeer {
  Q_OBJECT
 public:
  BoardBinding(TBoard& board, QWidget* window);
  ~BoardBinding() override;
  BoardScreens Screens() override;
  void ShowOn(size_t screen) override;
  void Hide() override;
  void LayOut() override;
  void PostLayOut() override;

 private:
  TBoard& board_;
  QWidget* window_;
  QPointer<BoardView> view_;
};
