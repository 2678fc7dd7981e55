// The Tafelansicht's layout: every name whole inside its card, no card over another, and the
// largest name size that does so.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "draw/board_layout.h"
#include "platform/form.h"

namespace {
// A font whose letters are six tenths of its height wide, bold seven tenths.
int Measure(const std::string& text, int size, bool caption) {
  // Widths come from size(), which counts bytes, so an umlaut is as wide as two letters and "…" as
  // three. Multiplying before dividing loses less than a pixel for the whole text: "Gruppe 1" at
  // size 20 is 8 * 20 * 7 / 10 = 112 as a caption and 96 as a name.
  return static_cast<int>(text.size()) * size * (caption ? 7 : 6) / 10;
}

// A result table as the draw leaves it: 17 rows, 35 columns, a group per row.
void Fill(TStringGrid& result, const std::vector<std::vector<std::string>>& groups) {
  // Column 0 holds the caption, which leaves 34 columns, enough for a single group of all 34
  // learners.
  result.SetColCount(35);
  result.SetRowCount(17);
  // Rows without a group get a caption too, so a caption alone must not make a card. The ": " at
  // its end is in the cell but not in the caption a card is expected to show.
  for (int row = 0; row < 17; ++row)
    result.SetCell(0, row, "Gruppe " + std::to_string(row + 1) + ": ");
  for (size_t row = 0; row < groups.size(); ++row)
    for (size_t col = 0; col < groups[row].size(); ++col)
      result.SetCell(static_cast<int>(col) + 1, static_cast<int>(row), groups[row][col]);
}

// A class of count learners in groups of size (the last ones shorter).
std::vector<std::vector<std::string>> Class(int count, int size, const std::string& longName = "") {
  // A new group starts at each multiple of size: 34 learners in groups of 4 give eight full groups
  // and a ninth of 2.
  std::vector<std::vector<std::string>> groups;
  for (int i = 0; i < count; ++i) {
    if (i % size == 0) groups.emplace_back();
    // The long name replaces the first learner's, so it stands in the first group among names of
    // ordinary length.
    groups.back().push_back(i == 0 && !longName.empty() ? longName
                                                        : "Lernende " + std::to_string(i + 1));
  }
  return groups;
}

// The comparisons are strict, so cards that share an edge do not overlap: with a from 0 to 10 and
// b starting at 10, b.x < a.x + a.width is 10 < 10, which is false.
bool Overlap(const BoardCard& a, const BoardCard& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

TEST(BoardLayout, EveryNameShowsWholeInItsCardAtTheLargestSizeThatFits) {
  struct Screen {
    int width, height;
  };
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> groups;
  };
  // From few tall cards to many short ones: 34 learners make 2 groups of 17 or 17 groups of 2,
  // which use every row of the table. The long name stands in one of 4 groups of 3, where a single
  // wide text limits the size for all cards.
  const Case cases[] = {
      {"2 groups", Class(34, 17)},
      {"9 groups of 4", Class(34, 4)},
      {"17 groups of 2", Class(34, 2)},
      {"a name of 40 characters", Class(12, 3, std::string(40, 'W'))},
  };
  for (const Screen screen : {Screen{1024, 768}, Screen{1920, 1080}, Screen{3840, 2160}}) {
    for (const Case& c : cases) {
      // The trace lives until the end of the loop body, so a failure below names its case and
      // screen.
      SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(screen.width));
      TStringGrid result("StringGrid2");
      Fill(result, c.groups);
      const BoardLayout layout = LayOutBoard(result, screen.width, screen.height, Measure);
      // This stops the test on a wrong count, because the loop below indexes the cards by group
      // number.
      ASSERT_EQ(layout.cards.size(), c.groups.size());
      for (size_t g = 0; g < c.groups.size(); ++g) {
        const BoardCard& card = layout.cards[g];
        EXPECT_EQ(card.caption.text, "Gruppe " + std::to_string(g + 1));
        EXPECT_GE(card.x, 0);
        EXPECT_GE(card.y, 0);
        EXPECT_LE(card.x + card.width, screen.width);
        EXPECT_LE(card.y + card.height, screen.height);
        // Comparing with the earlier cards alone tests each pair once.
        for (size_t other = 0; other < g; ++other)
          EXPECT_FALSE(Overlap(card, layout.cards[other])) << g << " over " << other;
        ASSERT_EQ(card.names.size(), c.groups[g].size());
        for (size_t n = 0; n < card.names.size(); ++n) {
          const BoardText& name = card.names[n];
          EXPECT_EQ(name.text, c.groups[g][n]) << "whole";
          EXPECT_GE(name.x, card.x);
          // The width is taken with the same function the layout was given, and with caption
          // false, since names are not bold.
          EXPECT_LE(name.x + Measure(name.text, layout.nameSize, false), card.x + card.width);
          // Names start below the caption's whole line, whose height depends on the caption's own
          // size.
          EXPECT_GE(name.y, card.caption.y + BoardLineHeight(layout.captionSize));
          EXPECT_LE(name.y + BoardLineHeight(layout.nameSize), card.y + card.height);
        }
        EXPECT_LE(card.caption.x + Measure(card.caption.text, layout.captionSize, true),
                  card.x + card.width);
      }
      EXPECT_LT(layout.captionSize, layout.nameSize) << "captions a little smaller";
      // A layout at a fixed size yields something that tests as false when the names do not fit.
      // The chosen size must succeed and the next one fail, which pins down the largest as long as
      // a bigger size does not fit where a smaller one failed.
      EXPECT_TRUE(LayOutBoardAt(result, screen.width, screen.height, Measure, layout.nameSize));
      EXPECT_FALSE(LayOutBoardAt(result, screen.width, screen.height, Measure, layout.nameSize + 1))
          << "the largest size that fits: " << layout.nameSize;
    }
  }
}

