// "Regeln für die Gruppen" on Qt, by the keys a teacher uses: Strg+R, two learners ticked with
// Space, "getrennt", Return for OK; the draws keep the rule, and nothing outside the dialog shows
// it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QTimer>

#include "result_groups.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace {

// Fills the window's class list with ten learners and opens the rules dialog from there, by Strg+R
// or by the list's context menu. The dialog is modal, so the call that opens it returns after it
// has closed. Each test therefore queues a zero timer beforehand, whose callback runs in the
// dialog's own event loop, works it by keys, closes it and leaves what it saw in locals of the
// test. The checks on those locals and on the form follow once the opening call is back.
class RulesTest : public WindowTest {
 protected:
  RulesTest() {
    for (int row = 0; row < 10; ++row)
      form.StringGrid1.SetCell(1, row, "Lernende " + std::to_string(row + 1));
    // The mode comes before the number, because switching the mode can itself change the number
    // field.
    form.RadioButton1.SetChecked(true);  // "Gruppenstärke" 3
    form.Edit1.SetText("3");
  }

  int GroupOf(const std::string& name) { return GroupOfName(form.StringGrid2, name); }
};

TEST_F(RulesTest, StrgRMakesTwoLearnersGetrenntAndTwoHundredDrawsKeepThemApart) {
  QStringList learners, afterwards, names;
  // An ASSERT in this callback leaves the callback, not the test. A QDialog still open then is
  // rejected by UnansweredBoxes after ten seconds, and the test goes on with the checks below.
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(dialog->windowTitle(), "Regeln für die Gruppen");
    auto* list = qobject_cast<QListWidget*>(dialog->focusWidget());
    ASSERT_NE(list, nullptr) << "the learners have the focus";
    for (int row = 0; row < list->count(); ++row) learners << list->item(row)->text();
    // The second and the fourth learner, by the arrows and Space.
    QTest::keyClick(list, Qt::Key_Home);
    // From row 0 one Down reaches row 1, "Lernende 2"; after the tick two more reach row 3,
    // "Lernende 4".
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Tab);
    QWidget* apart = dialog->focusWidget();
    EXPECT_EQ(apart->accessibleName(), "getrennt");
    QTest::keyClick(apart, Qt::Key_Space);
    EXPECT_EQ(dialog->focusWidget(), list) << "on to the next rule";
    // The dialog has more than one list and findChild may return the learners' list, so the loop
    // picks the rules by accessible name.
    auto* rules = dialog->findChild<QListWidget*>();
    for (auto* each : dialog->findChildren<QListWidget*>())
      if (each->accessibleName() == "Regeln") rules = each;
    for (int row = 0; row < rules->count(); ++row) afterwards << rules->item(row)->text();
    for (QWidget* widget : dialog->findChildren<QWidget*>())
      if (widget->focusPolicy() != Qt::NoFocus && widget->isVisible())
        names << widget->accessibleName();
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
  });
  QTest::keyClick(window.Widget("StringGrid1"), Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(learners.size(), 10);
  // value() gives an empty string for a missing index, so a dialog that did not open fails the
  // check instead of crashing it.
  EXPECT_EQ(learners.value(0), "Lernende 1");
  EXPECT_EQ(afterwards, QStringList{"getrennt: Lernende 2, Lernende 4"});
  EXPECT_FALSE(names.contains(""))
      << "every control a screen reader reaches has a name: " << names.join("|").toStdString();
  ASSERT_EQ(form.ClassListRules().rules.size(), 1u) << "OK by Return";

  int apartSeen = 0;
  // One draw would prove little: in a group of three a learner sits with two of the other nine, so
  // chance alone would part the pair in about seven of nine draws.
  for (int draw = 0; draw < 200; ++draw) {
    form.Button1.UserClick();
    // A result of -1 would differ from a real group's number and pass the next check as "apart".
    ASSERT_NE(GroupOf("Lernende 2"), -1);
    EXPECT_NE(GroupOf("Lernende 2"), GroupOf("Lernende 4")) << "draw " << draw;
    apartSeen += GroupOf("Lernende 2") != GroupOf("Lernende 4");
  }
  EXPECT_EQ(apartSeen, 200);

  // Nowhere else: the Tafelansicht and the text export show the groups only.
  QTest::keyClick(window.Widget("StringGrid2"), Qt::Key_F11);
  QWidget* board = window.findChild<QWidget*>("Tafelansicht");
  ASSERT_NE(board, nullptr);
  QStringList read;
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(board);
  for (int i = 0; i < view->childCount(); ++i)
    read << view->child(i)->text(QAccessible::Name) +
                view->child(i)->text(QAccessible::Description);
  EXPECT_FALSE(read.join("|").contains("getrennt")) << read.join("|").toStdString();
  // Guards the check above, which an empty view would pass too.
  EXPECT_TRUE(read.join("|").contains("Lernende 2"));
  QTest::keyClick(board, Qt::Key_Escape);
  QApplication::processEvents();

  TempDir dir;
  CurrentFolder here(dir.Path());
  std::string exported;
  // The file is read at the moment the editor is shown, within UserClick; if that does not happen,
  // the text stays empty and the search for "Lernende 2" fails.
  editor.onShow = [&] { exported = ReadFile(dir / "Gruppeneinteilung.txt"); };
  form.Button5.UserClick();
  EXPECT_NE(exported.find("Lernende 2"), std::string::npos);
  EXPECT_EQ(exported.find("getrennt"), std::string::npos);
}

