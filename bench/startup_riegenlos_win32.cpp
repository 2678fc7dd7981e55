// Riegenlos64.exe started as the program starts, ending at its first frame.
#include "app/unit1.h"
#include "first_frame_win32.h"
#include "platform/application.h"
#include "platform/win32/win32_application.h"
#include "platform/win32/win32_window.h"
#include "platform/windows/windows_services.h"

int main() {
  Application().SetTitle("Riegenlos");
  Win32ApplicationPeer toolkit;
  WindowsServices services;
  TForm1 form(services.Services());
  Win32Window window(form);
  window.Show();
  EndAtFirstFrame();
}