TEST(BoardLayout, TheOrderIsOneNumberedListAndEmptyGroupsAreLeftOut) {
  TStringGrid order("StringGrid2");
  // One group of size 34 takes the whole class, so all names stand in row 0, columns 1 to 34.
  Fill(order, {Class(34, 34)[0]});
  order.SetCell(0, 0, "Reihenfolge:");
  const BoardLayout list = LayOutBoard(order, 1920, 1080, Measure);
  ASSERT_EQ(list.cards.size(), 1u);
  EXPECT_EQ(list.cards[0].caption.text, "Reihenfolge");
  ASSERT_EQ(list.cards[0].names.size(), 34u);
  // The cells hold bare names; the number and its dot are put in front by the layout.
  EXPECT_EQ(list.cards[0].names[0].text, "1. Lernende 1");
  EXPECT_EQ(list.cards[0].names[33].text, "34. Lernende 34");
  EXPECT_FALSE(LayOutBoardAt(order, 1920, 1080, Measure, list.nameSize + 1));

  // Group 2 emptied by hand, group 3 renamed: the cards keep the table's captions.
  TStringGrid groups("StringGrid2");
  Fill(groups, Class(9, 3));
  // Row 1 keeps its caption "Gruppe 2: " and loses its three names, so the card has to disappear
  // for want of names. The card after it then has index 1 although its table row is 2.
  for (int col = 1; col <= 3; ++col) groups.SetCell(col, 1, "");
  groups.SetCell(0, 2, "Tisch am Fenster: ");
  const BoardLayout cards = LayOutBoard(groups, 1024, 768, Measure);
  ASSERT_EQ(cards.cards.size(), 2u);
  EXPECT_EQ(cards.cards[0].caption.text, "Gruppe 1");
  EXPECT_EQ(cards.cards[1].caption.text, "Tisch am Fenster");
  EXPECT_NE(cards.cards[0].band, cards.cards[1].band) << "each card its own colour";

  TStringGrid empty("StringGrid2");
  // All 17 captions are still there, which makes this a table of captions without names.
  Fill(empty, {});
  EXPECT_TRUE(LayOutBoard(empty, 1920, 1080, Measure).cards.empty()) << "no names, no cards";
}

