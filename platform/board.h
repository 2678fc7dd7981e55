#pragma once
// The Tafelansicht's data, for every front end to paint: the groups of a result as cards that
// fill a screen, for a class to read from the back row. The layout is plain data: the cards with
// their places, the captions and the names with theirs, and the one font size that shows every
// name whole and is the largest that does. A window offers it through TForm::OnBoardLayout.
#include <functional>
#include <string>
#include <vector>

#include "platform/components.h"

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

// The height of a line of text at a font's pixel height: the font and the space between lines.
constexpr int BoardLineHeight(int pixelSize) {
  return (pixelSize * 5 + 3) / 4;
}

// Dark text on light cards on a dark ground: the cards stand out on a projector.
constexpr TColor kBoardBackground = 0x2B2B2B, kBoardCard = 0xF5FAFA, kBoardText = 0x1A1A1A;

// The entry that opens it in the context menu of the table it shows.
constexpr char kBoardMenuEntry[] = "Tafelansicht (F11)";
