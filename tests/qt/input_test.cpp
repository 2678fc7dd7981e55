// Keys and clicks as X11 delivers them, what a screen reader finds, and the grid's cursor kept in
// step between the component and the view.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <stdexcept>

#include "class_list/class_list.h"
#include "platform/qt/grid_view.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace {
// X11 gives Delete the text 0x7F and Tab 0x09; QTest::keyClick sends none.
void PressKey(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(QApplication::focusWidget(), &release);
  QApplication::processEvents();
}

// The class list's cell editor has the focus.
bool ClassListEditorOpen(QTableView* list) {
  QWidget* focus = QApplication::focusWidget();
  return qobject_cast<QLineEdit*>(focus) && list->isAncestorOf(focus);
}
}  // namespace

TEST_F(WindowTest, DeleteAndTabWorkAsUsualInTheNumberField) {
  auto* edit = Get<QLineEdit>("Edit1");
  edit->setFocus();
  edit->home(false);
  PressKey(Qt::Key_Delete, "\x7f");
  EXPECT_EQ(form.Edit1.Text(), "");
  PressKey(Qt::Key_7, "7");
  PressKey(Qt::Key_A, "a");
  // Beyond Latin-1 as the Win32 field: refused, a character outside the BMP (two UTF-16 units)
  // too.
  for (const char* typed : {"ä", "€", "😀"}) PressKey(Qt::Key_unknown, QString::fromUtf8(typed));
  EXPECT_EQ(form.Edit1.Text(), "7");
  PressKey(Qt::Key_Tab, "\t");
  EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>("Button1"));
  PressKey(Qt::Key_Backtab, "\t", Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), edit);
  PressKey(Qt::Key_Backspace, "\b");
  EXPECT_EQ(form.Edit1.Text(), "");
}

TEST_F(WindowTest, TabInTheClassListEndsInTheNumberCellOfTheNextRowOrOfTheLast) {
  auto* list = Get<QTableView>("StringGrid1");
  // The key as X11 sends it (with the text "\t"), or as a bare key without text.
  struct Case {
    int col, row, tabs, expectedRow;
    bool withText;
  };
  for (Case c : {Case{1, 5, 1, 6, true}, Case{1, 5, 1, 6, false}, Case{0, 33, 1, 33, true},
                 Case{1, 33, 3, 33, true}}) {
    SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row) +
                 (c.withText ? "" : " without text"));
    list->setFocus();
    list->setCurrentIndex(list->model()->index(c.row, c.col));
    QApplication::processEvents();
    ASSERT_TRUE(ClassListEditorOpen(list));
    for (int i = 0; i < c.tabs; ++i) {
      if (c.withText) {
        PressKey(Qt::Key_Tab, "\t");
      } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
      }
    }
    EXPECT_EQ(form.StringGrid1.Row(), c.expectedRow);
    EXPECT_EQ(form.StringGrid1.Col(), 0);
    EXPECT_EQ(list->currentIndex(), list->model()->index(c.expectedRow, 0));
    EXPECT_TRUE(ClassListEditorOpen(list)) << "the focus stays in the table";
  }
}

