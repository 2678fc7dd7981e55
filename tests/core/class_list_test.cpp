/*
 * Checks how the class list's table behaves under the user's hands: its state at the start, the
 * cursor after Tab and Enter, its options while the mouse is held, its column widths and its reset
 * by "anlegen". The tests drive the form of the fixture and read back cells, cursor and options.
 * Panel1's colour is the marker they share for saved and unsaved. Each test gets a new fixture, so
 * it starts from the designed state checked first.
 */
#include <gtest/gtest.h>

#include "class_list/class_list.h"
#include "form_fixture.h"
#include "platform/application.h"
#include "platform/keys.h"

using ClassListTest = FormTest;

TEST_F(ClassListTest, StartsAsDesigned) {
  EXPECT_EQ(form.StringGrid1.RowCount(), 34);
  EXPECT_EQ(form.StringGrid1.ColCount(), 2);
  for (int row = 0; row < 34; ++row)
    EXPECT_EQ(form.StringGrid1.Cell(0, row), std::to_string(row + 1));
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Name1");
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "");
  EXPECT_EQ(form.StringGrid1.ColWidth(0), 18);
  EXPECT_EQ(form.StringGrid1.ColWidth(1), 66);
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
  EXPECT_EQ(form.StringGrid1.Hint(), kDesignHint);
  // Each row has a number but just the first a name, and a number alone makes no learner.
  int present = 0;
  for (int row = 0; row < 34; ++row) present += IsPresentLearner(form.StringGrid1, row);
  EXPECT_EQ(present, 1);
}

TEST_F(ClassListTest, TabMovesToNumberCellOfNextRowAndStaysInLastRow) {
  struct Case {
    int row, col, expectedRow;
  };
  // Wherever the rule ran, the table's own handling of the Tab must move the cursor no
  // further, also where the rule left it in place.
  for (Case c : {Case{5, 1, 6}, Case{5, 0, 6}, Case{33, 1, 33}, Case{33, 0, 33}}) {
    SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
    form.StringGrid1.UserMoveCursor(c.col, c.row);
    // The rule asks whether Tab is held, not just which key arrived, so the state is set before
    // the key goes in. It is released afterwards, or the 'A' below would move the cursor too.
    Application().SetKeyDown(VK_TAB, true);
    EXPECT_TRUE(form.StringGrid1.UserKeyDown(VK_TAB)) << "the table leaves the key alone";
    Application().SetKeyDown(VK_TAB, false);
    EXPECT_EQ(form.StringGrid1.Row(), c.expectedRow);
    // The cursor ends in the number column whichever column it started from, in the last row as
    // well.
    EXPECT_EQ(form.StringGrid1.Col(), 0);
  }
  form.StringGrid1.UserMoveCursor(1, 5);
  EXPECT_FALSE(form.StringGrid1.UserKeyDown('A'));  // Tab not held: left to the table
  EXPECT_EQ(form.StringGrid1.Row(), 5);
  EXPECT_EQ(form.StringGrid1.Col(), 1);
}

// Only a key pressed in the list: the release of the Enter that confirmed a dialog, or of the Esc
// that closed the Tafelansicht, reaches the list without its press.
TEST_F(ClassListTest, AKeyPressedAndReleasedInTheListMarksItUnsaved) {
  const uint16_t arrowDown = 40, enter = 13;
  // A release without its press must leave the marker alone.
  form.StringGrid1.UserKeyUp(enter);
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
  Keystroke(form.StringGrid1, arrowDown);
  EXPECT_EQ(form.Panel1.Color(), kUnsavedColour);
}

// Enter goes down, Shift+Enter up, in the same column: a class typed name, Enter, name.
TEST_F(ClassListTest, EnterInTheEditorGoesToTheNextRow) {
  struct Case {
    int col, row;
    bool backward;
    bool moves;
    int expectedRow;
  };
  // The last two cases are the ends of the list: Enter in row 33 and Shift+Enter in row 0 stay
  // where they are and report false.
  for (Case c : {Case{1, 0, false, true, 1}, Case{0, 5, true, true, 4},
                 Case{1, 33, false, false, 33}, Case{1, 0, true, false, 0}}) {
    SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row) + (c.backward ? " up" : ""));
    form.StringGrid1.UserMoveCursor(c.col, c.row);
    EXPECT_EQ(form.StringGrid1.UserEditorEnter(c.backward), c.moves);
    EXPECT_EQ(form.StringGrid1.Row(), c.expectedRow);
    EXPECT_EQ(form.StringGrid1.Col(), c.col);
  }
}

