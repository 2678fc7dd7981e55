#pragma once
#include <QTest>
#include <QWidget>

// Makes the window the active one, as a click on it makes it under a window manager, and waits
// until the platform says so.
inline bool Activate(QWidget& window) {
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}
