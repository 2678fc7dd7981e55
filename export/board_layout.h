#pragma once
// The Tafelansicht: the groups of the result table as cards that fill a screen, for a class to
// read from the back row. The layout is plain data, the same for every front end: the cards with
// their places, the captions and the names with theirs, and the one font size that shows every
// name whole and is the largest that does.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/components.h"
#include "platform/string_grid.h"

struct BoardText {
  std::string text;
  int x, y;  // the top left corner of the line
};

struct BoardCard {
  int x, y, width, height;
  TColor band;  // the colour of the band across the card's top
  BoardText caption;
  std::vector<BoardText> names;
};

struct BoardLayout {
  int nameSize = 0, captionSize = 0;  // the fonts' pixel heights
  int bandHeight = 0;
  std::vector<BoardCard> cards;  // empty when no group holds a name
};

// The width in pixels of a text in the board's font at a pixel height; captions are bold.
using BoardMeasure = std::function<int(const std::string& text, int pixelSize, bool caption)>;

// The groups of the result table (row after row; a group's names are its filled cells from
// column 1 on; its caption is column 0 without the trailing ": "), as cards on a screen of the
// given size. Groups without a name are left out. After "Reihenfolge auslosen" (row 0 captioned
// "Reihenfolge:") the one group is the order, its names numbered "1. ", "2. ", …
BoardLayout LayOutBoard(const TStringGrid& result, int width, int height,
                        const BoardMeasure& measure);
// The layout at one name size; nothing when a name or a card does not fit at that size.
std::optional<BoardLayout> LayOutBoardAt(const TStringGrid& result, int width, int height,
                                         const BoardMeasure& measure, int nameSize);

// The height of a line of text at a font's pixel height: the font and the space between lines.
int BoardLineHeight(int pixelSize);