TEST_F(ClassListTest, MouseHeldSwitchesEditingForRangeSelection) {
  const TGridOptions design = form.StringGrid1.Options();
  form.StringGrid1.UserMouseDown();
  // Comparing the whole set shows that the other options stay as they were; releasing the button
  // must restore them exactly.
  EXPECT_EQ(form.StringGrid1.Options(), (design & ~goEditing) | goRangeSelect);
  form.StringGrid1.UserMouseUp();
  EXPECT_EQ(form.StringGrid1.Options(), design);
}

TEST_F(ClassListTest, DrawingACellRestoresColumnWidths) {
  // Drawing any cell sets both columns, from the designed 18 and 66 to 20 and 55.
  form.StringGrid1.CellDrawn(0, 0);
  EXPECT_EQ(form.StringGrid1.ColWidth(0), 20);
  EXPECT_EQ(form.StringGrid1.ColWidth(1), 55);
  form.StringGrid1.SetColWidth(1, 90);
  form.StringGrid1.CellDrawn(1, 3);
  EXPECT_EQ(form.StringGrid1.ColWidth(1), 55);
  // With one column there is no names column whose width could be set, and drawing must cope with
  // that.
  form.StringGrid1.SetColCount(1);
  form.StringGrid1.CellDrawn(0, 0);
  EXPECT_TRUE(dialogs.errorReports.empty()) << "a one-column list draws without error";
}

TEST_F(ClassListTest, AnlegenAfterDrawStartsNewListAndKeepsResultAndMarker) {
  // A foreign name, a missing number and six rows too many: "anlegen" has to put each of them
  // right.
  form.StringGrid1.SetCell(1, 4, "Anna");
  form.StringGrid1.SetCell(0, 2, "");
  form.StringGrid1.SetRowCount(40);
  // The draw fills the result table, which is hidden further down but must keep its names.
  form.Button1.Click();
  Keystroke(form.StringGrid1, 'A');  // red frame
  form.StringGrid1.UserMoveCursor(0, 7);
  form.MenuItem2.UserClick();

  EXPECT_FALSE(form.StringGrid2.Visible());
  EXPECT_TRUE(form.StringGrid1.Visible());
  EXPECT_TRUE(form.Timer1.Enabled());
  EXPECT_FALSE(form.Button5.Enabled() || form.Button6.Enabled() || form.Button7.Enabled());
  EXPECT_EQ(form.StringGrid1.RowCount(), 34);
  EXPECT_EQ(form.StringGrid1.ColCount(), 2);
  for (int row = 0; row < 34; ++row) {
    EXPECT_EQ(form.StringGrid1.Cell(0, row), std::to_string(row + 1));
    EXPECT_EQ(form.StringGrid1.Cell(1, row), row == 0 ? "Name1" : "");
  }
  EXPECT_EQ(form.StringGrid1.ColWidth(0), 20);
  EXPECT_EQ(form.StringGrid1.ColWidth(1), 55);
  EXPECT_EQ(form.StringGrid1.Row(), 0);
  EXPECT_EQ(form.StringGrid1.Col(), 1);
  EXPECT_EQ(form.Panel1.Color(), kUnsavedColour) << "anlegen leaves the marker";
  EXPECT_FALSE(form.StringGrid2.Cell(1, 0).empty()) << "the result keeps its content";

  // Run again from the saved state, since the first run alone would also pass if "anlegen" set the
  // unsaved colour itself.
  form.Panel1.SetColor(kSavedColour);
  form.MenuItem2.UserClick();
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
}

TEST_F(ClassListTest, EndeClosesAtOnce) {
  Keystroke(form.StringGrid1, 'A');  // unsaved changes ask nothing
  form.Button2.UserClick();
  EXPECT_TRUE(form.Closed());
}
