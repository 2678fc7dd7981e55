// The Tafelansicht's layout: every name whole inside its card, no card over another, and the
// largest name size that does so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/board_layout.h"

namespace {
// A font whose letters are six tenths of its height wide, bold seven tenths.
int Measure(const std::string& text, int size, bool caption) {
  return static_cast<int>(text.size()) * size * (caption ? 7 : 6) / 10;
}

// A result table as the draw leaves it: 17 rows, 35 columns, a group per row.
void Fill(TStringGrid& result, const std::vector<std::vector<std::string>>& groups) {
  result.SetColCount(35);
  result.SetRowCount(17);
  for (int row = 0; row < 17; ++row)
    result.SetCell(0, row, "Gruppe " + std::to_string(row + 1) + ": ");
  for (size_t row = 0; row < groups.size(); ++row)
    for (size_t col = 0; col < groups[row].size(); ++col)
      result.SetCell(static_cast<int>(col) + 1, static_cast<int>(row), groups[row][col]);
}

// A class of count learners in groups of size (the last ones shorter).
std::vector<std::vector<std::string>> Class(int count, int size, const std::string& longName = "") {
  std::vector<std::vector<std::string>> groups;
  for (int i = 0; i < count; ++i) {
    if (i % size == 0) groups.emplace_back();
    groups.back().push_back(i == 0 && !longName.empty() ? longName
                                                        : "Lernende " + std::to_string(i + 1));
  }
  return groups;
}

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
  const Case cases[] = {
      {"2 groups", Class(34, 17)},
      {"9 groups of 4", Class(34, 4)},
      {"17 groups of 2", Class(34, 2)},
      {"a name of 40 characters", Class(12, 3, std::string(40, 'W'))},
  };
  for (const Screen screen : {Screen{1024, 768}, Screen{1920, 1080}, Screen{3840, 2160}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(screen.width));
      TStringGrid result("StringGrid2");
      Fill(result, c.groups);
      const BoardLayout layout = LayOutBoard(result, screen.width, screen.height, Measure);
      ASSERT_EQ(layout.cards.size(), c.groups.size());
      for (size_t g = 0; g < c.groups.size(); ++g) {
        const BoardCard& card = layout.cards[g];
        EXPECT_EQ(card.caption.text, "Gruppe " + std::to_string(g + 1));
        EXPECT_GE(card.x, 0);
        EXPECT_GE(card.y, 0);
        EXPECT_LE(card.x + card.width, screen.width);
        EXPECT_LE(card.y + card.height, screen.height);
        for (size_t other = 0; other < g; ++other)
          EXPECT_FALSE(Overlap(card, layout.cards[other])) << g << " over " << other;
        ASSERT_EQ(card.names.size(), c.groups[g].size());
        for (size_t n = 0; n < card.names.size(); ++n) {
          const BoardText& name = card.names[n];
          EXPECT_EQ(name.text, c.groups[g][n]) << "whole";
          EXPECT_GE(name.x, card.x);
          EXPECT_LE(name.x + Measure(name.text, layout.nameSize, false), card.x + card.width);
          EXPECT_GE(name.y, card.caption.y + BoardLineHeight(layout.captionSize));
          EXPECT_LE(name.y + BoardLineHeight(layout.nameSize), card.y + card.height);
        }
        EXPECT_LE(card.caption.x + Measure(card.caption.text, layout.captionSize, true),
                  card.x + card.width);
      }
      EXPECT_LT(layout.captionSize, layout.nameSize) << "captions a little smaller";
      EXPECT_TRUE(LayOutBoardAt(result, screen.width, screen.height, Measure, layout.nameSize));
      EXPECT_FALSE(LayOutBoardAt(result, screen.width, screen.height, Measure, layout.nameSize + 1))
          << "the largest size that fits: " << layout.nameSize;
    }
  }
}

TEST(BoardLayout, TheOrderIsOneNumberedListAndEmptyGroupsAreLeftOut) {
  TStringGrid order("StringGrid2");
  Fill(order, {Class(34, 34)[0]});
  order.SetCell(0, 0, "Reihenfolge:");
  const BoardLayout list = LayOutBoard(order, 1920, 1080, Measure);
  ASSERT_EQ(list.cards.size(), 1u);
  EXPECT_EQ(list.cards[0].caption.text, "Reihenfolge");
  ASSERT_EQ(list.cards[0].names.size(), 34u);
  EXPECT_EQ(list.cards[0].names[0].text, "1. Lernende 1");
  EXPECT_EQ(list.cards[0].names[33].text, "34. Lernende 34");
  EXPECT_FALSE(LayOutBoardAt(order, 1920, 1080, Measure, list.nameSize + 1));

  // Group 2 emptied by hand, group 3 renamed: the cards keep the table's captions.
  TStringGrid groups("StringGrid2");
  Fill(groups, Class(9, 3));
  for (int col = 1; col <= 3; ++col) groups.SetCell(col, 1, "");
  groups.SetCell(0, 2, "Tisch am Fenster: ");
  const BoardLayout cards = LayOutBoard(groups, 1024, 768, Measure);
  ASSERT_EQ(cards.cards.size(), 2u);
  EXPECT_EQ(cards.cards[0].caption.text, "Gruppe 1");
  EXPECT_EQ(cards.cards[1].caption.text, "Tisch am Fenster");
  EXPECT_NE(cards.cards[0].band, cards.cards[1].band) << "each card its own colour";

  TStringGrid empty("StringGrid2");
  Fill(empty, {});
  EXPECT_TRUE(LayOutBoard(empty, 1920, 1080, Measure).cards.empty()) << "no names, no cards";
}

// Names far longer than any screen (34 of them overflowed the widths' 32-bit sum): the board shows
// what a table cell shows of them (256 bytes) and "…", each name ending inside its card.
TEST(BoardLayout, AnOverlongNameIsCutWithAnEllipsis) {
  for (const int names : {1, 34}) {
    SCOPED_TRACE(std::to_string(names) + " long names");
    TStringGrid result("StringGrid2");
    Fill(result, {std::vector<std::string>(names, std::string(300'000, 'W'))});
    const BoardLayout layout = LayOutBoard(result, 1920, 1080, Measure);
    ASSERT_EQ(layout.cards.size(), 1u);
    const BoardCard& card = layout.cards[0];
    ASSERT_EQ(card.names.size(), static_cast<size_t>(names));
    EXPECT_GT(layout.nameSize, 0);
    for (const BoardText& name : card.names) {
      EXPECT_LE(name.text.size(), 256 + std::string("…").size());
      EXPECT_EQ(name.text.substr(name.text.size() - 3), "…");
      EXPECT_GE(name.x, card.x);
      EXPECT_LE(int64_t{name.x} + Measure(name.text, layout.nameSize, false), card.x + card.width);
    }
  }
  // A screen too small for a whole name at the smallest size: cut to the card.
  TStringGrid result("StringGrid2");
  Fill(result, {{std::string(200, 'M')}});
  const BoardLayout tiny = LayOutBoard(result, 60, 60, Measure);
  ASSERT_EQ(tiny.cards.size(), 1u);
  const BoardText& name = tiny.cards[0].names.at(0);
  EXPECT_EQ(name.text.substr(name.text.size() - 3), "…");
  EXPECT_LE(name.x + Measure(name.text, tiny.nameSize, false),
            tiny.cards[0].x + tiny.cards[0].width);
}