// A number typed, Right, a name typed: each in its own cell. Inside the text the arrows move the
// caret.
TEST_F(WindowTest, LeftAndRightAtTheEdgeOfTheTextGoToTheNeighbouringCell) {
  auto* list = Get<QTableView>("StringGrid1");
  const QPoint numberCell = list->visualRect(list->model()->index(1, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, numberCell);
  ASSERT_TRUE(ClassListEditorOpen(list));
  PressKey(Qt::Key_7, "7");
  PressKey(Qt::Key_Right, "");
  EXPECT_EQ(form.StringGrid1.Col(), 1);
  PressKey(Qt::Key_J, "J");
  PressKey(Qt::Key_O, "o");
  EXPECT_EQ(form.StringGrid1.Cell(0, 1), "7");
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Jo");
  PressKey(Qt::Key_Left, "");
  EXPECT_EQ(form.StringGrid1.Col(), 1) << "inside the text the caret moves";
  PressKey(Qt::Key_Left, "");
  PressKey(Qt::Key_Left, "");
  EXPECT_EQ(form.StringGrid1.Col(), 0) << "from the start of the text";
  ASSERT_TRUE(ClassListEditorOpen(list));
  EXPECT_EQ(static_cast<QLineEdit*>(QApplication::focusWidget())->selectedText(), "7")
      << "the neighbour's text selected";
  PressKey(Qt::Key_Right, "");
  EXPECT_EQ(form.StringGrid1.Col(), 1) << "with all of the text selected";
  PressKey(Qt::Key_Right, "");
  EXPECT_EQ(form.StringGrid1.Col(), 1) << "no column beyond the last";
}

// A class typed right after the start, name, Enter, name: each name in its own row, the editor
// open on the next, the numbers as they were. Shift+Enter goes back up.
TEST_F(WindowTest, EnterGoesToTheNextRowWithItsEditorOpen) {
  auto* list = Get<QTableView>("StringGrid1");
  list->setFocus();
  QApplication::processEvents();
  for (const char* name : {"Anna", "Ben", "Cem"}) {
    ASSERT_TRUE(ClassListEditorOpen(list));
    QTest::keyClicks(QApplication::focusWidget(), name);
    PressKey(Qt::Key_Return, "\r");
  }
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Anna");
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Ben");
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "Cem");
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(form.StringGrid1.Cell(0, row), std::to_string(row + 1)) << "the number kept";
  EXPECT_EQ(form.StringGrid1.Row(), 3);
  EXPECT_TRUE(ClassListEditorOpen(list));
  PressKey(Qt::Key_Enter, "\r", Qt::KeypadModifier | Qt::ShiftModifier);
  EXPECT_EQ(form.StringGrid1.Row(), 2);
  EXPECT_EQ(form.StringGrid1.Col(), 1);
  EXPECT_TRUE(ClassListEditorOpen(list));
}

// A name pasted with the line feed it was copied with, or two lines pasted into one cell by the
// editor's own menu (Strg+V pastes them into the list): the cell and its editor hold one line.
TEST_F(WindowTest, ALineBreakPastedIntoACellBecomesABlank) {
  auto* list = Get<QTableView>("StringGrid1");
  list->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(ClassListEditorOpen(list));
  QGuiApplication::clipboard()->setText("Anna\r\nLena\n");
  static_cast<QLineEdit*>(QApplication::focusWidget())->paste();
  QApplication::processEvents();
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Anna Lena ");
  ASSERT_TRUE(ClassListEditorOpen(list));
  EXPECT_EQ(static_cast<QLineEdit*>(QApplication::focusWidget())->text(), "Anna Lena ");
  PressKey(Qt::Key_Return, "\r");
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Anna Lena ");
}

// The release of the Enter that confirmed a dialog, or of the Esc that closed the Tafelansicht,
// reaches the list without its press: no keystroke of the list, the frame stays as it is.
TEST_F(WindowTest, AKeyReleasedWithoutItsPressLeavesTheFrame) {
  auto* list = Get<QTableView>("StringGrid1");
  list->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(ClassListEditorOpen(list));
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    QKeyEvent release(QEvent::KeyRelease, key, {});
    QApplication::sendEvent(QApplication::focusWidget(), &release);
  }
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
  PressKey(Qt::Key_Down, "");
  EXPECT_EQ(form.Panel1.Color(), kUnsavedColour);
}

// Tab stays the tables' own; Ctrl+Tab and Ctrl+Shift+Tab leave them for the next or previous
// control, and F10 opens the menu bar: the keyboard alone reaches every command.
TEST_F(WindowTest, CtrlTabLeavesATableAndF10OpensTheMenuBar) {
  auto* list = Get<QTableView>("StringGrid1");
  list->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(ClassListEditorOpen(list));
  PressKey(Qt::Key_Tab, "\t", Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>("Edit1"));
  EXPECT_EQ(form.StringGrid1.Row(), 0) << "no Tab rule on the way out";
  list->setFocus();
  QApplication::processEvents();
  PressKey(Qt::Key_Backtab, "\t", Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>("Button2"));

  form.Button1.UserClick();  // the result table shows, the outputs are enabled
  auto* result = Get<QTableView>("StringGrid2");
  result->setFocus();
  PressKey(Qt::Key_Backtab, "\t", Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>("Button7"));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr) << "no menu open";
  EXPECT_EQ(menu->objectName(), "MenuItem1");
  QTest::keyClick(menu, Qt::Key_Escape);
}

