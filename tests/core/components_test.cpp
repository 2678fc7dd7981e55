// The event orders the handlers rely on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/components.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/string_grid.h"
#include "recording_dialogs.h"

TEST(ButtonEvents, ProgramClickRunsHandlerEvenWhenDisabledOrHidden) {
  TButton button("B");
  int clicks = 0;
  button.OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, &button);
    ++clicks;
  };
  button.SetEnabled(false);
  button.SetVisible(false);
  button.Click();
  EXPECT_EQ(clicks, 1);
  button.UserClick();  // the user cannot click a disabled, hidden button
  EXPECT_EQ(clicks, 1);
  button.SetEnabled(true);
  button.SetVisible(true);
  button.UserClick();
  EXPECT_EQ(clicks, 2);
}

TEST(EditEvents, ProgramTextRunsChangeNestedOnlyWhenDifferent) {
  TEdit edit("E");
  std::vector<std::string> log;
  edit.OnChange = [&](TObject*) {
    log.push_back("enter " + edit.Text());
    if (edit.Text() == "16") edit.SetText("15");  // nested: runs the handler again at once
    log.push_back("leave " + edit.Text());
  };
  edit.SetLoading(true);
  edit.SetText("3");
  edit.SetLoading(false);
  EXPECT_TRUE(log.empty()) << "no change event while the design loads";
  edit.SetText("3");
  EXPECT_TRUE(log.empty()) << "same text: no change event";
  edit.SetText("16");
  EXPECT_EQ(log, (std::vector<std::string>{"enter 16", "enter 15", "leave 15", "leave 15"}));
}

TEST(RadioEvents, SelectingRunsOnlyTheNewButtonsClick) {
  TRadioButton a("A"), b("B");
  a.SetGroup({&a, &b});
  b.SetGroup({&a, &b});
  std::vector<std::string> log;
  a.OnClick = [&](TObject*) {
    log.push_back(std::string("A, b checked=") + (b.Checked() ? "1" : "0"));
  };
  b.OnClick = [&](TObject*) {
    log.push_back(std::string("B, a checked=") + (a.Checked() ? "1" : "0"));
  };
  a.SetChecked(true);
  b.SetChecked(true);
  b.SetChecked(true);  // already selected: nothing
  EXPECT_FALSE(a.Checked());
  EXPECT_EQ(log, (std::vector<std::string>{"A, b checked=0", "B, a checked=0"}));
}

namespace {
struct CountingTimerPeer : TimerPeer {
  int changes = 0;
  void TimerChanged() override { ++changes; }
};
}  // namespace

TEST(TimerEvents, EnablingRunningTimerChangesNothingAndTicksNeedEnabled) {
  TTimer timer("T");
  CountingTimerPeer peer;
  timer.SetPeer(&peer);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) { ++ticks; };
  timer.SetEnabled(true);  // already running
  EXPECT_EQ(peer.changes, 0);
  timer.SetEnabled(false);
  timer.UserTick();  // a tick already queued when it stopped
  EXPECT_EQ(ticks, 0);
  timer.SetEnabled(true);
  EXPECT_EQ(peer.changes, 2);
  timer.UserTick();
  EXPECT_EQ(ticks, 1);
}

TEST(StringGrid, CellsOutsideRaiseRangeErrorWithColumnThenRow) {
  TStringGrid grid("G");
  grid.SetColCount(2);
  grid.SetRowCount(3);
  grid.SetCell(1, 2, "x");
  EXPECT_EQ(grid.Cell(1, 2), "x");
  const std::pair<int, int> outside[] = {{2, 0}, {0, 3}, {-1, 0}, {0, -1}};
  for (auto [col, row] : outside) {
    try {
      grid.SetCell(col, row, "y");
      ADD_FAILURE() << col << "," << row;
    } catch (const EGridRange& e) {
      EXPECT_EQ(std::string(e.what()), "Index Out of range Cell[Col=" + std::to_string(col) +
                                           " Row=" + std::to_string(row) + "]");
    }
    EXPECT_THROW(grid.Cell(col, row), EGridRange);
  }
}

TEST(StringGrid, ShapeChangesKeepCellsAndCleanKeepsShape) {
  TStringGrid grid("G");
  grid.SetDefaultColWidth(60);
  grid.SetColCount(1);
  grid.SetRowCount(2);
  grid.SetCell(0, 1, "keep");
  grid.SetColCount(3);
  grid.SetRowCount(4);
  EXPECT_EQ(grid.Cell(0, 1), "keep");
  EXPECT_EQ(grid.Cell(2, 3), "");
  EXPECT_EQ(grid.ColWidth(2), 60);
  grid.SetRowCount(1);
  grid.SetRowCount(2);
  EXPECT_EQ(grid.Cell(0, 1), "") << "dropped rows come back empty";
  grid.SetCell(2, 0, "z");
  grid.Clean();
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Cell(2, 0), "");
}

