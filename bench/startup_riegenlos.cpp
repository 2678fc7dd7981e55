// Riegenlos started as the program starts, ending at its first frame.
#include <QApplication>

#include "app/unit1.h"
#include "first_frame.h"
#include "platform/application.h"
#include "platform/linux/linux_services.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_window.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  Application().SetTitle("Riegenlos");
  QtApplicationPeer toolkit;
  // Loop, services, form and window each build on the one before; locals are destroyed in reverse,
  // so each outlives its user.
  QtEventLoop loop;
  LinuxServices services(loop);
  TForm1 form(services.Services());
  QtWindow window(form);
  // Must be in place before show(), or the first paint could pass unseen.
  QuitAfterFirstFrame quit(window.ClientArea());
  window.show();
  return qapp.exec();
}
