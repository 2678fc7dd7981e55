// The Tafelansicht: opened with F11 or the result table's context menu, read back through
// accessibility, drawing anew with Space, closing with Esc.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "class_list/class_list.h"
#include "window_fixture.h"

namespace {
// What a screen reader reads of the view's children of a role, in its order.
QStringList Read(QWidget* board, QAccessible::Role role) {
  QStringList read;
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(board);
  for (int i = 0; view && i < view->childCount(); ++i) {
    QAccessibleInterface* child = view->child(i);
    if (child->role() != role) continue;
    const QString description = child->text(QAccessible::Description);
    read << child->text(QAccessible::Name) + (description.isEmpty() ? "" : ": " + description);
  }
  return read;
}

// The groups as a screen reader reads them from the view's cards.
QStringList GroupsRead(QWidget* board) {
  return Read(board, QAccessible::Client);
}

QPushButton* Button(QWidget* board, const QString& text) {
  for (auto* button : board->findChildren<QPushButton*>())
    if (button->text() == text) return button;
  ADD_FAILURE() << "no button " << text.toStdString();
  return nullptr;
}

// The groups of the result table that hold a name.
QStringList GroupsIn(const TStringGrid& result) {
  QStringList groups;
  for (int row = 0; row < result.RowCount(); ++row) {
    QStringList names;
    for (int col = 1; col < result.ColCount(); ++col)
      if (!result.Cell(col, row).empty()) names << QString::fromStdString(result.Cell(col, row));
    if (!names.isEmpty()) groups << "Gruppe " + QString::number(row + 1) + ": " + names.join(", ");
  }
  return groups;
}
}  // namespace

class BoardTest : public WindowTest {
 protected:
  BoardTest() {
    for (int row = 0; row < 10; ++row)
      form.StringGrid1.SetCell(1, row, "Lernende " + std::to_string(row + 1));
    form.Button1.UserClick();
  }
  QWidget* Board() { return window.findChild<QWidget*>("Tafelansicht"); }
};

TEST_F(BoardTest, F11ShowsTheGroupsOnTheWholeScreenAndSpaceDrawsAnew) {
  form.StringGrid2.UserEditCell(2, 1, "von Hand");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
  QWidget* board = Board();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible());
  EXPECT_EQ(board->geometry(), window.screen()->geometry());
  EXPECT_EQ(GroupsRead(board), GroupsIn(form.StringGrid2)) << "hand edits included";
  EXPECT_TRUE(GroupsRead(board).join("|").contains("von Hand"));

  QTest::keyClick(board, Qt::Key_Space);
  EXPECT_FALSE(GroupsIn(form.StringGrid2).join("|").contains("von Hand")) << "drawn anew";
  EXPECT_EQ(GroupsRead(board), GroupsIn(form.StringGrid2)) << "the view shows the new groups";
  const QStringList drawn = GroupsIn(form.StringGrid2);

  QTest::keyClick(board, Qt::Key_Escape);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Board(), nullptr) << "closed";
  EXPECT_EQ(GroupsIn(form.StringGrid2), drawn) << "the same result in the window";
  EXPECT_EQ(form.StringGrid1.Cell(1, 9), "Lernende 10") << "the class list untouched";
  EXPECT_EQ(form.Edit1.Text(), "3");
  EXPECT_TRUE(form.RadioButton1.Checked());
}