TEST_F(WindowTest, TheClassListsEditorIsOpenWheneverTheListHasTheFocus) {
  auto* list = Get<QTableView>("StringGrid1");
  EXPECT_TRUE(ClassListEditorOpen(list)) << "at start";

  Get<QLineEdit>("Edit1")->setFocus();
  EXPECT_FALSE(ClassListEditorOpen(list));
  PressKey(Qt::Key_Backtab, "\t", Qt::ShiftModifier);
  EXPECT_TRUE(ClassListEditorOpen(list)) << "after tabbing into it";

  // No editor while a button is held; one on the clicked cell after the release.
  const QPoint cell = list->visualRect(list->model()->index(4, 1)).center();
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, cell);
  EXPECT_FALSE(ClassListEditorOpen(list));
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell);
  EXPECT_TRUE(ClassListEditorOpen(list)) << "after a click";
  EXPECT_EQ(form.StringGrid1.Row(), 4);
  PressKey(Qt::Key_B, "B");
  EXPECT_EQ(form.StringGrid1.Cell(1, 4), "B");

  // Enter ends the edit, not the editor, which opens on the next row; the next Tab still keeps
  // to the rule.
  PressKey(Qt::Key_Return, "\r");
  QApplication::processEvents();
  EXPECT_TRUE(ClassListEditorOpen(list)) << "after Enter";
  EXPECT_EQ(form.StringGrid1.Row(), 5);
  PressKey(Qt::Key_Tab, "\t");
  EXPECT_EQ(form.StringGrid1.Row(), 6);
  EXPECT_EQ(form.StringGrid1.Col(), 0);
  EXPECT_TRUE(ClassListEditorOpen(list));

  // The program moving the cursor takes no focus from another control.
  Get<QLineEdit>("Edit1")->setFocus();
  form.MenuItem2.UserClick();
  EXPECT_EQ(QApplication::focusWidget(), Get<QWidget>("Edit1"));
}

// The first click into the list after the start, low in it, edits the row it was aimed at: the
// rows keep their height when the press switches the list's options.
TEST_F(WindowTest, TheFirstClickEditsTheRowUnderTheMouse) {
  auto* list = Get<QTableView>("StringGrid1");
  const int height = list->rowHeight(0);
  const int row = list->rowAt(list->viewport()->height() - height) - 1;  // the lowest one whole
  ASSERT_GE(row, 10);
  const QPoint cell = list->visualRect(list->model()->index(row, 1)).center();
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, cell);
  EXPECT_EQ(list->rowHeight(0), height);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell);
  EXPECT_EQ(form.StringGrid1.Row(), row);
  EXPECT_EQ(list->rowHeight(0), height);
}

// The window takes no input while it waits for the text editor: a key and a click given to it
// meanwhile are dropped, not handled once the editor has ended.
TEST_F(WindowTest, InputGivenWhileTheEditorIsOpenIsDropped) {
  TempDir dir;
  CurrentFolder here(dir.Path());
  form.Button1.UserClick();
  form.StringGrid2.SetCell(1, 0, "von Hand");
  auto* list = Get<QTableView>("StringGrid1");
  list->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(ClassListEditorOpen(list));
  QWidget* draw = Get<QWidget>("Button1");
  editor.onShow = [&] {
    // Space on the focused button ("Export Notepad"), and a click on "Gruppen bilden".
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QCoreApplication::postEvent(QApplication::focusWidget(),
                                  new QKeyEvent(type, Qt::Key_Space, {}, " "));
    const QPointF at(5, 5);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
      QCoreApplication::postEvent(draw, new QMouseEvent(type, at, draw->mapToGlobal(at),
                                                        Qt::LeftButton, Qt::LeftButton, {}));
  };
  QTest::mouseClick(Get<QWidget>("Button5"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(editor.shown.size(), 1u) << "no key exported again";
  EXPECT_EQ(form.StringGrid2.Cell(1, 0), "von Hand") << "no click drew again";
  list->setFocus();
  QApplication::processEvents();
  PressKey(Qt::Key_Y, "y");
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "y") << "input given afterwards is handled";
}

// While the program waits for the text editor the window repaints what changes; a tick and a
// key given meanwhile reach no handler.
TEST_F(WindowTest, TheWindowRepaintsWhileItWaitsForTheEditor) {
  TempDir dir;
  CurrentFolder here(dir.Path());
  form.Button1.UserClick();
  form.Timer1.SetInterval(10);
  form.Timer1.SetEnabled(true);
  const int pictures = PictureCounter;
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      paints += event->type() == QEvent::Paint;
      return false;
    }
  } counter;
  QWidget* cells = Get<QTableView>("StringGrid2")->viewport();
  cells->installEventFilter(&counter);
  editor.onShow = [&] {
    form.StringGrid2.SetCell(1, 0, "Neu");
    counter.paints = 0;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QCoreApplication::postEvent(QApplication::focusWidget(),
                                  new QKeyEvent(type, Qt::Key_Space, {}, " "));
    // As the wait for the editor's end does: short waits, the window kept alive between them.
    for (int i = 0; i < 15; ++i) {
      Application().KeepAlive();
      QThread::msleep(20);
    }
    EXPECT_GT(counter.paints, 0) << "the changed cell painted during the wait";
    EXPECT_EQ(PictureCounter, pictures) << "no tick handled";
  };
  QTest::mouseClick(Get<QWidget>("Button5"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(editor.shown.size(), 1u) << "the key given meanwhile exported nothing again";
}

// "Viel Spass heute" typed into the Info box: the first blank presses OK, and the rest, queued
// meanwhile, must not reach "Ende", which has the focus again once the box is gone.
TEST_F(WindowTest, InputGivenWhileAMessageIsOpenIsDropped) {
  QWidget* end = Get<QWidget>("Button2");
  end->setFocus();
  QApplication::processEvents();
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QCoreApplication::postEvent(end, new QKeyEvent(type, Qt::Key_Space, {}, " "));
    box->findChild<QPushButton*>()->click();
  });
  window.findChild<QAction*>("MenuItem7")->trigger();  // "Info"
  QApplication::processEvents();
  EXPECT_FALSE(form.Closed());
  EXPECT_TRUE(window.isVisible());
}

