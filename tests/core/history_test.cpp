// Ctrl+Z and Ctrl+Y: each step taken back and taken again, the window as it was before and after.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "class_list/class_list.h"
#include "form_fixture.h"
#include "temp_dir.h"

namespace {
// What the teacher sees of the window: both tables, what shows, the buttons, the timer, the
// settings.
struct Observed {
  std::vector<std::string> classList, result;
  int listCols, listRows, resultCols, resultRows;
  bool resultShown, outputsEnabled, timerEnabled, groupCount;
  std::string number;
  bool operator==(const Observed&) const = default;
};

std::vector<std::string> CellsOf(const TStringGrid& grid) {
  std::vector<std::string> cells;
  for (int row = 0; row < grid.RowCount(); ++row)
    for (int col = 0; col < grid.ColCount(); ++col) cells.push_back(grid.Cell(col, row));
  return cells;
}

Observed Observe(const TForm1& form) {
  return {CellsOf(form.StringGrid1),
          CellsOf(form.StringGrid2),
          form.StringGrid1.ColCount(),
          form.StringGrid1.RowCount(),
          form.StringGrid2.ColCount(),
          form.StringGrid2.RowCount(),
          form.StringGrid2.Visible(),
          form.Button5.Enabled(),
          form.Timer1.Enabled(),
          form.RadioButton2.Checked(),
          form.Edit1.Text()};
}
}  // namespace

class HistoryTest : public FormTest {
 protected:
  HistoryTest() {
    SetPresentLearners(7);
    form.Button1.UserClick();  // a result on show, the timer stopped, the outputs enabled
  }
  TempDir dir;
};

