// Riegenlos: splits a class into random groups.
#include <QApplication>
#include <string>
#include <vector>

#include "app/unit1.h"
#include "platform/application.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_window.h"
#include "platform/system.h"
#ifdef _WIN32
#include "platform/windows/windows_services.h"
#else
#include "platform/linux/linux_processes.h"
#include "platform/linux/linux_shell.h"
#include "platform/linux/xdg_open_with.h"
#endif

int main(int argc, char** argv) {
  // Has to come before the arguments are copied below, so that argc and argv no longer hold the
  // toolkit's options.
  QApplication qapp(argc, argv);  // takes its own options out of argv
  Application().SetTitle("Riegenlos");
  // Leaves out the program's name. Set before the form is built, because FormCreate reads the
  // arguments.
  Application().SetArguments(std::vector<std::string>(argv + 1, argv + argc));
  QtApplicationPeer toolkit;
#ifdef _WIN32
  WindowsShell shell;
  WindowsOpenWith openWith;
#else
  LinuxProcesses processes;
  LinuxShell shell(processes);
  XdgOpenWith openWith(ProgramPath(), processes);
#endif
  // The form gets pointers to the services, so they are declared first and destroyed after it.
  TForm1 form({.shell = &shell, .openWith = &openWith});
  QtWindow window(form);
  window.show();
  qapp.exec();
  return 0;
}
