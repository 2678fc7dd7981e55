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