TEST_F(HistoryTest, EachStepIsTakenBackAndTakenAgain) {
  const std::string list = dir / "7b.liste";
  WriteFile(list, "9,Zoë\r\n8,Émile\r\n");
  struct Case {
    const char* what;
    std::function<void(TForm1&)> step;
    bool changesClassList;
  };
  const Case cases[] = {
      {"anlegen", [](TForm1& f) { f.MenuItem2.UserClick(); }, true},
      {"öffnen",
       [&](TForm1& f) {
         dialogs.fileAnswers = {list};
         f.MenuItem3.UserClick();
       },
       true},
      {"Gruppen bilden", [](TForm1& f) { f.Button1.UserClick(); }, false},
      {"the picture", [](TForm1& f) { f.Image2.UserClick(); }, false},
      {"Reihenfolge auslosen", [](TForm1& f) { f.Button4.UserClick(); }, false},
      {"typing into a name cell",
       [](TForm1& f) {
         for (const char* text : {"A", "An", "Ann"}) f.StringGrid1.UserEditCell(1, 2, text);
       },
       true},
      {"typing into the result table", [](TForm1& f) { f.StringGrid2.UserEditCell(3, 5, "X"); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Timer1 running, "Anzahl Gruppen" 4: the draws change the method and the number.
    form.MenuItem2.UserClick();
    SetPresentLearners(7);
    SetMethod(true, "4");
    form.Button1.UserClick();
    form.Timer1.SetEnabled(true);
    form.Panel1.SetColor(kSavedColour);
    const size_t steps = form.history.Steps();
    const Observed before = Observe(form);
    const auto folders = dialogs.dialogFolders.size();
    c.step(form);
    const Observed after = Observe(form);
    ASSERT_NE(after, before);
    EXPECT_EQ(form.history.Steps(), steps + 1) << "one step";
    form.Panel1.SetColor(kSavedColour);

    form.UserUndo();
    EXPECT_EQ(Observe(form), before);
    EXPECT_EQ(form.Panel1.Color(), c.changesClassList ? kUnsavedColour : kSavedColour);
    form.Panel1.SetColor(kSavedColour);
    form.UserRedo();
    EXPECT_EQ(Observe(form), after) << "the same result: no new random numbers";
    EXPECT_EQ(form.Panel1.Color(), c.changesClassList ? kUnsavedColour : kSavedColour);
    EXPECT_EQ(dialogs.dialogFolders.size(), folders + (std::string(c.what) == "öffnen"))
        << "no dialog but the step's own";
    EXPECT_TRUE(dialogs.errorReports.empty());
  }
}

TEST_F(HistoryTest, WhatIsNoStepIsNotRecorded) {
  NumberRows(form.StringGrid1);  // nothing for a cancelled "öffnen" to number anew
  const size_t steps = form.history.Steps();
  form.MenuItem3.UserClick();                                        // "öffnen" cancelled
  form.MenuItem4.UserClick();                                        // "speichern" cancelled
  form.MenuItem6.UserClick();                                        // "Hilfe"
  form.StringGrid1.UserEditCell(1, 0, form.StringGrid1.Cell(1, 0));  // the same text
  EXPECT_EQ(form.history.Steps(), steps);
  form.UserRedo();  // nothing to take again
  EXPECT_EQ(form.history.Steps(), steps);
}

// A hand edit, then a click on the picture that replaces it: Ctrl+Z brings the hand edit back,
// Ctrl+Z again the drawn name under it. A new step drops what could be taken again.
TEST_F(HistoryTest, AHandEditReplacedByADrawComesBack) {
  const std::string drawn = form.StringGrid2.Cell(1, 0), drawn2 = form.StringGrid2.Cell(2, 0);
  form.StringGrid2.UserEditCell(1, 0, "von Hand");
  form.StringGrid2.UserMoveCursor(2, 0);
  form.StringGrid2.UserEditCell(2, 0, "auch");
  form.Image2.UserClick();
  form.UserUndo();
  EXPECT_EQ(form.StringGrid2.Cell(1, 0), "von Hand");
  EXPECT_EQ(form.StringGrid2.Cell(2, 0), "auch");
  form.UserUndo();
  EXPECT_EQ(form.StringGrid2.Cell(2, 0), drawn2) << "each cell its own step";
  EXPECT_EQ(form.StringGrid2.Cell(1, 0), "von Hand");
  form.UserUndo();
  EXPECT_EQ(form.StringGrid2.Cell(1, 0), drawn);

  form.StringGrid1.UserEditCell(1, 3, "Neu");
  const Observed now = Observe(form);
  form.UserRedo();
  EXPECT_EQ(Observe(form), now) << "the new step dropped the redo steps";
}

TEST_F(HistoryTest, TheOldestStepsGoFirst) {
  const std::string first = form.StringGrid2.Cell(1, 0);
  std::vector<Observed> results;
  for (size_t i = 0; i < History::kMaxSteps + 1; ++i) {
    form.Button1.UserClick();
    results.push_back(Observe(form));
  }
  EXPECT_EQ(form.history.Steps(), History::kMaxSteps);
  for (size_t i = 0; i < History::kMaxSteps; ++i) form.UserUndo();
  EXPECT_EQ(Observe(form), results[0]) << "the first of the 101 draws can no longer be taken back";
  form.UserUndo();
  EXPECT_EQ(Observe(form), results[0]);
}

// A list of a million rows is not kept again with every step.
TEST_F(HistoryTest, AMillionRowListStaysWithinTheCellBound) {
  constexpr int kRows = 1'000'000;
  std::vector<std::string> cells(2 * kRows);
  for (int row = 0; row < kRows; ++row) {
    cells[2 * row] = std::to_string(row + 1);
    cells[2 * row + 1] = "N" + std::to_string(row);
  }
  form.StringGrid1.Assign(2, kRows, std::move(cells));
  for (int i = 0; i < 5; ++i) form.Button1.UserClick();
  EXPECT_LE(form.history.Cells(), History::kMaxCells);
  form.MenuItem2.UserClick();  // "anlegen": the whole list before it, more than the bound
  EXPECT_LE(form.history.Cells(), History::kMaxCells);
  EXPECT_EQ(form.StringGrid1.RowCount(), 34);
  form.UserUndo();  // the newest step still kept is a draw
  EXPECT_EQ(form.StringGrid1.RowCount(), 34);
}

// A step gives back what it changed and nothing the teacher changed after it.
TEST_F(HistoryTest, AStepGivesBackOnlyWhatItChanged) {
  struct Case {
    const char* what;
    std::function<void(TForm1&)> step;
  };
  const Case cases[] = {
      {"Gruppen bilden", [](TForm1& f) { f.Button1.UserClick(); }},
      {"anlegen", [](TForm1& f) { f.MenuItem2.UserClick(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMethod(false, "3");
    c.step(form);
    form.RadioButton2.UserClick();  // the teacher's new settings: "Anzahl Gruppen" 5
    form.Edit1.UserTextChanged("5");
    form.UserUndo();
    EXPECT_TRUE(form.RadioButton2.Checked());
    EXPECT_EQ(form.Edit1.Text(), "5");
    form.UserRedo();
    EXPECT_TRUE(form.RadioButton2.Checked());
    EXPECT_EQ(form.Edit1.Text(), "5");
  }
}

// Undo and redo set back what the order draw set, without running a handler of the settings:
// their rules ran when the step was taken.
TEST_F(HistoryTest, UndoAndRedoRunNoHandler) {
  SetMethod(false, "3");
  form.Button4.UserClick();  // "Anzahl Gruppen" 1
  int handled = 0;
  const auto counted = [&handled](TNotifyEvent& event) {
    event = [&handled, inner = event](TObject* sender) {
      ++handled;
      if (inner) inner(sender);
    };
  };
  counted(form.Edit1.OnChange);
  counted(form.RadioButton1.OnClick);
  counted(form.RadioButton2.OnClick);
  form.UserUndo();
  EXPECT_FALSE(form.RadioButton2.Checked());
  EXPECT_EQ(form.Edit1.Text(), "3");
  form.UserRedo();
  EXPECT_TRUE(form.RadioButton2.Checked());
  EXPECT_EQ(form.Edit1.Text(), "1");
  EXPECT_EQ(handled, 0);
}

// Redo gives a hand edit the text typed, also when an output rewrote the cell since: its restore
// writes the captions anew and drops a name beyond row 15.
TEST_F(HistoryTest, ARedoneHandEditIsTheTextTyped) {
  TempDir folder;
  CurrentFolder here{folder.Path()};
  struct Case {
    int col, row;
    const char* typed;
  };
  for (const Case& c : {Case{0, 0, "Rot"}, Case{34, 16, "Lia"}}) {
    SCOPED_TRACE(c.typed);
    const std::string before = form.StringGrid2.Cell(c.col, c.row);
    form.StringGrid2.UserMoveCursor(c.col, c.row);
    form.StringGrid2.UserEditCell(c.col, c.row, std::string(c.typed, 1));
    form.StringGrid2.UserEditCell(c.col, c.row, c.typed);
    form.Button6.UserClick();  // "Drucken"
    ASSERT_EQ(form.StringGrid2.Cell(c.col, c.row), before);
    form.UserUndo();
    EXPECT_EQ(form.StringGrid2.Cell(c.col, c.row), before);
    form.UserRedo();
    EXPECT_EQ(form.StringGrid2.Cell(c.col, c.row), c.typed);
  }
}

TEST_F(HistoryTest, TypingBackToTheTextIsNoStep) {
  form.Panel1.SetColor(kSavedColour);
  const size_t steps = form.history.Steps();
  form.StringGrid1.UserMoveCursor(1, 20);
  form.StringGrid1.UserEditCell(1, 20, "A");
  form.StringGrid1.UserEditCell(1, 20, "");  // Backspace
  EXPECT_EQ(form.history.Steps(), steps);
  form.UserUndo();  // the draw of the fixture
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
  EXPECT_FALSE(form.StringGrid2.Visible());
}

// A cancelled "öffnen" numbers the list anew: absent learners come back, a longer list is cut to
// 34 rows. Undo brings both back.
TEST_F(HistoryTest, ACancelledOpenThatChangedTheListIsAStep) {
  form.StringGrid1.SetRowCount(40);
  form.StringGrid1.SetCell(1, 39, "Gast");
  form.StringGrid1.SetCell(0, 2, "");  // absent today
  const Observed before = Observe(form);
  form.MenuItem3.UserClick();  // cancelled
  ASSERT_EQ(form.StringGrid1.RowCount(), 34);
  ASSERT_EQ(form.StringGrid1.Cell(0, 2), "3");
  form.UserUndo();
  EXPECT_EQ(Observe(form), before);
  EXPECT_EQ(form.StringGrid1.Cell(1, 39), "Gast");
  EXPECT_EQ(form.StringGrid1.Cell(0, 2), "");
}

// A step too large to keep drops the steps before it: they were taken on a list it replaced.
TEST_F(HistoryTest, AStepTooLargeToKeepDropsTheHistory) {
  constexpr int kRows = History::kMaxCells / 2 + 1;  // one row over the bound
  std::vector<std::string> cells(2 * kRows);
  cells[2 * 3 + 1] = "Tom";
  form.StringGrid1.Assign(2, kRows, std::move(cells));
  form.StringGrid1.UserMoveCursor(1, 3);
  form.StringGrid1.UserEditCell(1, 3, "Tim");  // a step that fits
  form.MenuItem2.UserClick();                  // "anlegen": too large to keep
  EXPECT_EQ(form.history.Steps(), 0u);
  form.UserUndo();
  EXPECT_EQ(form.StringGrid1.Cell(1, 3), "") << "no name of the old list in the new one";
}

// 34 names of 500 KB: each draw keeps the result table before and after it, 34 MB; two such
// steps are more than the history's 64 MiB (67.1 MB), so only the newest draw stays.
TEST_F(HistoryTest, LongNamesAreBoundedByTheirBytes) {
  for (int row = 0; row < 34; ++row) {
    form.StringGrid1.SetCell(0, row, std::to_string(row + 1));
    form.StringGrid1.SetCell(1, row, std::string(500'000, static_cast<char>('A' + row % 26)));
  }
  SetMethod(true, "2");
  for (int i = 0; i < 20; ++i) form.Button1.UserClick();
  EXPECT_EQ(form.history.Steps(), 1u);
  const std::string last = form.StringGrid2.Cell(1, 0);
  form.UserUndo();
  form.UserRedo();
  EXPECT_EQ(form.StringGrid2.Cell(1, 0), last);
}
