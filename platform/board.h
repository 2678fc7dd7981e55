#pragma once
// The Tafelansicht's data, for every front end to paint: the groups of a result as cards that
// fill a screen, for a class to read from the back row. The layout is plain data: the cards with
// their places, the captions and the names with theirs, and the one font size that shows every
// name whole and is the largest that does. A window shows it through a TBoard, its controller.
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

// What a key or a button does on the Tafelansicht: draw anew, close it, move it to the previous or
// the next screen.
enum class BoardCommand { None, Draw, Close, PreviousScreen, NextScreen };

// A button for touch and pen, its text in bold.
struct BoardButton {
  std::string text;
  BoardCommand command;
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
BoardCommand BoardKey(uint16_t key, unsigned shift);

// What a screen reader reads of a card: "Gruppe 1: Anna, Ben".
std::string BoardCardText(const BoardCard& card);

// The screens as the toolkit reports them, the one that holds the window and the one the board
// is on (out of range: none).
struct BoardScreens {
  std::vector<BoardScreen> screens;
  size_t window = 0, board = 0;
};

// What a toolkit provides for a TBoard: a window over a whole screen that paints the layout the
// board hands it, reports its keys, its buttons and its size, and shows nothing else.
class BoardPeer {
 public:
  virtual ~BoardPeer() = default;
  virtual BoardScreens Screens() = 0;
  // Covers that screen whole (out of range: the window's), shown or moved there, laid out anew.
  virtual void ShowOn(size_t screen) = 0;
  virtual void Hide() = 0;
  // Lays the view out now (TBoard::LayOut for its size and DPI) and paints it.
  virtual void LayOut() = 0;
  // Calls TBoard::PostedLayOut from the event loop, once what runs now has ended.
  virtual void PostLayOut() = 0;
};

class TForm;
class TStringGrid;

// The Tafelansicht's controller, a component of the window it belongs to: at most one view, on
// the screen ChooseBoardScreen picks; its key table; the note that says why a draw could not run;
// and the view following its table while it shows, laid out once for the many cells of a draw.
class TBoard : public TComponent {
 public:
  using TComponent::TComponent;
  ~TBoard() override;
  TStringGrid* table = nullptr;  // the table it follows while it shows
  // The layout for a screen of a size and DPI with the note on it.
  std::function<BoardLayout(int width, int height, int dpi, const std::string& note,
                            const BoardMeasure& measure)>
      OnLayOut;
  // A draw anew (Space, "Neu auslosen"), which returns what the note should say: empty after a
  // draw, else in German why none could run.
  std::function<std::string()> OnDraw;

  bool Showing() const { return showing_; }
  // Shows the view where it has a layout and shows none yet.
  void Open();
  // Hides the view; the window's focus goes home (TForm::FocusHome).
  void Close();
  // The layout for the view's size and DPI, kept for painting (Layout).
  const BoardLayout& LayOut(int width, int height, int dpi, const BoardMeasure& measure);
  const BoardLayout& Layout() const { return layout_; }
  void SetPeer(BoardPeer* peer) { peer_ = peer; }

  // User input from the toolkit: a key (the board's, else the window's chords; returns whether
  // it was one of either), a button's command, the layout posted after the table changed.
  bool UserKey(uint16_t key, unsigned shift);
  void UserCommand(BoardCommand command);
  void PostedLayOut();

 private:
  void Run(BoardCommand command);
  void TableChanged();
  void MoveToScreen(bool forward);
  TForm* Form() const;

  BoardPeer* peer_ = nullptr;
  bool showing_ = false, layOutPending_ = false;
  std::string note_;
  std::string movedTo_;  // the screen the teacher last moved it to, by name: it opens there again
  BoardLayout layout_;
};
