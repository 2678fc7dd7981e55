/*
 * Drives the form's draw settings through simulated clicks, typing and key presses, then reads the
 * results from the number field, the result table and the board. Two radio buttons decide whether
 * the number in Edit1 means a count of groups or a group size, and the form corrects that number
 * as it changes. Button1 draws groups and Button4 draws an order; the board's draw repeats
 * whichever of the two is on show. The fixture supplies the form, a clock that records pauses and
 * dialogs that collect error reports, so a test usually sets the learners and the method before it
 * draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "form_fixture.h"
#include "platform/application.h"

using DrawSettingsTest = FormTest;

// Typing and setting by program must end in the same text, so each case runs both ways.
TEST_F(DrawSettingsTest, ChangeRulesLeaveTheseFinalTexts) {
  struct Case {
    bool groupCount;
    const char* text;
    const char* final;
  };
  // A number below the minimum (1 for groups, 2 for size) becomes the minimum, and one above 15
  // becomes 15. A number in range keeps its spelling: "01" stays for groups but is below 2 as a
  // size. Empty text, letters and numbers beyond 2147483647 stay as they are.
  const Case cases[] = {
      {true, "0", "1"},
      {false, "0", "2"},
      {true, "00", "1"},
      {false, "00", "2"},
      {true, "1", "1"},
      {false, "1", "2"},
      {true, "01", "01"},
      {false, "01", "2"},
      {true, "2", "2"},
      {false, "2", "2"},
      {true, "007", "007"},
      {false, "007", "007"},
      {true, "15", "15"},
      {false, "15", "15"},
      {true, "16", "15"},
      {false, "16", "15"},
      {true, "2147483647", "15"},
      {false, "2147483647", "15"},
      {true, "", ""},
      {false, "", ""},
      {true, "2147483648", "2147483648"},
      {false, "99999999999", "99999999999"},
      {true, "abc", "abc"},  // pasted
  };
  for (const Case& c : cases) {
    // The method comes first, because switching it can itself change the text left by the case
    // before.
    SCOPED_TRACE(std::string(c.groupCount ? "groups " : "size ") + c.text);
    (c.groupCount ? form.RadioButton2 : form.RadioButton1).SetChecked(true);
    form.Edit1.SetText("9");
    form.Edit1.UserTextChanged(c.text);
    EXPECT_EQ(form.Edit1.Text(), c.final) << "typed";
    // Typing "15" leaves "15", and setting the same text again would raise no change event. The
    // "9", which no case uses, makes the next line a real change.
    form.Edit1.SetText("9");
    form.Edit1.SetText(c.text);
    EXPECT_EQ(form.Edit1.Text(), c.final) << "set by the program";
  }
  EXPECT_TRUE(dialogs.errorReports.empty());
}

TEST_F(DrawSettingsTest, KeyFilterPassesOnlyDigitsAndBackspace) {
  // The filter returns the key it lets through and 0 for one it swallows.
  for (char32_t key : {U'0', U'5', U'9', U'\b'}) EXPECT_EQ(form.Edit1.UserKeyPress(key), key);
  for (char32_t key : {U'a', U' ', U'-', U'.', U'+', U'\t'})
    EXPECT_EQ(form.Edit1.UserKeyPress(key), 0U) << static_cast<uint32_t>(key);
  // Beyond Latin-1 the handler sees '?', and refuses it like any letter.
  for (char32_t key : {U'\u00E4', U'\u20AC', U'\u0663', U'\U0001F600'})
    EXPECT_EQ(form.Edit1.UserKeyPress(key), 0U) << static_cast<uint32_t>(key);
}

TEST_F(DrawSettingsTest, TypingSixteenUnderGroupCountEndsAsFifteen) {
  form.RadioButton2.UserClick();
  form.Edit1.UserTextChanged("");
  form.Edit1.UserTextChanged("1");
  // The lone "1" has to survive on the way to "16"; as a group size it would already have turned
  // into "2".
  EXPECT_EQ(form.Edit1.Text(), "1");
  form.Edit1.UserTextChanged("16");
  EXPECT_EQ(form.Edit1.Text(), "15");
}

TEST_F(DrawSettingsTest, SwitchingToGroupSizeRaisesValuesBelowTwo) {
  const std::pair<const char*, const char*> cases[] = {{"1", "2"}, {"01", "2"}, {"0001", "2"},
                                                       {"3", "3"}, {"", ""},    {"abc", "abc"}};
  for (auto [text, final] : cases) {
    // Low numbers can only stand under the group count, so it is selected before the text is set.
    // It also makes the click below a real switch.
    form.RadioButton2.SetChecked(true);
    form.Edit1.SetText(text);
    form.RadioButton1.UserClick();
    EXPECT_EQ(form.Edit1.Text(), final) << text;
  }
  // "01" once survived the switch as group size 1, and 18 learners then broke the draw.
  SetPresentLearners(18);
  form.RadioButton2.SetChecked(true);
  form.Edit1.SetText("01");
  form.RadioButton1.UserClick();
  form.Button1.UserClick();
  EXPECT_TRUE(dialogs.errorReports.empty());
}

TEST_F(DrawSettingsTest, OrderDrawPutsEveryLearnerOnceIntoRowZero) {
  SetPresentLearners(34);
  form.Button4.UserClick();
  EXPECT_EQ(form.StringGrid2.Cell(0, 0), "Reihenfolge:");
  std::set<std::string> names;
  for (int col = 1; col < 35; ++col) names.insert(form.StringGrid2.Cell(col, 0));
  // The set drops duplicates: a learner placed twice would leave at most 33 names. An empty cell
  // could pass as the 34th, so the next line rules it out.
  EXPECT_EQ(names.size(), 34u);
  EXPECT_EQ(names.count(""), 0u);
  // An order is drawn as a single group, and these settings remain in the window afterwards.
  EXPECT_TRUE(form.RadioButton2.Checked());
  EXPECT_EQ(form.Edit1.Text(), "1");
  EXPECT_TRUE(OutputButtonsEnabled());

  // After it, choosing "Gruppenstärke" turns the "1" into "2".
  form.RadioButton1.UserClick();
  EXPECT_EQ(form.Edit1.Text(), "2");
}

// Space on the board draws anew what it shows: after an order a new order (its caption, one
// second's pause), after groups new groups.
TEST_F(DrawSettingsTest, TheBoardDrawsAnewWhatItShows) {
  SetPresentLearners(7);
  form.Button4.UserClick();
  // The first order draw has already paused, so later pauses are counted from here.
  const size_t pauses = clock.sleeps.size();
  EXPECT_EQ(form.Board.OnDraw(), "");
  EXPECT_EQ(form.StringGrid2.Cell(0, 0), "Reihenfolge:");
  EXPECT_EQ(clock.sleeps.size(), pauses + 1) << "the order draw ran";

  SetMethod(false, "3");
  form.Button1.UserClick();
  EXPECT_EQ(form.Board.OnDraw(), "");
  EXPECT_EQ(form.StringGrid2.Cell(0, 0), "Gruppe 1: ");
  EXPECT_EQ(clock.sleeps.size(), pauses + 1) << "no order draw";
  // An order draw would have left "1" here.
  EXPECT_EQ(form.Edit1.Text(), "3");
}

// After "anlegen" or "öffnen" the window shows no groups, and so does the board: not the groups
// of the list before.
TEST_F(DrawSettingsTest, TheBoardShowsNoGroupsWhileTheWindowShowsNone) {
  SetPresentLearners(7);
  form.Button1.UserClick();
  // Stands in for a font: each byte is half the size wide, so four bytes at size 20 measure 4 * 20
  // / 2 = 40.
  const BoardMeasure measure = [](const std::string& text, int size, bool) {
    return static_cast<int64_t>(text.size()) * size / 2;
  };
  const auto board = [&] { return form.Board.OnLayOut(1920, 1080, 96, "", measure); };
  EXPECT_FALSE(board().cards.empty());
  form.MenuItem2.UserClick();  // "anlegen"
  const BoardLayout empty = board();
  EXPECT_TRUE(empty.cards.empty());
  // Stops the test here if there is no note, since the next line reads the first one.
  ASSERT_EQ(empty.notes.size(), 1u);
  EXPECT_EQ(empty.notes[0].text, kBoardEmptyNote);
  form.Button1.UserClick();
  EXPECT_FALSE(board().cards.empty());
}

// A draw on the board that "Gruppen bilden" could not run (it would stop with an error box over
// a stray card) keeps the groups on show and says on the board what to change in the window.
TEST_F(DrawSettingsTest, TheBoardSaysWhyItCannotDrawAndKeepsTheGroups) {
  SetPresentLearners(7);
  struct Case {
    bool groupCount;
    const char* number;
    const char* note;  // empty: the draw runs
  };
  const Case cases[] = {
      {true, "", "Bitte im Hauptfenster bei »Anzahl Gruppen« eine Zahl von 1 bis 15 eintragen."},
      {false, "", "Bitte im Hauptfenster bei »Gruppenstärke« eine Zahl von 2 bis 15 eintragen."},
      {true, "99999999999",
       "Bitte im Hauptfenster bei »Anzahl Gruppen« eine Zahl von 1 bis 15 eintragen."},
      {true, "1", ""},
      {true, "15", ""},
      {false, "2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number) + (c.groupCount ? " groups" : " per group"));
    // A valid draw first puts groups on show and clears a mark that a refused draw left in the
    // case before.
    SetMethod(true, "2");
    form.Button1.UserClick();
    // Seven learners never give the sixth group a third member, so the mark goes because the draw
    // clears the table, not because a name overwrites it.
    form.StringGrid2.SetCell(3, 5, "Marke");  // gone after a draw
    SetMethod(c.groupCount, c.number);
    EXPECT_EQ(form.Board.OnDraw(), c.note);
    // Both sides must agree: a note means the mark is still there, an empty note means it is gone.
    EXPECT_EQ(form.StringGrid2.Cell(3, 5) == "Marke", *c.note != 0) << "drawn only when it can";
    EXPECT_EQ(form.Edit1.Text(), c.number) << "the window's settings stay";
  }
  EXPECT_TRUE(dialogs.errorReports.empty());
}

TEST_F(DrawSettingsTest, OrderDrawPausesOneSecondOnceBeforeItDraws) {
  std::string during;
  // Runs in the middle of the draw, at the pause, and captures what the user sees during that
  // second. The settings have already changed by then, while the old result is hidden and the
  // output is disabled.
  clock.onSleep = [&] {
    during = std::string(form.RadioButton2.Checked() ? "Anzahl Gruppen " : "Gruppenstärke ") +
             form.Edit1.Text() + (form.Button5.Enabled() ? " outputs on" : " outputs off") +
             (form.StringGrid2.Visible() ? " result shown" : " result hidden");
  };
  form.Button4.UserClick();
  EXPECT_EQ(clock.sleeps, std::vector<uint32_t>{1000});
  EXPECT_EQ(during, "Anzahl Gruppen 1 outputs off result hidden");
  EXPECT_TRUE(form.StringGrid2.Visible());
}

TEST_F(DrawSettingsTest, OrderDrawWithoutLearnersShowsCaptionsOnly) {
  SetPresentLearners(0);
  form.Button4.UserClick();
  EXPECT_TRUE(form.StringGrid2.Visible());
  EXPECT_EQ(form.StringGrid2.Cell(0, 0), "Reihenfolge:");
  EXPECT_EQ(form.StringGrid2.Cell(0, 1), "Gruppe 2: ");
  // Row n carries the caption of group n + 1; only row 0 is replaced by the order's caption.
  EXPECT_EQ(form.StringGrid2.Cell(0, 16), "Gruppe 17: ");
  EXPECT_TRUE(ResultColumn(1).empty());
  EXPECT_TRUE(OutputButtonsEnabled());
}

TEST_F(DrawSettingsTest, FailedOrderDrawKeepsButtonsEnabledAndCaption) {
  // Ten rows are numbered 0 to 9, so writing the caption of row 10 raises the range error.
  form.StringGrid2.SetRowCount(10);  // a result table left trimmed
  form.Button4.UserClick();
  ASSERT_EQ(dialogs.errorReports.size(), 1u);
  EXPECT_EQ(dialogs.errorReports[0], FormatErrorReport("Index Out of range Cell[Col=0 Row=10]"));
  // The group captions are written before the order's caption, so the error leaves row 0 with its
  // group caption.
  EXPECT_EQ(form.StringGrid2.Cell(0, 0), "Gruppe 1: ");
  EXPECT_TRUE(OutputButtonsEnabled());
}
