// The Tafelansicht: opened with F11 or the result table's context menu, read back through
// accessibility, drawing anew with Space, closing with Esc.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "class_list/class_list.h"
#include "window_fixture.h"

namespace {
// The groups as a screen reader reads them from the view's cards.
QStringList GroupsRead(QWidget* board) {
  QStringList groups;
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(board);
  for (int i = 0; view && i < view->childCount(); ++i)
    groups << view->child(i)->text(QAccessible::Name) + ": " +
                  view->child(i)->text(QAccessible::Description);
  return groups;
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

TEST_F(BoardTest, TheResultTablesContextMenuOpensItAndAClickClosesIt) {
  QStringList entries;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) entries << action->text();
    menu->actions().first()->trigger();
    menu->close();
  });
  QWidget* table = qobject_cast<QAbstractScrollArea*>(window.Widget("StringGrid2"))->viewport();
  const QPoint at(50, 20);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, table->mapToGlobal(at));
  QApplication::sendEvent(table, &request);
  EXPECT_EQ(entries, QStringList{"Tafelansicht (F11)"});
  QWidget* board = Board();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(GroupsRead(board), GroupsIn(form.StringGrid2));
  QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(10, 10));
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Board(), nullptr);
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
  QApplication::setActiveWindow(&window);  // as the window manager gives the focus back
  list->setFocus();
  QApplication::processEvents();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
}
