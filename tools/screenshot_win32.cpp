// Takes a picture of Riegenlos64.exe's window with a drawn result, as a bitmap, for the README:
// run under Wine on a display.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "app/unit1.h"
#include "platform/win32/win32_application.h"
#include "platform/win32/win32_window.h"
#include "tools/example_class.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.bmp\n", argv[0]);
    return 2;
  }
  Application().SetTitle("Riegenlos");
  Win32ApplicationPeer toolkit;
  TForm1 form;
  Win32Window window(form);
  DrawExampleClass(form);
  window.Show();
  SetFocus(nullptr);  // no cell cursor in the picture
  MSG message;
  do {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) HandleMessage(window, message);
  } while (MsgWaitForMultipleObjects(0, nullptr, FALSE, 300, QS_ALLINPUT) != WAIT_TIMEOUT);

  // The client area and the menu bar above it, as the screen shows them.
  MENUBARINFO menu = {};
  menu.cbSize = sizeof menu;
  GetMenuBarInfo(window.Hwnd(), OBJID_MENU, 0, &menu);
  RECT r;
  GetClientRect(window.Hwnd(), &r);
  MapWindowPoints(window.Hwnd(), HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
  r.top = menu.rcBar.top;
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const DWORD rowBytes = (width * 3 + 3) & ~3;
  const DWORD size = rowBytes * height;
  BITMAPFILEHEADER file = {
      0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
      sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  out.write(static_cast<const char*>(bits), size);
  SelectObject(memory, old);
  DeleteObject(picture);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return out ? 0 : 1;
}