// In a face whose metrics leave out the accents of capitals, the dialog's lists still show them.
TEST_F(RulesTest, AccentsAndDescendersLieInsideTheLearnersItems) {
  // Not in the first item, which is selected.
  form.StringGrid1.SetCell(1, 1, "ÖÄÜ");
  form.StringGrid1.SetCell(1, 2, "gjpqy");
  // Capitals without accents, the measure for the height of the dots in row 1.
  form.StringGrid1.SetCell(1, 3, "OAU");
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* list = qobject_cast<QListWidget*>(dialog->focusWidget());
    ASSERT_NE(list, nullptr);
    UseTightFace(*list);
    // Lets the change of face take effect in layout and painting before the picture is taken.
    QApplication::processEvents();
    const QImage shown = list->viewport()->grab().toImage();
    const auto inkOf = [&](int row) { return InkIn(shown, list->visualItemRect(list->item(row))); };
    for (int row : {1, 2}) {
      // An item with no ink at all would also have none at its edge, so some must be there first.
      EXPECT_GT(inkOf(row).dark, 10) << "item " << row;
      EXPECT_EQ(inkOf(row).atTheEdge, 0) << "item " << row << " cut";
    }
    EXPECT_LT(inkOf(1).top, inkOf(3).top) << "the dots of ÖÄÜ shown above OAU";
    seen = true;
    QTest::keyClick(list, Qt::Key_Escape);
  });
  QTest::keyClick(Get<QWidget>("StringGrid1"), Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(seen);
}

// The class list's context menu offers the rules; Abbrechen (Esc) keeps them as they were.
TEST_F(RulesTest, TheClassListsContextMenuOpensThemAndEscKeepsTheRules) {
  QStringList entries;
  bool dialogSeen = false;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) entries << action->text();
    // Queued before the trigger below, which does not return while the dialog is open.
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
      dialogSeen = true;
      auto* list = qobject_cast<QListWidget*>(dialog->focusWidget());
      ASSERT_NE(list, nullptr);
      // Ticks the first two learners and makes a "zusammen" rule of them, so that Esc has a change
      // to discard.
      QTest::keyClick(list, Qt::Key_Space);
      QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(list, Qt::Key_Space);
      QTest::keyClick(list, Qt::Key_Tab);
      QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);  // "zusammen"
      QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
      QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    });
    menu->actions().last()->trigger();
    // trigger() from code leaves the popup open, unlike a click on the entry; closing it lets
    // sendEvent below return.
    menu->close();
  });
  QWidget* table = qobject_cast<QAbstractScrollArea*>(window.Widget("StringGrid1"))->viewport();
  const QPoint at(50, 20);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, table->mapToGlobal(at));
  QApplication::sendEvent(table, &request);
  EXPECT_EQ(entries, (QStringList{"Kopieren (Strg+C)", "Einfügen (Strg+V)", "Regeln … (Strg+R)"}));
  // Without this the empty rules below would also be found if the dialog had not opened.
  EXPECT_TRUE(dialogSeen);
  EXPECT_TRUE(form.ClassListRules().rules.empty()) << "Abbrechen keeps the rules as they were";
}

}  // namespace
