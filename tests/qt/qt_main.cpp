// Qt tests run on the offscreen platform with one full HD screen, also when test discovery runs
// them without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", QT_TEST_PLATFORM, 0);
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  Application().SetTitle("Riegenlos");
  return RUN_ALL_TESTS();
}