// The cursor stands in the middle one of three columns; the editor holds "Anna" (4 characters).
// A view is handed at most 256 bytes of a cell, never half a character; the cell keeps all.
TEST(StringGrid, AViewShowsABoundedStartOfACell) {
  std::string umlauts = "x";
  for (int i = 0; i < 200; ++i) umlauts += "ä";  // byte 256 is the second of the 128th "ä"
  std::string cutUmlauts = "x";
  for (int i = 0; i < 127; ++i) cutUmlauts += "ä";
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"", ""},
      {"Jörg", "Jörg"},
      {std::string(256, 'a'), std::string(256, 'a')},
      {std::string(5'000'000, 'a'), std::string(256, 'a')},
      {umlauts, cutUmlauts},
  };
  TStringGrid grid("grid");
  grid.SetColCount(1);
  grid.SetRowCount(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    grid.SetCell(0, 0, c.text);
    EXPECT_EQ(grid.DisplayText(0, 0), c.shown);
    EXPECT_EQ(grid.Cell(0, 0), c.text);
  }
}

// A cell holds what one line of a file holds: a line break pasted into an editor is a blank.
TEST(StringGrid, ALineBreakTypedIntoACellIsABlank) {
  const std::pair<std::string, std::string> cases[] = {
      {"Anna\n", "Anna "}, {"Anna\r\nLena", "Anna Lena"}, {"a\rb\n\nc", "a b  c"},
      {"\r\n\r\n", "  "},  {"Jörg\tWeiß", "Jörg\tWeiß"},
  };
  TStringGrid grid("grid");
  grid.SetColCount(1);
  grid.SetRowCount(1);
  for (const auto& [typed, kept] : cases) {
    grid.UserEditCell(0, 0, typed);
    EXPECT_EQ(grid.Cell(0, 0), kept) << typed;
  }
}

