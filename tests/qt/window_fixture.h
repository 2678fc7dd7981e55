#pragma once
// The main window on real Qt widgets, shown on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QTableView>
#include <QTest>

#include "active_window.h"
#include "app/unit1.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_window.h"
#include "recording_services.h"

class WindowTest : public testing::Test {
 protected:
  WindowTest() {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(Activate(window));
  }

  template <class W>
  W* Get(const char* name) {
    auto* widget = qobject_cast<W*>(window.Widget(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Members are destroyed in reverse order: window refers to form, and form holds pointers to
  // clock and editor, so each goes before what it uses.
  QtApplicationPeer toolkit;
  RecordingClock clock;
  RecordingEditor editor;
  TForm1 form{{.clock = &clock, .editor = &editor}};
  QtWindow window{form};
};

// A narrow face whose line metrics leave out the accents of capitals, as Debian 13 has it, at the
// widget's pixel size.
// The face's file is the build's (qt_main.cpp): only that file is compiled with its path.
const char* TightFaceFile();
inline void UseTightFace(QWidget& widget) {
  static const bool added = QFontDatabase::addApplicationFont(TightFaceFile()) >= 0;
  ASSERT_TRUE(added);
  QFont tight("Riegenlos Tight");
  tight.setPixelSize(QFontInfo(widget.font()).pixelSize());
  widget.setFont(tight);
}

// The pixels a text left in an area of an image: the dark ones, those of them on its first or
// last line, where the cell or item that holds the area cuts what reaches beyond, and how far
// below its first line the highest trace of ink lies.
struct Ink {
  int dark = 0, atTheEdge = 0, top = -1;
};
inline Ink InkIn(const QImage& image, const QRect& area) {
  Ink ink;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const int lightness = image.pixelColor(x, y).lightness();
      if (lightness < 200 && ink.top < 0) ink.top = y - area.top();
      if (lightness > 110) continue;
      ++ink.dark;
      ink.atTheEdge += y == area.top() || y == area.bottom();
    }
  return ink;
}

// Takes the column first, like the form's tables, while the model wants the row first.
inline QString Cell(QTableView* view, int col, int row) {
  return view->model()->index(row, col).data().toString();
}
