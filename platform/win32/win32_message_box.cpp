/*
 * Builds a modal message box with selectable text, and supplies the window frame and the message
 * loop that a dialog needs. The text is measured before any window exists, because the box is
 * created at its final size and not resized afterwards. A window procedure ends a dialog simply by
 * destroying its window; the loop in RunModalDialog notices this after the message and gives the
 * owner back its input. The caller's data can therefore stay on the stack while the dialog runs.
 */
#include "platform/win32/win32_message_box.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_support.h"
#include "platform/windows/wide.h"

namespace {
constexpr wchar_t kMessageClass[] = L"RiegenlosMessage";
// Sizes at 96 DPI, which Measure scales to the DPI of the box.
constexpr int kMargin = 12, kButtonWidth = 75, kButtonHeight = 23;

// Puts a text on the clipboard, as message boxes do for Ctrl+C.
void CopyToClipboard(HWND owner, const std::wstring& text) {
  // Another program may hold the clipboard open; the copy is then dropped silently and the old
  // contents stay.
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  // CF_UNICODETEXT ends with a null character, so one more is counted: two letters take 3 * 2 = 6
  // bytes.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // Once SetClipboardData succeeds the memory belongs to the system and must not be freed here;
    // after a failure it is still ours.
    if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  }
  CloseClipboard();
}

LRESULT CALLBACK MessageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The box has no cancel button, but IsDialogMessageW turns Esc into a WM_COMMAND with IDCANCEL,
  // so both identifiers close it.
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (message == WM_CLOSE) {
    DestroyWindow(hwnd);
    return 0;
  }
  // A read-only edit field asks for its colours with this message, not with WM_CTLCOLOREDIT.
  // SetBkColor colours the ground behind the letters, the returned brush the rest of the field; as
  // a system brush it must not be deleted.
  if (message == WM_CTLCOLORSTATIC) {  // the read-only field stands on the box's colour
    SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The box's parts at a DPI: the text's own lines, and OK centred below them.
struct BoxLayout {
  // All in pixels at the box's DPI. CreateBox derives the client height from these, so it is not
  // kept here.
  int margin, textWidth, textHeight, clientWidth, buttonWidth, buttonHeight;
};

BoxLayout Measure(const std::wstring& text, HFONT font, UINT dpi) {
  BoxLayout box = {};
  box.margin = Scaled(kMargin, dpi);
  box.buttonWidth = Scaled(kButtonWidth, dpi);
  box.buttonHeight = Scaled(kButtonHeight, dpi);
  RECT textArea = {0, 0, 0, 0};
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  // DT_CALCRECT draws nothing and only sets the rectangle's size. Without DT_WORDBREAK the lines
  // end where the text itself breaks, and DT_NOPREFIX measures an & as a letter.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textArea,
            DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // The field's own margins beside the text.
  box.textWidth = textArea.right + Scaled(8, dpi);
  box.textHeight = textArea.bottom;
  // A short text must still leave room for the button: at 96 DPI a text 40 wide gives a field of
  // 48, the button's 75 is wider, and the client area becomes 75 + 2 * 12 = 99.
  box.clientWidth = std::max(box.textWidth, box.buttonWidth) + 2 * box.margin;
  return box;
}

// The box in the middle of its owner (or of the work area), its text in a read-only field.
HWND CreateBox(const std::string& caption, const std::wstring& text, HWND owner, HFONT font,
               UINT dpi, const BoxLayout& layout) {
  // Three margins: above the text, between text and button, and below the button. A text 32 high
  // at 96 DPI gives 32 + 23 + 36 = 91.
  const HWND box =
      CreateCentredDialog(kMessageClass, caption, layout.clientWidth,
                          layout.textHeight + layout.buttonHeight + 3 * layout.margin, owner, dpi);
  // ES_AUTOHSCROLL keeps a multiline field from wrapping its lines, so they stay as Measure
  // counted them. Without WS_TABSTOP the Tab key does not stop here.
  const HWND field = CreateWindowExW(
      0, L"EDIT", text.c_str(),
      WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
      layout.margin, layout.margin, layout.textWidth, layout.textHeight, box, nullptr,
      GetModuleHandleW(nullptr), nullptr);
  SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // A screen reader announces a dialog and reads its static text, as for the system's boxes; the
  // read-only field (which keeps the text's lines and lets it be selected) would be skipped.
  NameForScreenReaders(box, Wide(caption), L"", ROLE_SYSTEM_DIALOG);
  NameForScreenReaders(field, text, L"", ROLE_SYSTEM_STATICTEXT);
  // IDOK as the child's identifier is what MessageProc compares and what ShowMessageBox looks up
  // for the first focus.
  const HWND ok = CreateWindowExW(
      0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
      (layout.clientWidth - layout.buttonWidth) / 2, layout.textHeight + 2 * layout.margin,
      layout.buttonWidth, layout.buttonHeight, box, reinterpret_cast<HMENU>(IDOK),
      GetModuleHandleW(nullptr), nullptr);
  SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return box;
}

}  // namespace

