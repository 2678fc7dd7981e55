// The window kept across the end of the program: a class typed into the real widgets, the process
// killed with SIGKILL, and the next start's first Strg+Z bringing the class back; the same after
// "Ende".
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <csignal>
#include <cstdlib>

#include "active_window.h"
#include "app/unit1.h"
#include "app/window_state.h"
#include "class_list/class_list.h"
#include "platform/linux/linux_user_folders.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_window.h"
#include "platform/system.h"
#include "recording_services.h"
#include "temp_dir.h"

namespace {

// One start of the program on the teacher's own state folder, with the real window.
struct Start {
  Start() {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(Activate(window));
  }
  template <class W>
  W* Get(const char* name) {
    return qobject_cast<W*>(window.Widget(name));
  }
  // Names typed into the class list, Enter after each: the cursor leaves every cell.
  void TypeClass() {
    auto* list = Get<QTableView>("StringGrid1");
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 1));
    QApplication::processEvents();
    for (const char* name : {"Anna", "Jörg Weiß", "Zoë"}) {
      // Umlauts as a keyboard gives them: a key event with its text.
      for (const QChar letter : QString::fromUtf8(name)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, {}, QString(letter));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
  }
  void Chord(Qt::Key key) {
    QTest::keyClick(Get<QWidget>("Button1"), key, Qt::ControlModifier);
    QApplication::processEvents();
  }

  QtApplicationPeer toolkit;
  RecordingClock clock;
  LinuxUserFolders folders;
  TForm1 form{{.clock = &clock, .folders = &folders}};
  QtWindow window{form};
};

class RestartTest : public testing::Test {
 protected:
  // The program's own files, its rules among them, go into the test's folder.
  RestartTest() {
    for (const char* variable : {"XDG_STATE_HOME", "XDG_CONFIG_HOME"})
      setenv(variable, Utf8FromPath(state.Path()).c_str(), 1);
  }
  ~RestartTest() override {
    unsetenv("XDG_STATE_HOME");
    unsetenv("XDG_CONFIG_HOME");
  }
  TempDir state;
};

TEST_F(RestartTest, AfterSigkillTheFirstUndoBringsBackTheTypedClass) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
  EXPECT_EXIT(
      {
        Start first;
        first.TypeClass();
        raise(SIGKILL);
      },
      testing::KilledBySignal(SIGKILL), "");

  Start second;
  EXPECT_EQ(second.form.StringGrid1.Cell(1, 0), "Name1") << "the start as designed";
  EXPECT_EQ(second.form.Panel1.Color(), kSavedColour);
  second.Chord(Qt::Key_Z);
  EXPECT_EQ(second.form.StringGrid1.Cell(1, 0), "Anna");
  EXPECT_EQ(second.form.StringGrid1.Cell(1, 1), "Jörg Weiß");
  EXPECT_EQ(second.form.StringGrid1.Cell(1, 2), "Zoë");
  EXPECT_EQ(second.form.Panel1.Color(), kUnsavedColour) << "the red frame";
  second.Chord(Qt::Key_Y);
  EXPECT_EQ(second.form.StringGrid1.Cell(1, 0), "Name1") << "the designed start again";
  EXPECT_EQ(second.form.StringGrid1.Cell(1, 1), "");
}

// A name typed and the focus taken elsewhere by a click, with no Enter: the edit has ended, so
// the file that a SIGKILL would leave holds it.
TEST_F(RestartTest, AnEditEndedByAClickElsewhereIsKept) {
  Start first;
  auto* list = first.Get<QTableView>("StringGrid1");
  list->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(QApplication::focusWidget(), "Mia");
  const std::string file = first.folders.State() + kWindowStateFile;
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(file))) << "not kept at each key";
  QTest::mouseClick(first.Get<QWidget>("Edit1"), Qt::LeftButton);
  QApplication::processEvents();
  const auto kept = ParseWindowState(ReadRegularFile(file, kMaxWindowStateBytes));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->classList->cells.at(1), "Mia");
}

TEST_F(RestartTest, AfterEndeTheFirstUndoBringsBackTheWindow) {
  {
    Start first;
    first.TypeClass();
    QTest::mouseClick(first.Get<QPushButton>("Button1"), Qt::LeftButton);  // "Gruppen bilden"
    QTest::mouseClick(first.Get<QPushButton>("Button2"), Qt::LeftButton);  // "Ende"
    ASSERT_TRUE(first.form.Closed());
  }
  Start second;
  EXPECT_FALSE(second.form.StringGrid2.Visible());
  second.Chord(Qt::Key_Z);
  EXPECT_EQ(second.form.StringGrid1.Cell(1, 1), "Jörg Weiß");
  EXPECT_TRUE(second.form.StringGrid2.Visible()) << "the groups drawn";
  EXPECT_TRUE(second.Get<QWidget>("StringGrid2")->isVisible());
}

}  // namespace