// A click on the board (a teacher pointing at a name) leaves it open; "Schließen" closes it.
TEST_F(BoardTest, TheResultTablesContextMenuOpensItAndOnlySchliessenClosesIt) {
  window.Widget("Button1")->setFocus();  // Space there would draw anew once the board is gone
  QStringList entries;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) entries << action->text();
    menu->actions().last()->trigger();
    menu->close();
  });
  QWidget* table = qobject_cast<QAbstractScrollArea*>(window.Widget("StringGrid2"))->viewport();
  const QPoint at(50, 20);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, table->mapToGlobal(at));
  QApplication::sendEvent(table, &request);
  EXPECT_EQ(entries, (QStringList{"Kopieren (Strg+C)", "Tafelansicht (F11)"}));
  QPointer<QWidget> board = Board();
  ASSERT_NE(board, nullptr);
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(board);
  EXPECT_EQ(view->role(), QAccessible::Window) << "a window for a screen reader, not a filler";
  EXPECT_EQ(view->text(QAccessible::Name), "Tafelansicht");
  EXPECT_EQ(GroupsRead(board), GroupsIn(form.StringGrid2));
  const QStringList shown = GroupsIn(form.StringGrid2);
  for (const QPoint click : {QPoint(5, 5), board->rect().center(), QPoint(board->width() / 4, 100)})
    QTest::mouseClick(board, Qt::LeftButton, {}, click);
  QApplication::processEvents();
  ASSERT_TRUE(board && board->isVisible()) << "a click on the board does nothing";
  EXPECT_EQ(GroupsIn(form.StringGrid2), shown);

  QTest::mouseClick(Button(board, "Schließen"), Qt::LeftButton);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Board(), nullptr);
  window.activateWindow();  // as the window manager does once the board is gone
  QApplication::processEvents();
  QWidget* list = window.Widget("StringGrid1");
  EXPECT_TRUE(list->isAncestorOf(QApplication::focusWidget())) << "the focus on the class list";
}

// At an interactive display: "Neu auslosen" draws anew as Space does, the cards read in group
// order after every draw, and the view follows the window's table: a hand edit and Strg+Z there.
TEST_F(BoardTest, NeuAuslosenDrawsAnewAndTheViewFollowsTheTable) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
  QWidget* board = Board();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(Read(board, QAccessible::Button), (QStringList{"Neu auslosen", "Schließen"}));
  const int dpi = static_cast<int>(board->screen()->logicalDotsPerInch());
  for (auto* button : board->findChildren<QPushButton*>()) {
    EXPECT_GE(button->height() * 254, dpi * 100) << "1 cm high: " << button->height();
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << "Space stays the board's";
  }
  for (int draw = 0; draw < 3; ++draw) {
    form.StringGrid2.SetCell(2, 1, "von Hand");
    QTest::mouseClick(Button(board, "Neu auslosen"), Qt::LeftButton);
    EXPECT_NE(form.StringGrid2.Cell(2, 1), "von Hand") << "drawn anew";
    EXPECT_EQ(GroupsRead(board), GroupsIn(form.StringGrid2)) << "in group order, draw " << draw;
  }
  ASSERT_TRUE(board->isVisible());

  form.StringGrid2.UserEditCell(1, 0, "Zoe");  // as the table's cell editor hands it in
  QApplication::processEvents();
  EXPECT_TRUE(GroupsRead(board).first().contains("Zoe"))
      << GroupsRead(board).join("|").toStdString();
  QTest::keyClick(board, Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_NE(form.StringGrid2.Cell(1, 0), "Zoe") << "Strg+Z on the board undoes";
  EXPECT_EQ(GroupsRead(board), GroupsIn(form.StringGrid2));
  EXPECT_EQ(form.StringGrid1.Cell(1, 9), "Lernende 10") << "the class list untouched";
}

// A draw that cannot run keeps the groups on show and says why on the board, in German, where the
// class can see it, and not in an error box; the next draw that runs takes the note away.
TEST_F(BoardTest, ADrawThatCannotRunSaysWhyOnTheBoard) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
  QWidget* board = Board();
  ASSERT_NE(board, nullptr);
  const QStringList shown = GroupsRead(board);
  form.Edit1.SetText("");
  QTest::keyClick(board, Qt::Key_Space);
  EXPECT_EQ(Read(board, QAccessible::StaticText),
            QStringList{"Bitte im Hauptfenster bei »Gruppenstärke« eine Zahl von 2 bis 15 "
                        "eintragen."});
  EXPECT_EQ(GroupsRead(board), shown) << "the groups stay on show";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  form.Edit1.SetText("4");
  QTest::keyClick(board, Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_TRUE(Read(board, QAccessible::StaticText).isEmpty());
  EXPECT_NE(GroupsRead(board), shown);
}

