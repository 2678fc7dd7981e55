#pragma once
// The Tafelansicht on Win32: a popup covering the monitor the main window is on, painting the
// board's layout of the result table with GDI. Esc or F11 or a click closes it; Space draws anew
// through the main window's "Gruppen bilden". Each card is a child window of its own, painted by
// the popup, whose text ("Gruppe 1: Anna, Ben") a screen reader reads.
#include <windows.h>

#include <vector>

#include "export/board_layout.h"

class BoardWindow {
 public:
  // Shows itself at once; it ends its own life when it closes.
  static void Open(TStringGrid& table, TButton& draw, HWND owner);

 private:
  BoardWindow(TStringGrid& table, TButton& draw, HWND owner);
  ~BoardWindow();
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void LayOut();
  void PaintCard(const DRAWITEMSTRUCT& item);

  TStringGrid& table_;
  TButton& draw_;
  HWND hwnd_ = nullptr;
  BoardLayout layout_;
  std::vector<HWND> cards_;
  HFONT nameFont_ = nullptr, captionFont_ = nullptr;
};