// "Viel Spass heute" typed at 5 keys a second into the Info box, opened while "Ende" had the
// focus: the first blank presses OK, and the keys typed after it go to the class list, never back
// to "Ende", which the second blank would press.
TEST_F(WindowTest, KeysTypedOnAfterAMessageGoToTheClassList) {
  Get<QWidget>("Button2")->setFocus();
  QApplication::processEvents();
  const QString typed = "Viel Spass heute";
  int next = 0;
  QTimer typing;
  QObject::connect(&typing, &QTimer::timeout, [&] {
    if (next == typed.size()) return typing.stop();
    const QString key(typed[next++]);
    if (!QApplication::activeModalWidget() && !window.isActiveWindow()) {
      window.activateWindow();  // as the window manager does once the box is gone
      QApplication::processEvents();
    }
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    const int code = key == " " ? int{Qt::Key_Space} : key.toUpper()[0].unicode();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, code, {}, key);
      QApplication::sendEvent(target, &event);
    }
  });
  typing.start(200);
  window.findChild<QAction*>("MenuItem7")->trigger();  // "Info", until its OK is pressed
  EXPECT_EQ(next, 5) << "the first blank closed the box";
  while (typing.isActive() && !form.Closed()) QTest::qWait(50);
  EXPECT_FALSE(form.Closed());
  EXPECT_TRUE(ClassListEditorOpen(Get<QTableView>("StringGrid1")));
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Spass heute") << "typed into the first name";
}

// A draw leaves the focus on its button: before Qt 6.8, which has no announcement, a screen
// reader is told the first group by a change of the focused button's description, which Qt hands
// to AT-SPI where it runs; Qt 6.8 announces it and leaves the description alone. The offscreen
// platform has no accessibility to send events to: the description is what the reader is then
// told (ScreenReaderTest hears the events).
TEST_F(WindowTest, ADrawGivesTheFocusedButtonTheFirstGroupAsItsDescription) {
  const bool described = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);
  auto* draw = Get<QPushButton>("Button1");
  draw->setFocus();
  QApplication::processEvents();
  PressKey(Qt::Key_Space, " ");
  EXPECT_EQ(draw->accessibleDescription(), described ? "Gruppe 1: Name1" : "")
      << "the new list's one name";
  EXPECT_EQ(QApplication::focusWidget(), draw) << "the focus stays";
  form.StringGrid1.SetCell(1, 1, "Zoë");
  auto* order = Get<QPushButton>("Button4");
  order->setFocus();
  QApplication::processEvents();
  PressKey(Qt::Key_Space, " ");
  EXPECT_EQ(order->accessibleDescription().startsWith("Reihenfolge: "), described)
      << "the order drawn";
}

