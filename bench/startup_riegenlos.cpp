// Riegenlos started as the program starts, ending at its first frame.
#include <QApplication>

#include "app/unit1.h"
#include "first_frame.h"
#include "platform/application.h"
#include "platform/linux/linux_processes.h"
#include "platform/linux/linux_shell.h"
#include "platform/linux/linux_text_editor.h"
#include "platform/linux/spreadsheet_server.h"
#include "platform/linux/xdg_open_with.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_window.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  Application().SetTitle("Riegenlos");
  QtApplicationPeer toolkit;
  LinuxProcesses processes;
  LinuxShell shell(processes);
  LinuxTextEditor editor(processes);
  QtEventLoop loop;
  LinuxAutomation automation(processes, loop);
  XdgOpenWith openWith(ProgramPath(), processes);
  TForm1 form(
      {.shell = &shell, .editor = &editor, .automation = &automation, .openWith = &openWith});
  QtWindow window(form);
  QuitAfterFirstFrame quit(window.ClientArea());
  window.show();
  return qapp.exec();
}
