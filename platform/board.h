#pragma once
// The Tafelansicht's data, for every front end to paint: the groups of a result as cards that
// fill a screen, for a class to read from the back row. The layout is plain data: the cards with
// their places, the captions and the names with theirs, and the one font size that shows every
// name whole and is the largest that does. A window offers it through TForm::OnBoardLayout.
#include <cstddef>
#include <cstdint>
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

// A button for touch and pen, its text in bold.
struct BoardButton {
  std::string text;
  int x, y, width, height;
};

// A line of light text on the dark ground, at a font's pixel height.
struct BoardNote {
  std::string text;
  int x, y, size;
  int width;  // the room it has: a note beside the buttons ends before them
};

struct BoardLayout {
  int nameSize = 0, captionSize = 0;  // the fonts' pixel heights
  int bandHeight = 0;
  std::vector<BoardCard> cards;      // empty when no group holds a name
  int buttonSize = 0;                // the buttons' font, a pixel height
  std::vector<BoardButton> buttons;  // "Neu auslosen", then "Schließen"
  std::vector<BoardNote> notes;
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
// The buttons in its corner, for a teacher at an interactive display: as Space, as Esc.
constexpr char kBoardDrawButton[] = "Neu auslosen", kBoardCloseButton[] = "Schließen";
// Its one line before any draw.
constexpr char kBoardEmptyNote[] =
    "Noch keine Gruppen – Leertaste oder »Neu auslosen« lost sie aus.";

// A screen as the toolkit reports it: a name that stays while it is connected, and its area on
// the desktop.
struct BoardScreen {
  std::string name;
  int x, y, width, height;
};
// The screen the Tafelansicht opens on. The one the teacher last moved it to (by name) while it
// is there; else, with two or more, the largest one that does not hold the main window (the
// first of equals): the class sees the projector while the window stays usable on the laptop.
// windowScreen may be out of range (the window on no screen): then the largest of all.
size_t ChooseBoardScreen(const std::vector<BoardScreen>& screens, size_t windowScreen,
                         const std::string& movedTo);
// Strg+Umschalt+←/→: the previous or the next screen, round the list.
size_t NextBoardScreen(size_t count, size_t current, bool forward);

// What a key does on the Tafelansicht: Space draws anew and Esc or F11 close it (as its two
// buttons do), Strg+Umschalt+←/→ move it to the previous or the next screen. Other keys go to the
// window's chords (Strg+Z, Strg+Y), key being a Windows virtual-key code and shift the modifiers.
enum class BoardCommand { None, Draw, Close, PreviousScreen, NextScreen };
BoardCommand BoardKey(uint16_t key, unsigned shift);