// Names far longer than any screen (34 of them overflowed the widths' 32-bit sum): the board shows
// what a table cell shows of them (256 bytes) and "…", each name ending inside its card.
TEST(BoardLayout, AnOverlongNameIsCutWithAnEllipsis) {
  for (const int names : {1, 34}) {
    SCOPED_TRACE(std::to_string(names) + " long names");
    TStringGrid result("StringGrid2");
    // At size 400, for example, one such name measures 300,000 * 400 * 6 / 10 = 72,000,000 pixels
    // and 34 of them 2,448,000,000, more than the 2,147,483,647 a 32-bit int holds.
    Fill(result, {std::vector<std::string>(names, std::string(300'000, 'W'))});
    const BoardLayout layout = LayOutBoard(result, 1920, 1080, Measure);
    ASSERT_EQ(layout.cards.size(), 1u);
    const BoardCard& card = layout.cards[0];
    ASSERT_EQ(card.names.size(), static_cast<size_t>(names));
    EXPECT_GT(layout.nameSize, 0);
    for (const BoardText& name : card.names) {
      // The ellipsis is one character but three bytes in UTF-8, so the limit is 259 bytes; the
      // next line compares the last three bytes for the same reason.
      EXPECT_LE(name.text.size(), 256 + std::string("…").size());
      EXPECT_EQ(name.text.substr(name.text.size() - 3), "…");
      EXPECT_GE(name.x, card.x);
      // The sum is formed in 64 bits, so a name that was not cut fails here instead of wrapping
      // round to a small number.
      EXPECT_LE(int64_t{name.x} + Measure(name.text, layout.nameSize, false), card.x + card.width);
    }
  }
  // A screen too small for a whole name at the smallest size: cut to the card.
  TStringGrid result("StringGrid2");
  // Even at size 1 the 200 letters measure 120 pixels, twice the screen's width, so no size can
  // show the name whole.
  Fill(result, {{std::string(200, 'M')}});
  const BoardLayout tiny = LayOutBoard(result, 60, 60, Measure);
  ASSERT_EQ(tiny.cards.size(), 1u);
  const BoardText& name = tiny.cards[0].names.at(0);
  EXPECT_EQ(name.text.substr(name.text.size() - 3), "…");
  EXPECT_LE(name.x + Measure(name.text, tiny.nameSize, false),
            tiny.cards[0].x + tiny.cards[0].width);
}

namespace {
// Buttons, cards and notes are turned into this one shape, so that a single Overlap and a single
// Inside serve them all, with 64-bit sums.
struct Box {
  int64_t x, y, width, height;
};
bool Overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
Box BoxOf(const BoardButton& button) {
  return {button.x, button.y, button.width, button.height};
}
Box BoxOf(const BoardCard& card) {
  return {card.x, card.y, card.width, card.height};
}
// The room the note is given, which a front end fills.
Box BoxOf(const BoardNote& note) {
  // A note carries no height of its own; it is as high as one line of its text size.
  return {note.x, note.y, note.width, BoardLineHeight(note.size)};
}
// x + width is the first pixel past the box, so a box may end exactly at the screen's width or
// height.
bool Inside(const Box& box, int width, int height) {
  return box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height;
}
}  // namespace

// The buttons for touch and pen: in the bottom right corner, inside the screen, over no card and
// no note, and at least 1 cm (a fingertip) high on the screen, whatever its DPI.
TEST(BoardView, TheButtonsSitInTheCornerOverNoCardAndAreACentimetreHigh) {
  struct Screen {
    int width, height, dpi;
  };
  // The same 1920 by 1080 pixels come at 96 and 144 DPI, so the button height has to follow the
  // DPI and not the resolution. 1366 by 768 at 192 DPI is the tightest: a centimetre there is 76
  // of the 768 pixels.
  for (const Screen screen :
       {Screen{1024, 768, 96}, Screen{1920, 1080, 96}, Screen{1920, 1080, 144},
        Screen{3840, 2160, 192}, Screen{1366, 768, 192}}) {
    // These sizes give 17 cards, 9 cards and one card for the whole class.
    for (const int size : {2, 4, 34}) {
      SCOPED_TRACE(std::to_string(screen.width) + " at " + std::to_string(screen.dpi) +
                   " DPI, groups of " + std::to_string(size));
      TStringGrid result("StringGrid2");
      Fill(result, Class(34, size));
      const BoardLayout layout =
          LayOutBoardView(result, screen.width, screen.height, screen.dpi,
                          "Bitte im Hauptfenster eine Zahl eintragen.", Measure);
      ASSERT_EQ(layout.buttons.size(), 2u);
      EXPECT_EQ(layout.buttons[0].text, "Neu auslosen");
      EXPECT_EQ(layout.buttons[1].text, "Schließen");
      EXPECT_FALSE(layout.cards.empty());
      EXPECT_FALSE(Overlap(BoxOf(layout.buttons[0]), BoxOf(layout.buttons[1])));
      ASSERT_EQ(layout.notes.size(), 1u);
      for (const BoardButton& button : layout.buttons) {
        SCOPED_TRACE(button.text);
        EXPECT_TRUE(Inside(BoxOf(button), screen.width, screen.height));
        // 1 cm = dpi / 2.54 pixels; at most 1.5 cm, so the cards keep the screen.
        EXPECT_GE(button.height * 254, screen.dpi * 100);
        // The upper bound at 96 DPI is 14400, so 56 pixels (14224) is the highest button allowed.
        EXPECT_LE(button.height * 254, screen.dpi * 150);
        EXPECT_GE(button.width, button.height);
        // A button's text is measured bold, like a caption.
        EXPECT_GE(button.width - Measure(button.text, layout.buttonSize, true), 0) << "text whole";
        for (const BoardCard& card : layout.cards)
          EXPECT_FALSE(Overlap(BoxOf(button), BoxOf(card))) << card.caption.text;
        EXPECT_FALSE(Overlap(BoxOf(button), BoxOf(layout.notes[0])));
      }
      // The second button, "Schließen", is the one in the corner; the other must merely not
      // overlap it.
      const BoardButton& corner = layout.buttons[1];
      EXPECT_GT(corner.x + corner.width, screen.width * 95 / 100) << "at the right edge";
      EXPECT_GT(corner.y + corner.height, screen.height * 95 / 100) << "at the bottom";
      EXPECT_TRUE(Inside(BoxOf(layout.notes[0]), screen.width, screen.height));
      for (const BoardCard& card : layout.cards)
        EXPECT_FALSE(Overlap(BoxOf(layout.notes[0]), BoxOf(card)));
    }
  }
}

// Before any draw the view says how to draw, in one line in the middle; a note too long for the
// room left of the buttons is cut, never laid over them.
TEST(BoardView, BeforeAnyDrawOneLineSaysHowAndANoteStaysBesideTheButtons) {
  TStringGrid empty("StringGrid2");
  Fill(empty, {});
  // The note passed in is empty, so the one line expected below comes from the layout itself.
  const BoardLayout blank = LayOutBoardView(empty, 1920, 1080, 96, "", Measure);
  EXPECT_TRUE(blank.cards.empty());
  ASSERT_EQ(blank.notes.size(), 1u);
  const BoardNote& line = blank.notes[0];
  EXPECT_EQ(line.text, "Noch keine Gruppen – Leertaste oder »Neu auslosen« lost sie aus.");
  const Box box = BoxOf(line);
  // The left margin is compared with the right one; a pixel of difference is allowed because an
  // odd remainder cannot be halved.
  EXPECT_NEAR(box.x, 1920 - box.x - box.width, 1) << "centred";
  EXPECT_LT(box.y + box.height, blank.buttons.at(0).y) << "above the buttons";
  EXPECT_GT(box.y + box.height / 2, 1080 / 3) << "in the middle, not at the top";
  EXPECT_GE(line.size, 20) << "readable from the back row";

  TStringGrid groups("StringGrid2");
  Fill(groups, Class(9, 3));
  // At size 7 these 200 letters already measure 840 pixels, more than the whole 800 pixel screen,
  // so any larger size needs the cut.
  const std::string note(200, 'n');
  const BoardLayout small = LayOutBoardView(groups, 800, 600, 96, note, Measure);
  ASSERT_EQ(small.notes.size(), 1u) << "no line about how to draw: there are groups";
  const BoardNote& cut = small.notes[0];
  EXPECT_EQ(cut.text.substr(cut.text.size() - 3), "…");
  EXPECT_GE(cut.x, 0);
  // The first button is the left one of the two, so ending before it keeps the note clear of both.
  EXPECT_LE(cut.x + Measure(cut.text, cut.size, false), small.buttons.at(0).x);
}

TEST(BoardScreens, TheViewOpensOnTheLargestScreenWithoutTheWindowUnlessMovedElsewhere) {
  // The screens stand side by side, each x being the sum of the widths before it: 1366 + 1920 =
  // 3286, and 3286 + 3840 = 7126. The projector and the beamer are equally large, which makes the
  // tie below.
  const BoardScreen laptop{"eDP-1", 0, 0, 1366, 768}, projector{"HDMI-1", 1366, 0, 1920, 1080},
      display{"DP-1", 3286, 0, 3840, 2160}, beamer{"DP-2", 7126, 0, 1920, 1080};
  struct Case {
    std::vector<BoardScreen> screens;
    // An index into screens, like board; SIZE_MAX stands for a window on none of them.
    size_t window;
    // The name of the screen the view was last moved to, empty if it was not moved.
    std::string movedTo;
    size_t board;
  };
  // A screen the view was moved to comes first, even if the window is on it, provided it is still
  // connected. Otherwise the largest screen without the window is taken, and with a single screen
  // that one. With the window on the 3840 pixel display, the choice falls to the projector, index
  // 1.
  const Case cases[] = {
      {{laptop}, 0, "", 0},
      {{laptop, projector}, 0, "", 1},
      {{laptop, projector}, 1, "", 0},
      {{laptop, projector, display}, 0, "", 2},
      {{laptop, projector, display}, 1, "", 2},
      {{laptop, projector, display}, 2, "", 1},
      {{laptop, projector, beamer}, 0, "", 1},          // the first of equals
      {{laptop, projector}, 0, "eDP-1", 0},             // moved there by the teacher
      {{laptop, projector}, 0, "DP-1", 1},              // a screen since unplugged
      {{laptop, projector, display}, SIZE_MAX, "", 2},  // the window on none of them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screens.size()) + " screens, window on " +
                 std::to_string(c.window) + ", moved to '" + c.movedTo + "'");
    EXPECT_EQ(ChooseBoardScreen(c.screens, c.window, c.movedTo), c.board);
  }
  // The arguments are the number of screens, the current index and whether to go forward. Both
  // directions wrap round: forward from 2 of 3 gives 0, backward from 0 gives 2, and a single
  // screen leads back to itself.
  EXPECT_EQ(NextBoardScreen(3, 2, true), 0u);
  EXPECT_EQ(NextBoardScreen(3, 0, false), 2u);
  EXPECT_EQ(NextBoardScreen(2, 0, true), 1u);
  EXPECT_EQ(NextBoardScreen(1, 0, false), 0u);
}

TEST(BoardScreens, EachKeyOfTheViewDoesOneThing) {
  constexpr uint16_t kEscape = 0x1B, kSpace = 0x20, kLeft = 0x25, kRight = 0x27;
  struct Case {
    uint16_t key;
    unsigned shift;
    BoardCommand command;
  };
  // The modifiers must match exactly. Right with Ctrl but without Shift does nothing, and neither
  // does the space bar with Shift added.
  const Case cases[] = {
      {kSpace, ssNone, BoardCommand::Draw},
      {kEscape, ssNone, BoardCommand::Close},
      {kKeyF11, ssNone, BoardCommand::Close},
      {kLeft, ssCtrl | ssShift, BoardCommand::PreviousScreen},
      {kRight, ssCtrl | ssShift, BoardCommand::NextScreen},
      {kRight, ssCtrl, BoardCommand::None},
      {kRight, ssNone, BoardCommand::None},
      {kSpace, ssShift, BoardCommand::None},
      {'Z', ssCtrl, BoardCommand::None},  // the window's undo
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoardKey(c.key, c.shift), c.command) << c.key << " with " << c.shift;
}
