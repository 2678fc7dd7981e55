// Riegenlos: splits a class into random groups.
#include <QApplication>

#include "app/unit1.h"
#include "platform/application.h"
#include "platform/linux/linux_shell.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_window.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  Application().SetTitle("Riegenlos");
  QtApplicationPeer toolkit;
  LinuxShell shell;
  TForm1 form({.shell = &shell});
  QtWindow window(form);
  window.show();
  qapp.exec();
  return 0;
}
