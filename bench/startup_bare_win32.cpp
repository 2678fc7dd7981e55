// The yardstick for the Windows start-up: a plain Win32 program that loads the libraries
// Riegenlos64.exe loads, starts COM as it does, and shows a window of the same size with a menu
// bar, the same kinds of controls and texts in the condensed face and one picture as a bitmap of
// its own, ending at its first frame.
#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <string>

#include "first_frame_win32.h"

namespace {
HBITMAP picture = nullptr;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture);
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, 168, 20, 655, 368, source, 0, 0, 1310, 736, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    EndPaint(hwnd, &paint);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}
}  // namespace

int main() {
  for (const wchar_t* library : {L"comctl32", L"comdlg32", L"gdi32", L"ole32", L"oleacc",
                                 L"oleaut32", L"shell32", L"user32"})
    LoadLibraryW(library);
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  CoInitialize(nullptr);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = CreateSolidBrush(RGB(77, 166, 215));
  windowClass.lpszClassName = L"BareWindow";
  RegisterClassW(&windowClass);

  BITMAPINFO info = {};
  info.bmiHeader = {sizeof info.bmiHeader, 1310, -736, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::fill_n(static_cast<DWORD*>(bits), 1310 * 736, 0xFFFFFFFF);  // white, as the program fills

  HMENU menus = CreateMenu(), list = CreatePopupMenu(), help = CreatePopupMenu();
  AppendMenuW(list, MF_STRING, 1, L"anlegen");
  AppendMenuW(help, MF_STRING, 2, L"Hilfe");
  AppendMenuW(menus, MF_POPUP, reinterpret_cast<UINT_PTR>(list), L"Lerngruppe");
  AppendMenuW(menus, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"Hilfe - Informationen");
  RECT frame = {0, 0, 903, 614};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, TRUE, 0);
  HWND window = CreateWindowExW(0, L"BareWindow", L"Riegenlos", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                nullptr, menus, instance, nullptr);
  // The class list as the program starts with it: the rows' numbers and the first name.
  std::wstring classList = L"1  Name1";
  for (int row = 2; row <= 34; ++row) classList += L"\r\n" + std::to_wstring(row);
  LOGFONTW face = {};
  face.lfHeight = -13;
  lstrcpyW(face.lfFaceName, L"Arial Narrow");
  const HFONT font = CreateFontIndirectW(&face);
  const struct {
    const wchar_t *kind, *text;
    DWORD style;
    RECT place;
  } controls[] = {
      {L"EDIT",
       classList.c_str(),
       WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE,
       {24, 20, 96, 576}},
      {L"STATIC", L"Bitte Methode und Zahl wählen:", 0, {160, 464, 174, 20}},
      {L"BUTTON", L"Gruppenstärke", BS_AUTORADIOBUTTON, {358, 453, 102, 24}},
      {L"BUTTON", L"Anzahl Gruppen", BS_AUTORADIOBUTTON, {352, 477, 108, 24}},
      {L"EDIT", L"3", WS_BORDER, {488, 464, 32, 28}},
      {L"BUTTON", L"Gruppen bilden", 0, {544, 464, 140, 30}},
      {L"BUTTON", L"Reihenfolge auslosen", 0, {722, 464, 140, 30}},
      {L"BUTTON", L"Drucken", 0, {168, 552, 140, 30}},
      {L"BUTTON", L"Export Excel", 0, {331, 552, 140, 30}},
      {L"BUTTON", L"Export Notepad", 0, {494, 552, 140, 30}},
      {L"BUTTON", L"Ende", 0, {736, 552, 140, 30}},
  };
  for (const auto& c : controls) {
    HWND child = CreateWindowExW(0, c.kind, c.text, WS_CHILD | WS_VISIBLE | c.style, c.place.left,
                                 c.place.top, c.place.right, c.place.bottom, window, nullptr,
                                 instance, nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  EndAtFirstFrame();
}
