#pragma once
// The Tafelansicht on Win32: a popup covering the monitor the main window is on, painting the
// board's layout of the result table with GDI. Esc or F11 or a click closes it; Space draws anew
// through the main window's "Gruppen bilden". Each card is a child window of its own, painted by
// the popup, whose text ("Gruppe 1: Anna, Ben") a screen reader reads.
#include <windows.h>

#include <vector>

#include "platform/form.h"
#include "platform/win32/win32_support.h"

class BoardWindow : public Win32Control {
 public:
  // Shows the form's board at once; it ends its own life when it closes.
  static void Open(TForm& form, HWND owner);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  BoardWindow(TForm& form, HWND owner);
  ~BoardWindow() override;
  void LayOut();
  void PaintCard(const DRAWITEMSTRUCT& item);

  TForm& form_;
  BoardLayout layout_;
  std::vector<HWND> cards_;
  HFONT nameFont_ = nullptr, captionFont_ = nullptr;
};