TEST_F(WindowTest, BeforeAnyDrawTheBoardSaysHowToDraw) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
  QWidget* board = window.findChild<QWidget*>("Tafelansicht");
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(GroupsRead(board).isEmpty());
  EXPECT_EQ(Read(board, QAccessible::StaticText),
            QStringList{"Noch keine Gruppen – Leertaste oder »Neu auslosen« lost sie aus."});
  board->close();
}

// Esc closes the view on its press; its release lands in the class list, which had the focus
// before, and is no keystroke of the list: a saved list stays saved.
TEST_F(BoardTest, TheEscThatClosesTheViewLeavesTheFrame) {
  QWidget* list = window.Widget("StringGrid1");
  list->setFocus();
  QApplication::processEvents();
  form.Panel1.SetColor(kSavedColour);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
  QPointer<QWidget> board = Board();
  ASSERT_NE(board, nullptr);
  QTest::keyPress(board, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(!board || !board->isVisible());
  ASSERT_TRUE(Activate(window));  // as the window manager gives the focus back
  list->setFocus();
  QApplication::processEvents();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
}

// A laptop (the window) and a projector side by side, on a real X display (run by
// tests/support/two_screens.sh): the view opens on the screen without the window, which stays
// visible and usable; Strg+Umschalt+→ moves the view, and F11 opens it where it was moved to.
class BoardOnTwoScreens : public BoardTest {};

TEST_F(BoardOnTwoScreens, TheViewTakesTheOtherScreenAndMovesWithTheKeys) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_EQ(screens.size(), 2) << "two screens side by side";
  QScreen* laptop = window.screen();
  QScreen* projector = screens[0] == laptop ? screens[1] : screens[0];
  ASSERT_GT(laptop->geometry().width(), projector->geometry().width()) << "the window's is larger";
  QTest::keyClick(window.Widget("StringGrid1"), Qt::Key_F11);
  QPointer<QWidget> board = Board();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(board));
  EXPECT_EQ(board->screen(), projector);
  QTRY_COMPARE(board->geometry(), projector->geometry());
  EXPECT_FALSE(board->frameGeometry().intersects(window.frameGeometry())) << "the window shows";
  EXPECT_EQ(GroupsRead(board), GroupsIn(form.StringGrid2));
  const int dpi = static_cast<int>(projector->logicalDotsPerInch());
  EXPECT_GE(Button(board, "Schließen")->height() * 254, dpi * 100);

  form.StringGrid2.UserEditCell(1, 0, "Zoe");  // typed in the window on the laptop
  QTRY_VERIFY(GroupsRead(board).first().contains("Zoe"));

  QTest::keyClick(board, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
  QTRY_COMPARE(board->geometry(), laptop->geometry());
  EXPECT_EQ(board->screen(), laptop);
  EXPECT_EQ(GroupsRead(board), GroupsIn(form.StringGrid2)) << "laid out for that screen";
  QTest::keyClick(board, Qt::Key_Escape);
  QTRY_VERIFY(!board);

  QTest::keyClick(window.Widget("StringGrid1"), Qt::Key_F11);
  board = Board();
  ASSERT_NE(board, nullptr);
  QTRY_COMPARE(board->geometry(), laptop->geometry());
  EXPECT_EQ(board->screen(), laptop) << "where the teacher moved it";
  QTest::keyClick(board, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  QTRY_COMPARE(board->geometry(), projector->geometry());
  QTest::mouseClick(Button(board, "Schließen"), Qt::LeftButton);
  QTRY_VERIFY(!board);
}
