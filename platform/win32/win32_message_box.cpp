#include "platform/win32/win32_message_box.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/application.h"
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

// The box's parts at a DPI: the text's own lines, and OK centred below them. A text too wide for
// the room the screen gives a box wraps at its words.
struct BoxLayout {
  int margin, textWidth, textHeight, clientWidth, buttonWidth, buttonHeight;
  bool wraps;
};

BoxLayout Measure(const std::wstring& text, HFONT font, UINT dpi, int room) {
  BoxLayout box = {};
  box.margin = Scaled(kMargin, dpi);
  box.buttonWidth = Scaled(kButtonWidth, dpi);
  box.buttonHeight = Scaled(kButtonHeight, dpi);
  const int fieldMargins = Scaled(8, dpi);  // the field's own, beside the text
  const int textRoom = std::max(room - 2 * box.margin - fieldMargins, box.buttonWidth);
  const RECT textArea = AskWithFont(nullptr, font, [&](HDC dc) {
    const auto measure = [&](UINT wrap) {
      RECT area = {0, 0, textRoom, 0};
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
                DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | wrap);
      return area;
    };
    RECT area = measure(0);
    box.wraps = area.right > textRoom;
    if (box.wraps) {
      area = measure(DT_WORDBREAK);
      TEXTMETRICW metrics;
      GetTextMetricsW(dc, &metrics);
      area.bottom += metrics.tmHeight;  // the field may break a line where DrawText did not
    }
    return area;
  });
  box.textWidth = textArea.right + fieldMargins;
  box.textHeight = textArea.bottom;
  box.clientWidth = std::max(box.textWidth, box.buttonWidth) + 2 * box.margin;
  return box;
}

// The width a box may take on the screen of its owner (or the main screen).
int BoxRoom(HWND owner) {
  MONITORINFO monitor = {sizeof monitor, {}, {}, 0};
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return static_cast<int>(monitor.rcWork.right - monitor.rcWork.left) * kMessageScreenPercent / 100;
}

// The box in the middle of its owner (or of the work area), its text in a read-only field.
HWND CreateBox(const std::string& caption, const std::wstring& text, HWND owner, HFONT font,
               UINT dpi, const BoxLayout& layout) {
  const HWND box =
      CreateCentredDialog(kMessageClass, caption, layout.clientWidth,
                          layout.textHeight + layout.buttonHeight + 3 * layout.margin, owner, dpi);
  const HWND field =
      CreateWindowExW(0, L"EDIT", text.c_str(),
                      WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                          (layout.wraps ? 0 : ES_AUTOHSCROLL),
                      layout.margin, layout.margin, layout.textWidth, layout.textHeight, box,
                      nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // A screen reader announces a dialog and reads its static text, as for the system's boxes; the
  // read-only field (which keeps the text's lines and lets it be selected) would be skipped.
  NameForScreenReaders(box, Wide(caption), L"", ROLE_SYSTEM_DIALOG);
  NameForScreenReaders(field, text, L"", ROLE_SYSTEM_STATICTEXT);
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
  static const bool registered =
      (RegisterWindowClass(kMessageClass, MessageProc, 0, GetSysColorBrush(COLOR_BTNFACE)), true);
  (void)registered;
  const std::wstring shown = Wide(text);
  const HWND owner = GetActiveWindow();
  const UINT dpi = DpiOf(owner);
  const HFONT font = DefaultFont(dpi);
  const HWND box =
      CreateBox(caption, shown, owner, font, dpi, Measure(shown, font, dpi, BoxRoom(owner)));
  RunModalDialog(box, owner, GetDlgItem(box, IDOK), [&](const MSG& message) {
    const bool copy = message.message == WM_KEYDOWN && message.wParam == 'C' &&
                      GetKeyState(VK_CONTROL) < 0 &&
                      (message.hwnd == box || IsChild(box, message.hwnd));
    if (copy) CopyToClipboard(box, shown);
    return copy;
  });
}

POINT CentredOver(HWND owner, int width, int height) {
  RECT area;
  if (owner)
    GetWindowRect(owner, &area);
  else
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // Within the screen, also when the owner stands near its edge.
  MONITORINFO monitor = {sizeof monitor, {}, {}, 0};
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  const auto within = [](LONG position, LONG size, LONG first, LONG last) {
    return std::max(first, std::min(position, last - size));
  };
  return {within((area.left + area.right - width) / 2, width, work.left, work.right),
          within((area.top + area.bottom - height) / 2, height, work.top, work.bottom)};
}

HWND CreateCentredDialog(const wchar_t* windowClass, const std::string& caption, int clientWidth,
                         int clientHeight, HWND owner, UINT dpi) {
  RECT frame = {0, 0, clientWidth, clientHeight};
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  AdjustWindowRectExForDpi(&frame, style, FALSE, WS_EX_DLGMODALFRAME, dpi);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const POINT at = CentredOver(owner, width, height);
  return CreateWindowExW(WS_EX_DLGMODALFRAME, windowClass, Wide(caption).c_str(), style, at.x, at.y,
                         width, height, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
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