TEST(StringGrid, ArrowsLeaveTheEditorAtTheEdgeOfTheTextOrWithAllSelected) {
  using Arrow = TStringGrid::Arrow;
  struct Case {
    const char* what;
    Arrow arrow;
    int start, end, length, col;  // col: -1 when the key stays the editor's
  };
  const Case cases[] = {
      {"Right, caret at the end", Arrow::Right, 4, 4, 4, 2},
      {"Right, all selected (after Tab)", Arrow::Right, 0, 4, 4, 2},
      {"Right, caret inside", Arrow::Right, 2, 2, 4, -1},
      {"Right, caret at the start", Arrow::Right, 0, 0, 4, -1},
      {"Right, a part selected up to the end", Arrow::Right, 2, 4, 4, -1},
      {"Left, caret at the start", Arrow::Left, 0, 0, 4, 0},
      {"Left, all selected", Arrow::Left, 0, 4, 4, 0},
      {"Left, caret at the end", Arrow::Left, 4, 4, 4, -1},
      {"Left, a part selected from the start", Arrow::Left, 0, 2, 4, -1},
      {"Right, empty cell", Arrow::Right, 0, 0, 0, 2},
      {"Left, empty cell", Arrow::Left, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TStringGrid grid("G");
    grid.SetColCount(3);
    grid.SetRowCount(2);
    grid.SetRow(1);
    grid.SetCol(1);
    EXPECT_EQ(grid.UserEditorArrow(c.arrow, c.start, c.end, c.length), c.col >= 0);
    EXPECT_EQ(grid.Col(), c.col >= 0 ? c.col : 1);
    EXPECT_EQ(grid.Row(), 1);
  }
  // At the table's edge there is no neighbour: the key stays the editor's.
  TStringGrid grid("G");
  grid.SetColCount(2);
  grid.SetRowCount(1);
  EXPECT_FALSE(grid.UserEditorArrow(Arrow::Left, 0, 0, 0));
  grid.SetCol(1);
  EXPECT_FALSE(grid.UserEditorArrow(Arrow::Right, 0, 0, 0));
  EXPECT_EQ(grid.Col(), 1);
}

TEST(FormEvents, CloseAsksCloseQuery) {
  TForm form("F");
  bool allow = false;
  form.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
  EXPECT_FALSE(form.UserCloseRequest());
  allow = true;
  EXPECT_TRUE(form.UserCloseRequest());
}

TEST(FileDialog, DefaultExtensionIsTheFirstPatterns) {
  TComponent owner("Form");
  TSaveDialog dialog(&owner, "SaveDialog1");
  const std::pair<const char*, const char*> cases[] = {{"Gruppe|*.liste", "liste"},
                                                       {"Gruppe |*.liste", "liste"},
                                                       {"Alle|*.a;*.b|Text|*.c", "a"},
                                                       {"Archiv|*.tar.gz", "tar.gz"},
                                                       {"Alle|*", ""},
                                                       {"Gruppe", ""}};
  for (const auto& [filter, extension] : cases) {
    dialog.filter = filter;
    EXPECT_EQ(dialog.DefaultExtension(), extension) << filter;
  }
}

// The window at the largest scale at which it fits its screen's work area. The frames are those
// of Windows at each scale (borders, title bar and a menu line); the expected DPIs by hand: at 125
// % on 1366 × 768 (a 40-pixel task bar) 614 × 104 / 96 = 665 lines and 59 of frame make 724 ≤ 728,
// at 105 DPI 671 + 59 = 730 do not fit.
TEST(FittingDpi, AWindowTooLargeForItsScreenIsLaidOutSmaller) {
  struct Case {
    const char* what;
    int dpi;
    TSize frame, work;
    int expected;
  };
  const TSize design{903, 614};
  const Case cases[] = {
      {"100 % on 1920 × 1080", 96, {16, 59}, {1920, 1040}, 96},
      {"125 % on 1366 × 768", 120, {16, 59}, {1366, 728}, 104},
      {"200 % on 1920 × 1080", 192, {32, 118}, {1920, 1040}, 144},
      {"200 % on 3840 × 2160", 192, {32, 118}, {3840, 2100}, 192},
      {"a screen smaller than the design", 96, {16, 59}, {800, 560}, 78},
      {"no room at all", 96, {16, 59}, {100, 100}, kSmallestDpi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FittingDpi(c.dpi, design, c.frame, c.work), c.expected);
  }
}

// The window's commands, the one table both front ends ask: each chord runs its command once; any
// other key or modifier reaches the controls; a table's menu offers the commands it holds.
TEST(FormShortCuts, EachChordRunsItsCommandAndNothingElseIsTaken) {
  std::string heard;
  const auto hear = [&heard](std::string what) { return [&heard, what] { heard += what + " "; }; };
  TForm form("Form1");
  TStringGrid list(&form, "List"), result(&form, "Result");
  form.commands = {
      {.key = 'Z', .shift = ssCtrl, .run = hear("undo")},
      {.key = 'Y', .shift = ssCtrl, .run = hear("redo")},
      {.key = 'Z', .shift = ssCtrl | ssShift, .run = hear("redo")},
      {.key = kKeyF11, .menuEntry = "Tafel", .table = &result, .run = hear("board")},
      {.key = 'R', .shift = ssCtrl, .menuEntry = "Regeln", .table = &list, .run = hear("rules")},
      {.menuEntry = "nur im Menü", .table = &list, .run = hear("menu")},
  };
  const struct {
    uint16_t key;
    unsigned shift;
    bool taken;
    std::string heard;
  } cases[] = {
      {'Z', ssCtrl, true, "undo "},
      {'Y', ssCtrl, true, "redo "},
      {'Z', ssCtrl | ssShift, true, "redo "},
      {kKeyF11, ssNone, true, "board "},
      {'R', ssCtrl, true, "rules "},
      {'Z', ssNone, false, ""},
      {'Y', ssCtrl | ssShift, false, ""},
      {'Z', ssCtrl | ssAlt, false, ""},
      {kKeyF11, ssShift, false, ""},
      {'C', ssCtrl, false, ""},
      {'R', ssNone, false, ""},
      {'R', ssCtrl | ssShift, false, ""},
      {0, ssNone, false, ""},  // a command without a chord is reached by its menu only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + " with " + std::to_string(c.shift));
    heard.clear();
    EXPECT_EQ(form.UserShortCut(c.key, c.shift), c.taken);
    EXPECT_EQ(heard, c.heard);
  }
  const auto entries = [&form](TStringGrid& grid) {
    std::vector<std::string> captions;
    for (const MenuCommand& command : form.TableMenu(grid)) captions.push_back(command.caption);
    return captions;
  };
  EXPECT_EQ(entries(list), (std::vector<std::string>{"Regeln", "nur im Menü"}));
  EXPECT_EQ(entries(result), std::vector<std::string>{"Tafel"});
  heard.clear();
  form.TableMenu(list).back().run();
  EXPECT_EQ(heard, "menu ");
}

// A caption of 120 px at its own width in a room of 100 px fits at 83 % (99.6 px; at 84 %, 100.8);
// one that fits keeps its letters, and none is narrowed below three quarters.
TEST(FittingLetterWidth, NarrowsACaptionJustEnoughAndNoFurtherThanThreeQuarters) {
  const auto caption = [](int pixels) {
    return [pixels](int percent) { return (pixels * percent + 99) / 100; };  // whole pixels
  };
  EXPECT_EQ(FittingLetterWidth(100, caption(120)), 83);
  EXPECT_EQ(FittingLetterWidth(100, caption(100)), 100);
  EXPECT_EQ(FittingLetterWidth(100, caption(200)), 75);
}
