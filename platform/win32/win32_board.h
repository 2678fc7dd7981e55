#pragma once
// The Tafelansicht on Win32: a popup covering a whole monitor that paints with GDI the layout its
// TBoard hands it. Its two buttons (for touch and pen), its keys and its size go to the board; a
// click anywhere else does nothing, so a teacher can point at a name. Each card is a child window
// of its own, painted by the popup, whose text ("Gruppe 1: Anna, Ben") a screen reader reads; the
// notes are static texts, read too.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/board.h"
#include "platform/win32/win32_support.h"

class BoardWindow : public Win32Control, public BoardPeer {
 public:
  // The board of the window owner; the popup exists while the board shows.
  BoardWindow(TBoard& board, HWND owner);
  ~BoardWindow() override;
  BoardWindow(const BoardWindow&) = delete;
  BoardWindow& operator=(const BoardWindow&) = delete;

  BoardScreens Screens() override;
  void ShowOn(size_t screen) override;
  void Hide() override;
  void LayOut() override;
  void PostLayOut() override;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Create(const RECT& area);
  void PaintCard(const DRAWITEMSTRUCT& item);
  void DeleteFonts();

  TBoard& board_;
  HWND owner_;
  std::vector<HWND> cards_, notes_, buttons_;
  std::vector<HFONT> noteFonts_;
  HFONT nameFont_ = nullptr, captionFont_ = nullptr, buttonFont_ = nullptr;
};
