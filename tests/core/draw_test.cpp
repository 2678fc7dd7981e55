/*
 * Draws a class into groups through the form and checks who lands where, what a screen reader
 * hears and how a draw fails. A typical test fills StringGrid1 with SetPresentLearners, picks
 * method and number with SetMethod, clicks Button1 and reads StringGrid2, whose column 0 holds
 * captions and whose rows are the groups. The random source is shared and starts at seed 1 here,
 * so the literal orders hold just for the first draw of a test. Draws that are meant to fail run
 * inside Application().Deliver, which turns the exception into an entry in dialogs.errorReports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "form_fixture.h"
#include "platform/application.h"

using DrawTest = FormTest;
using Names = std::vector<std::string>;

TEST(DrawSeed, TheWindowSeedsTheRandomSourceFromTheTickCount) {
  RecordingDialogs dialogs;
  RecordingClock clock;
  // The tick lies above 2,147,483,647, so a seed that passed through a signed or narrower type on
  // the way would show up here.
  clock.tick = 4'000'000'123u;
  TForm1 form({.clock = &clock});
  std::mt19937 reference(4'000'000'123u);
  // Bounded scales a 32-bit number down by multiplying and keeping the upper half: 1000 times the
  // number, shifted right by 32, gives 0 to 999. The form must have drawn nothing yet, or the
  // reference would be behind.
  EXPECT_EQ(RandomSource().Bounded(1000), (static_cast<uint64_t>(reference()) * 1000) >> 32);
}

TEST_F(DrawTest, SeedOneVisitsRowsInTheKnownOrder) {
  SetPresentLearners(34, "R");
  SetMethod(true, "1");  // one learner per column: row 0 lists the visiting order
  form.Button1.Click();
  Names row0;
  for (int col = 1; col <= 34; ++col) row0.push_back(form.StringGrid2.Cell(col, 0));
  const int expected[] = {14, 33, 25, 31, 4, 8,  0,  1,  11, 6, 12, 20, 16, 21, 5,  27, 23,
                          32, 26, 3,  2,  9, 30, 28, 18, 10, 7, 13, 15, 19, 17, 24, 22, 29};
  for (int i = 0; i < 34; ++i) EXPECT_EQ(row0[i], "R" + std::to_string(expected[i])) << i;
}

// Seven learners at size 3 make 7 / 3 = 2.33, rounded to 2 groups, so each column takes two names
// before the next begins. The order N4, N0, N1, N6, N5, N3, N2 is the 34-row order of seed 1 with
// the rows from 7 up left out: absent rows are skipped, not taken out before the shuffle.
TEST_F(DrawTest, WorkedExampleUnderGroupSize) {
  SetPresentLearners(7);
  SetMethod(false, "3");
  form.Button1.Click();
  EXPECT_EQ(ResultColumn(1), (Names{"N4", "N0"}));
  EXPECT_EQ(ResultColumn(2), (Names{"N1", "N6"}));
  EXPECT_EQ(ResultColumn(3), (Names{"N5", "N3"}));
  EXPECT_EQ(ResultColumn(4), (Names{"N2"}));
  EXPECT_EQ(form.StringGrid2.Cell(0, 0), "Gruppe 1: ");
  // Captions go to all 17 rows, although this draw fills two.
  EXPECT_EQ(form.StringGrid2.Cell(0, 16), "Gruppe 17: ");
}

// The same seed gives the same order as under group size; only the column length changes, from 2
// to 3.
TEST_F(DrawTest, WorkedExampleUnderGroupCount) {
  SetPresentLearners(7);
  SetMethod(true, "3");
  form.Button1.Click();
  EXPECT_EQ(ResultColumn(1), (Names{"N4", "N0", "N1"}));
  EXPECT_EQ(ResultColumn(2), (Names{"N6", "N5", "N3"}));
  EXPECT_EQ(ResultColumn(3), (Names{"N2"}));
  EXPECT_TRUE(ResultColumn(4).empty());
}

// What a screen reader is told, and nothing of the table's other changes.
struct AnnouncementsHeard : GridPeer {
  void ControlChanged() override {}
  void CellChanged(int, int) override {}
  void ShapeChanged() override {}
  void ColWidthChanged(int) override {}
  void CursorChanged() override {}
  void Announce(const std::string& text) override { said.push_back(text); }
  std::vector<std::string> said;
};

// The result shows while the focus stays on the button: each draw tells a screen reader its
// first group once, also the order draw that runs "Gruppen bilden" inside; a failed draw tells
// nothing.
TEST_F(DrawTest, ADrawTellsAScreenReaderItsFirstGroup) {
  AnnouncementsHeard reader;
  // The peer is a local object while the form belongs to the fixture and outlives it, so the test
  // has to detach it again at its end.
  form.StringGrid2.SetPeer(&reader);
  SetPresentLearners(7);
  SetMethod(false, "3");
  form.Button1.Click();  // the worked example: row 0 is N4, N1, N5, N2
  EXPECT_EQ(reader.said, (Names{"Gruppe 1: N4, N1, N5, N2"}));

  reader.said.clear();
  form.Button4.Click();
  ASSERT_EQ(reader.said.size(), 1u);
  std::string order = "Reihenfolge:";
  for (int col = 1; col <= 7; ++col)
    order += (col == 1 ? " " : ", ") + form.StringGrid2.Cell(col, 0);
  EXPECT_EQ(reader.said[0], order);

  reader.said.clear();
  Application().Deliver([&] {
    SetMethod(false, "abc");
    form.Button1.Click();
  });
  EXPECT_TRUE(reader.said.empty());
  form.StringGrid2.SetPeer(nullptr);
}

// Rows are the groups: the column length is the number of groups, and the names of a draw fill
// the rows column after column.
TEST_F(DrawTest, GroupSizesByMethodAndNumber) {
  using Sizes = std::vector<size_t>;
  // Builds runs of equal groups, so that times(17, 2) stands for 17 rows of two names; join puts
  // an uneven first or last group beside them.
  auto times = [](size_t count, size_t size) { return Sizes(count, size); };
  auto join = [](Sizes a, const Sizes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    int present;
    bool groupCount;
    const char* number;
    Sizes groups;  // names per result row, from row 0
  };
  // With a group size, the number of rows is present / size rounded half to even, and at least 1:
  // one learner at size 2 gives 0.5, rounded to 0, and still gets a row. Left-over names go to the
  // top rows, so 25 at size 3 makes 8 rows, the first with 4. With a group count, rows beyond the
  // number of learners stay empty.
  const Case cases[] = {
      {34, false, "2", times(17, 2)},
      {33, false, "2", join({3}, times(15, 2))},  // 16.5 rounds to even: 16 groups
      {5, false, "2", {3, 2}},                    // 2.5 rounds to even: 2 groups
      {7, false, "2", {2, 2, 2, 1}},              // 3.5 rounds to even: 4 groups
      {10, false, "4", {5, 5}},
      {25, false, "3", join({4}, times(7, 3))},
      {26, false, "3", join(times(8, 3), {2})},
      {1, false, "2", {1}},
      {2, false, "5", {2}},  // a group size above the class gives one group
      {10, true, "4", {3, 3, 2, 2}},
      {10, true, "15", times(10, 1)},
      {0, true, "", {}},  // no learner: the number is never read
      {0, false, "abc", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.present << (c.groupCount ? " groups " : " size ") << c.number);
    SetPresentLearners(c.present);
    SetMethod(c.groupCount, c.number);
    form.Button1.Click();
    Sizes groups;
    std::set<std::string> placed;
    for (int row = 0; row < 17; ++row) {
      size_t size = 0;
      for (int col = 1; col < 35; ++col) {
        const std::string& name = form.StringGrid2.Cell(col, row);
        if (name.empty()) continue;
        ++size;
        placed.insert(name);
      }
      if (size > 0) groups.push_back(size);
    }
    EXPECT_EQ(groups, c.groups);
    // The expected sizes add up to the number present, so as many different names means that none
    // is missing and none is placed twice.
    EXPECT_EQ(placed.size(), static_cast<size_t>(c.present)) << "each learner exactly once";
    EXPECT_TRUE(OutputButtonsEnabled());
    EXPECT_TRUE(dialogs.errorReports.empty());
  }
}

// A learner takes part when both the number in column 0 and the name in column 1 are filled. Just
// row 3 has both.
TEST_F(DrawTest, OnlyPresentLearnersArePlacedAndABlankNameCounts) {
  SetPresentLearners(0);
  form.StringGrid1.SetCell(0, 3, "4");
  form.StringGrid1.SetCell(1, 3, " ");       // a blank name is a name
  form.StringGrid1.SetCell(1, 5, "Absent");  // no number: absent today
  form.StringGrid1.SetCell(0, 7, "8");       // no name
  SetMethod(true, "3");
  form.Button1.Click();
  EXPECT_EQ(ResultColumn(1), (Names{" "}));
  EXPECT_TRUE(ResultColumn(2).empty());
}

TEST_F(DrawTest, DrawStopsTimerShowsTableAndStartsFromEmptiedTable) {
  EXPECT_TRUE(form.Timer1.Enabled());
  EXPECT_FALSE(form.StringGrid2.Visible());
  EXPECT_FALSE(OutputButtonsEnabled());
  EXPECT_EQ(ScanLimit, 0);
  // This cell is far outside what a one-learner draw writes, so only emptying the whole table can
  // remove it.
  form.StringGrid2.SetCell(20, 10, "old edit");
  form.Button1.Click();  // the design list: Name1 alone
  EXPECT_FALSE(form.Timer1.Enabled());
  EXPECT_TRUE(form.StringGrid2.Visible());
  EXPECT_TRUE(OutputButtonsEnabled());
  EXPECT_EQ(ScanLimit, 34);
  EXPECT_EQ(form.StringGrid2.Cell(1, 0), "Name1");
  EXPECT_EQ(form.StringGrid2.Cell(20, 10), "");
}

// The shuffle covers all 34 rows whoever is present, so attendance does not shift later draws.
// After two draws the reference has skipped 68 numbers, and the 69th must agree on both sides.
TEST_F(DrawTest, EveryDrawTakesExactly34Numbers) {
  std::mt19937 reference(1);
  for (int present : {0, 34}) {
    SetPresentLearners(present);
    SetMethod(false, "2");
    form.Button1.Click();
    reference.discard(34);
  }
  const uint32_t bound = 1000;
  EXPECT_EQ(RandomSource().Bounded(bound), (static_cast<uint64_t>(reference()) * bound) >> 32);
}

// The number is converted only once a name has been placed, which is why one name stands in column
// 1 when the error comes. Showing the table, stopping the timer and writing the captions happen
// before that; enabling the output buttons comes after the last name and is not reached.
TEST_F(DrawTest, UnconvertibleNumberStopsAfterFirstName) {
  SetPresentLearners(3);
  for (const char* text : {"abc", ""}) {
    SCOPED_TRACE(text);
    dialogs.errorReports.clear();
    Application().Deliver([&] {
      SetMethod(false, text);
      form.Button1.Click();
    });
    ASSERT_EQ(dialogs.errorReports.size(), 1u);
    EXPECT_EQ(dialogs.errorReports[0],
              FormatErrorReport(std::string("\"") + text + "\" is an invalid integer"));
    EXPECT_TRUE(form.StringGrid2.Visible());
    EXPECT_FALSE(form.Timer1.Enabled());
    EXPECT_EQ(ResultColumn(0).size(), 17u) << "captions written";
    EXPECT_EQ(ResultColumn(1).size(), 1u);
    EXPECT_FALSE(OutputButtonsEnabled());
  }
}

// The field's rules keep group sizes below 2 out of the field; the draw alone still copes with
// them.
TEST_F(DrawTest, GroupSizeOneWithEighteenLearnersFailsAtRow17) {
  SetPresentLearners(18);
  // Without its change handler the field keeps the text as set, so the draw itself meets the
  // number.
  form.Edit1.OnChange = nullptr;
  SetMethod(false, "01");
  Application().Deliver([&] { form.Button1.Click(); });
  ASSERT_EQ(dialogs.errorReports.size(), 1u);
  EXPECT_EQ(dialogs.errorReports[0], FormatErrorReport("Index Out of range Cell[Col=1 Row=17]"));
  EXPECT_EQ(ResultColumn(1).size(), 17u);
  EXPECT_FALSE(OutputButtonsEnabled());
}

TEST_F(DrawTest, GroupSizeZeroIsDivisionByZero) {
  SetPresentLearners(2);
  form.Edit1.OnChange = nullptr;
  SetMethod(false, "0");
  Application().Deliver([&] { form.Button1.Click(); });
  ASSERT_EQ(dialogs.errorReports.size(), 1u);
  EXPECT_EQ(dialogs.errorReports[0], FormatErrorReport("Division by zero"));
}

// Captions are written from the top, so rows 0 to 9 get theirs before row 10 fails, and no name is
// placed.
TEST_F(DrawTest, TrimmedResultTableFailsAtFirstMissingCaption) {
  form.StringGrid2.SetRowCount(10);
  Application().Deliver([&] { form.Button1.Click(); });
  ASSERT_EQ(dialogs.errorReports.size(), 1u);
  EXPECT_EQ(dialogs.errorReports[0], FormatErrorReport("Index Out of range Cell[Col=0 Row=10]"));
  EXPECT_TRUE(form.StringGrid2.Visible());
  EXPECT_FALSE(form.Timer1.Enabled());
  EXPECT_EQ(form.StringGrid2.Cell(0, 9), "Gruppe 10: ");
}

// Visited rows that the class list no longer has count as absent instead of raising an error: of
// 34 rows, 0 to 19 remain.
TEST_F(DrawTest, SmallClassListDrawsOnlyTheCellsItHas) {
  SetPresentLearners(34);
  form.StringGrid1.SetRowCount(20);
  SetMethod(true, "1");
  form.Button1.Click();
  EXPECT_TRUE(dialogs.errorReports.empty());
  std::set<std::string> placed;
  for (int col = 1; col < 35; ++col)
    if (!form.StringGrid2.Cell(col, 0).empty()) placed.insert(form.StringGrid2.Cell(col, 0));
  EXPECT_EQ(placed.size(), 20u);
  EXPECT_EQ(placed.count("N19"), 1u);

  // With column 0 alone there are no names, so the draw ends empty but still counts as finished
  // and enables the output buttons.
  form.StringGrid1.SetColCount(1);  // a file without commas
  form.Button1.Click();
  EXPECT_TRUE(dialogs.errorReports.empty());
  EXPECT_TRUE(ResultColumn(1).empty());
  EXPECT_TRUE(OutputButtonsEnabled());
}
