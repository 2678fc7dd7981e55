/*
 * Builds a new form and window for each test, shows and activates the window before the test body
 * runs, and finds widgets by component name.
 */
#pragma once
// The main window on real Qt widgets, shown on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QTest>

#include "app/unit1.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_window.h"
#include "recording_services.h"

class WindowTest : public testing::Test {
 protected:
  WindowTest() {
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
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

// Takes the column first, like the form's tables, while the model wants the row first.
inline QString Cell(QTableView* view, int col, int row) {
  return view->model()->index(row, col).data().toString();
}
