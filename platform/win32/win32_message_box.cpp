#include "platform/win32/win32_message_box.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_support.h"
#include "platform/windows/wide.h"

namespace {
constexpr wchar_t kMessageClass[] = L"RiegenlosMessage";
constexpr int kMargin = 12, kButtonWidth = 75, kButtonHeight = 23;

// Puts a text on the clipboard, as message boxes do for Ctrl+C.
void CopyToClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  }
  CloseClipboard();
}

LRESULT CALLBACK MessageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (message == WM_CLOSE) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (message == WM_CTLCOLORSTATIC) {  // the read-only field stands on the box's colour
    SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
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
  const int margin = Scaled(kMargin, dpi), buttonWidth = Scaled(kButtonWidth, dpi),
            buttonHeight = Scaled(kButtonHeight, dpi);
  RECT textArea = {0, 0, 0, 0};
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &textArea,
            DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // The field's own margins beside the text.
  const int textWidth = textArea.right + Scaled(8, dpi), textHeight = textArea.bottom;
  const int clientWidth = std::max(textWidth, buttonWidth) + 2 * margin;
  RECT frame = {0, 0, clientWidth, textHeight + buttonHeight + 3 * margin};
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  AdjustWindowRectExForDpi(&frame, style, FALSE, WS_EX_DLGMODALFRAME, dpi);
  RECT area;
  if (owner)
    GetWindowRect(owner, &area);
  else
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const HWND box =
      CreateWindowExW(WS_EX_DLGMODALFRAME, kMessageClass, Wide(caption).c_str(), style,
                      (area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2,
                      width, height, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
  const HWND field = CreateWindowExW(
      0, L"EDIT", shown.c_str(),
      WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL, margin,
      margin, textWidth, textHeight, box, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // A screen reader announces a dialog and reads its static text, as for the system's boxes; the
  // read-only field (which keeps the text's lines and lets it be selected) would be skipped.
  NameForScreenReaders(box, Wide(caption), L"", ROLE_SYSTEM_DIALOG);
  NameForScreenReaders(field, shown, L"", ROLE_SYSTEM_STATICTEXT);
  const HWND ok = CreateWindowExW(
      0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
      (clientWidth - buttonWidth) / 2, textHeight + 2 * margin, buttonWidth, buttonHeight, box,
      reinterpret_cast<HMENU>(IDOK), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  // Modal: the window below takes no input meanwhile, but its timers go on.
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(box, SW_SHOW);
  SetFocus(ok);
  MSG message;
  bool quit = false;
  while (IsWindow(box)) {
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
      quit = true;
      break;
    }
    const bool copy = message.message == WM_KEYDOWN && message.wParam == 'C' &&
                      GetKeyState(VK_CONTROL) < 0 &&
                      (message.hwnd == box || IsChild(box, message.hwnd));
    if (copy) {
      CopyToClipboard(box, shown);
      continue;
    }
    if (IsDialogMessageW(box, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (owner) {
    EnableWindow(owner, TRUE);
    SetActiveWindow(owner);
  }
  if (IsWindow(box)) DestroyWindow(box);
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}