// Ctrl+Z brings back the list that "anlegen" emptied, also with the list's cell editor open
// (whose own undo would take back only its typing); Ctrl+Y and Ctrl+Shift+Z take it again.
TEST_F(WindowTest, CtrlZBringsBackTheListAndCtrlYTakesTheStepAgain) {
  auto* list = Get<QTableView>("StringGrid1");
  const QPoint cell = list->visualRect(list->model()->index(2, 1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
  PressKey(Qt::Key_A, "A");
  PressKey(Qt::Key_B, "b");
  window.findChild<QAction*>("MenuItem2")->trigger();  // "anlegen"
  list->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(ClassListEditorOpen(list));
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "");

  PressKey(Qt::Key_Z, "\x1a", Qt::ControlModifier);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "Ab") << "the list before \"anlegen\"";
  EXPECT_EQ(Cell(list, 1, 2), "Ab");
  PressKey(Qt::Key_Z, "\x1a", Qt::ControlModifier);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "") << "the typing in that cell, one step";
  PressKey(Qt::Key_Y, "\x19", Qt::ControlModifier);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "Ab");
  PressKey(Qt::Key_Z, "\x1a", Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "") << "\"anlegen\" again";
  EXPECT_EQ(form.Panel1.Color(), kUnsavedColour);

  Get<QLineEdit>("Edit1")->setFocus();
  PressKey(Qt::Key_Z, "\x1a", Qt::ControlModifier);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "Ab") << "from anywhere in the window";
  EXPECT_EQ(form.Edit1.Text(), "3");
}

// Only the left button, pressed and released on the picture: a double-click in the open dialog
// over it closes the dialog on the second press and hands the picture the release alone.
TEST_F(WindowTest, OnlyTheLeftButtonClicksThePicture) {
  QWidget* picture = Get<QWidget>("Image2");
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
    QTest::mouseClick(picture, button, {}, QPoint(300, 200));
  QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_FALSE(form.StringGrid2.Visible());
  QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_TRUE(form.StringGrid2.Visible());
}

TEST_F(WindowTest, ComponentAndViewAgreeOnTheCursorAfterEveryGridChange) {
  auto* list = Get<QTableView>("StringGrid1");
  TStringGrid& grid = form.StringGrid1;
  grid.SetRow(30);
  grid.SetCol(1);
  const std::vector<std::string> twoRows = {"1", "A", "2", "B"};
  const std::function<void()> changes[] = {
      [&] { grid.SetRowCount(10); },
      [&] { grid.Clean(); },
      [&] { grid.SetColCount(1); },
      [&] { grid.SetColCount(2); },
      [&] { grid.SetRow(7); },
      [&] { form.MenuItem2.UserClick(); },
      [&] { grid.Assign(2, 2, twoRows); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    changes[i]();
    QApplication::processEvents();
    EXPECT_EQ(list->currentIndex(), list->model()->index(grid.Row(), grid.Col()));
    if (i == 0) {
      EXPECT_EQ(grid.Row(), 9);
      EXPECT_EQ(grid.Col(), 1);
    }
  }
}

TEST(GridModel, AnIndexOutsideTheGridReadsAsNothing) {
  TStringGrid grid("G");
  grid.SetColCount(2);
  grid.SetRowCount(2);
  GridModel model(grid, nullptr);
  const QModelIndex stale = model.index(1, 1);
  grid.SetRowCount(1);  // the view may paint an index it had before it heard of this
  EXPECT_FALSE(model.data(stale, Qt::DisplayRole).isValid());
}

// A name of 5 MB: the view measures and paints what a cell can show; the editor gets it all.
TEST(GridModel, TheViewIsHandedABoundedStartOfALongName) {
  TStringGrid grid("G");
  grid.SetColCount(1);
  grid.SetRowCount(1);
  grid.SetCell(0, 0, std::string(5'000'000, 'W'));
  GridModel model(grid, nullptr);
  EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString().size(), 256);
  EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toString().size(), 5'000'000);
}

