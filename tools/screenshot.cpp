// Renders the main window with a drawn result into a PNG, for the README.
#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "app/unit1.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_window.h"
#include "tools/example_class.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  QApplication qapp(argc, argv);
  Application().SetTitle("Riegenlos");
  QtApplicationPeer toolkit;
  TForm1 form;
  QtWindow window(form);
  DrawExampleClass(form);
  window.show();
  QApplication::processEvents();
  return window.grab().save(argv[1]) ? 0 : 1;
}