void ShowMessageBox(const std::string& caption, const std::string& text) {
  // The comma expression registers the class and yields true; as the initialiser of a static it
  // runs on the first call and not again.
  static const bool registered =
      (RegisterWindowClass(kMessageClass, MessageProc, 0, GetSysColorBrush(COLOR_BTNFACE)), true);
  (void)registered;
  const std::wstring shown = Wide(text);
  // Null when this thread has no active window; the box is then centred in the work area and no
  // window is disabled.
  const HWND owner = GetActiveWindow();
  const UINT dpi = DpiOf(owner);
  const HFONT font = DefaultFont(dpi);
  const HWND box = CreateBox(caption, shown, owner, font, dpi, Measure(shown, font, dpi));
  // Ctrl+C is taken before the field sees it, so the whole text is copied even when a part is
  // selected. The lambda refers to box and shown, which outlive the loop because RunModalDialog
  // returns after the dialog has ended.
  RunModalDialog(box, owner, GetDlgItem(box, IDOK), [&](const MSG& message) {
    const bool copy = message.message == WM_KEYDOWN && message.wParam == 'C' &&
                      GetKeyState(VK_CONTROL) < 0 &&
                      (message.hwnd == box || IsChild(box, message.hwnd));
    if (copy) CopyToClipboard(box, shown);
    return copy;
  });
}

HWND CreateCentredDialog(const wchar_t* windowClass, const std::string& caption, int clientWidth,
                         int clientHeight, HWND owner, UINT dpi) {
  RECT frame = {0, 0, clientWidth, clientHeight};
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // Grows the client rectangle by caption and borders, so left and top turn negative and the size
  // must be taken as a difference. Style and extended style have to match those given to
  // CreateWindowExW, or the client area comes out at another size.
  AdjustWindowRectExForDpi(&frame, style, FALSE, WS_EX_DLGMODALFRAME, dpi);
  RECT area;
  if (owner)
    GetWindowRect(owner, &area);
  else
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // Half of what the area leaves over goes to each side: an owner from 100 to 500 and a width of
  // 200 give a left edge of (600 - 200) / 2 = 200.
  return CreateWindowExW(WS_EX_DLGMODALFRAME, windowClass, Wide(caption).c_str(), style,
                         (area.left + area.right - width) / 2,
                         (area.top + area.bottom - height) / 2, width, height, owner, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

void RunModalDialog(HWND dialog, HWND owner, HWND focus,
                    const std::function<bool(const MSG&)>& intercept) {
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOW);
  SetFocus(focus);
  MSG message;
  bool quit = false;
  while (IsWindow(dialog)) {
    // Zero means WM_QUIT and -1 an error; both leave the loop while the dialog may still exist.
    // The null window filter takes the messages of all this thread's windows, which keeps the
    // owner's timers running.
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
      quit = true;
      break;
    }
    if (intercept && intercept(message)) continue;
    // Handles Tab, Return and Esc and dispatches what it takes, so such a message must not be
    // dispatched a second time below.
    if (IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (owner) {
    // The owner must take input again before it is made active.
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
  }
  if (IsWindow(dialog)) DestroyWindow(dialog);
  // This loop has removed WM_QUIT from the queue. Posting it again with its exit code lets the
  // loop outside end as well.
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}
