#pragma once
// The Tafelansicht on Win32: a popup covering a whole monitor that paints the board's layout of
// the result table with GDI and follows the table while it is open. Its two buttons (for touch
// and pen) and its keys draw anew, close it or move it to another monitor; a click anywhere else
// does nothing, so a teacher can point at a name. Each card is a child window of its own, painted
// by the popup, whose text ("Gruppe 1: Anna, Ben") a screen reader reads; the notes are static
// texts, read too.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/win32/win32_support.h"

class BoardWindow : public Win32Control {
 public:
  // Shows the form's board at once, on the monitor ChooseBoardScreen picks; it ends its own life
  // when it closes.
  static void Open(TForm& form, HWND owner);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  BoardWindow(TForm& form, HWND owner, const RECT& screen);
  ~BoardWindow() override;
  void LayOut();
  void Draw();
  void MoveToScreen(bool forward);
  void PaintCard(const DRAWITEMSTRUCT& item);

  TForm& form_;
  BoardLayout layout_;
  std::string note_;  // why the last draw asked for could not run
  std::vector<HWND> cards_, notes_;
  std::vector<HFONT> noteFonts_;
  HWND drawButton_ = nullptr, closeButton_ = nullptr;
  HFONT nameFont_ = nullptr, captionFont_ = nullptr, buttonFont_ = nullptr;
  bool layOutPending_ = false;
};