TEST_F(WindowTest, AScreenReaderNamesEveryControlInGerman) {
  auto name = [this](const char* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Get<QWidget>(control));
    return accessible ? accessible->text(QAccessible::Name).toStdString() : "(none)";
  };
  EXPECT_EQ(name("Edit1"), "Zahl");
  EXPECT_EQ(name("StringGrid1"), "Klassenliste");
  EXPECT_EQ(name("StringGrid2"), "Gruppeneinteilung");
  EXPECT_EQ(name("Button5"), "Export Notepad");
  EXPECT_EQ(name("Button1"), "Gruppen bilden");
  auto description = [this](const char* control) {
    return QAccessible::queryAccessibleInterface(Get<QWidget>(control))
        ->text(QAccessible::Description)
        .toStdString();
  };
  EXPECT_EQ(description("Button5"), "Die Gruppeneinteilung im Texteditor zeigen");
  EXPECT_EQ(description("Button6"), "Die Gruppeneinteilung drucken");
  EXPECT_EQ(description("Button7"), "Die Gruppeneinteilung in eine neue Tabelle übertragen");

  QAccessibleInterface* die = QAccessible::queryAccessibleInterface(Get<QWidget>("Image1"));
  EXPECT_EQ(die->role(), QAccessible::Graphic);
  EXPECT_EQ(die->text(QAccessible::Name), "");

  // The picture is a button named after what a click does, following the picture on show.
  QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(Get<QWidget>("Image2"));
  EXPECT_EQ(picture->role(), QAccessible::Button);
  EXPECT_EQ(name("Image2"), "Gruppen zu je 4 bilden");
  form.Timer1.UserTick();
  EXPECT_EQ(name("Image2"), "Gruppen zu je 6 bilden");
  form.Timer1.UserTick();
  EXPECT_EQ(name("Image2"), "Gruppen zu je 2 bilden");
  picture->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(form.Edit1.Text(), "2");
  EXPECT_TRUE(form.StringGrid2.Visible());
}

// What a screen reader finds showing in the window: the hidden Button3 never, and the picture
// only while the result table does not lie over it.
TEST_F(WindowTest, AScreenReaderFindsNoHiddenOrCoveredControl) {
  const auto showing = [this] {
    std::vector<std::string> names;
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
      for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child->state().invisible) continue;
        if (QWidget* widget = qobject_cast<QWidget*>(child->object()))
          names.push_back(widget->objectName().toStdString());
        walk(child);
      }
    };
    walk(QAccessible::queryAccessibleInterface(&window));
    return names;
  };
  using testing::Contains;
  using testing::Not;
  EXPECT_THAT(showing(), Contains("Image2"));
  EXPECT_THAT(showing(), Not(Contains("Button3")));
  form.StringGrid1.SetCell(1, 0, "Anna");
  form.StringGrid1.SetCell(1, 1, "Ben");
  QTest::mouseClick(Get<QWidget>("Button1"), Qt::LeftButton);
  ASSERT_TRUE(form.StringGrid2.Visible());
  EXPECT_THAT(showing(), Contains("StringGrid2"));
  EXPECT_THAT(showing(), Not(Contains("Image2")));
  EXPECT_TRUE(form.Image2.Visible()) << "the design's picture stays where it is";
  form.MenuItem2.UserClick();  // "anlegen" hides the result table
  EXPECT_THAT(showing(), Contains("Image2"));
  EXPECT_THAT(showing(), Not(Contains("Button3")));
}

TEST_F(WindowTest, CtrlCCopiesTheWholeTextOfTheMessageAndTheErrorReport) {
  auto copyAndClose = [](QString& copied, bool& selectable) {
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      QGuiApplication::clipboard()->clear();
      QWidget* focus = box->focusWidget();  // a button: the key travels on to the box
      QTest::keyClick(focus ? focus : box, Qt::Key_C, Qt::ControlModifier);
      copied = QGuiApplication::clipboard()->text();
      selectable = false;
      for (QLabel* label : box->findChildren<QLabel*>())
        selectable |= (label->textInteractionFlags() & Qt::TextSelectableByMouse) != 0;
      auto* report = qobject_cast<QMessageBox*>(box);
      (report ? report->button(QMessageBox::Ok) : box->findChild<QPushButton*>())->click();
    });
  };
  QString copied;
  bool selectable = false;
  copyAndClose(copied, selectable);
  Application().ShowMessage(kInfoText);
  EXPECT_EQ(copied, kInfoText);
  EXPECT_TRUE(selectable);

  copyAndClose(copied, selectable);
  Application().ShowException("\"x\" is an invalid integer");
  EXPECT_EQ(copied,
            "\"x\" is an invalid integer.\n\nPress OK to ignore and risk data corruption.\n"
            "Press Cancel to kill the program.");
  EXPECT_TRUE(selectable);
}

namespace {
class TUnknownControl : public TControl {
 public:
  using TControl::TControl;
};
class TFormWithUnknownControl : public TForm {
 public:
  TFormWithUnknownControl() : TForm("F") { controls_ = {&odd}; }
  TUnknownControl odd{this, "Odd"};
};
}  // namespace

TEST(QtWindowBuild, AControlOfAnUnknownKindStopsTheStart) {
  TFormWithUnknownControl form;
  try {
    QtWindow window(form);
    ADD_FAILURE() << "built a window with a control it cannot show";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Odd"), std::string::npos) << e.what();
  }
}
