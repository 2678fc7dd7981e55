/*
 * A controller for a full-screen view, with free functions that pick a screen and translate keys.
 * Toolkit input enters through UserKey and UserCommand and reaches Run inside
 * Application().Deliver, so errors of a draw end in the usual report. While the view shows, a
 * watcher on the table reports cell changes, and showing_ and layOutPending_ decide whether work
 * is still due.
 */
#include "platform/board.h"

#include <cstdint>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/keys.h"
#include "platform/string_grid.h"

size_t ChooseBoardScreen(const std::vector<BoardScreen>& screens, size_t windowScreen,
                         const std::string& movedTo) {
  for (size_t i = 0; i < screens.size(); ++i)
    if (!movedTo.empty() && screens[i].name == movedTo) return i;
  size_t chosen = windowScreen < screens.size() ? windowScreen : 0;
  // Starting below zero lets even a screen without area win over the fallback, and the strict
  // comparison below keeps the first of equals.
  int64_t largest = -1;
  for (size_t i = 0; i < screens.size(); ++i) {
    const int64_t area = int64_t{screens[i].width} * screens[i].height;
    if (i != windowScreen && area > largest) {
      chosen = i;
      largest = area;
    }
  }
  return chosen;
}

size_t NextBoardScreen(size_t count, size_t current, bool forward) {
  if (count == 0) return 0;
  // Adding count before subtracting keeps the unsigned value from wrapping: of three screens, back
  // from 0 gives (0 + 3 - 1) % 3 = 2.
  return forward ? (current + 1) % count : (current + count - 1) % count;
}

BoardCommand BoardKey(uint16_t key, unsigned shift) {
  if (shift == ssNone && key == kKeySpace) return BoardCommand::Draw;
  if (shift == ssNone && (key == kKeyEscape || key == kKeyF11)) return BoardCommand::Close;
  if (shift == (ssCtrl | ssShift) && key == kKeyLeft) return BoardCommand::PreviousScreen;
  if (shift == (ssCtrl | ssShift) && key == kKeyRight) return BoardCommand::NextScreen;
  return BoardCommand::None;
}

std::string BoardCardText(const BoardCard& card) {
  std::string text = card.caption.text + ":";
  for (size_t i = 0; i < card.names.size(); ++i) text += (i ? ", " : " ") + card.names[i].text;
  return text;
}

TBoard::~TBoard() {
  // The watcher set in Open captures this board, so a table that lives on must not keep it.
  if (showing_ && table) table->contentsWatcher = nullptr;
}

TForm* TBoard::Form() const {
  return dynamic_cast<TForm*>(Owner());
}

void TBoard::Open() {
  if (showing_ || !peer_ || !OnLayOut) return;
  const BoardScreens screens = peer_->Screens();
  // The flag, the empty note and the watcher are in place before ShowOn, which already lays the
  // view out.
  showing_ = true;
  note_.clear();
  if (table) table->contentsWatcher = [this] { TableChanged(); };
  peer_->ShowOn(ChooseBoardScreen(screens.screens, screens.window, movedTo_));
}

void TBoard::Close() {
  if (!showing_) return;
  // Clearing layOutPending_ turns a layout that is already posted into a no-op when it arrives in
  // PostedLayOut.
  showing_ = layOutPending_ = false;
  if (table) table->contentsWatcher = nullptr;
  if (peer_) peer_->Hide();
  if (TForm* form = Form()) form->FocusHome();
}

const BoardLayout& TBoard::LayOut(int width, int height, int dpi, const BoardMeasure& measure) {
  if (OnLayOut) layout_ = OnLayOut(width, height, dpi, note_, measure);
  return layout_;
}

bool TBoard::UserKey(uint16_t key, unsigned shift) {
  const BoardCommand command = BoardKey(key, shift);
  if (command == BoardCommand::None) {
    TForm* form = Form();
    return form && form->UserShortCut(key, shift);
  }
  UserCommand(command);
  return true;
}

void TBoard::UserCommand(BoardCommand command) {
  Application().Deliver([this, command] { Run(command); });
}

void TBoard::Run(BoardCommand command) {
  switch (command) {
    case BoardCommand::Draw:
      // Cells changed during OnDraw clear note_ through TableChanged; the returned text is stored
      // after that and so survives.
      note_ = OnDraw ? OnDraw() : std::string();
      if (showing_ && peer_) peer_->LayOut();
      return;
    case BoardCommand::Close:
      return Close();
    case BoardCommand::PreviousScreen:
      return MoveToScreen(false);
    case BoardCommand::NextScreen:
      return MoveToScreen(true);
    case BoardCommand::None:
      return;
  }
}

// A changed cell takes the note away: it spoke of the groups before.
void TBoard::TableChanged() {
  note_.clear();
  // One posted layout serves a whole run of changes: if a draw writes 30 cells, the first posts
  // and the other 29 return here.
  if (layOutPending_ || !peer_) return;
  layOutPending_ = true;
  peer_->PostLayOut();
}

void TBoard::PostedLayOut() {
  if (!layOutPending_) return;
  layOutPending_ = false;
  peer_->LayOut();
}

void TBoard::MoveToScreen(bool forward) {
  if (!showing_ || !peer_) return;
  const BoardScreens screens = peer_->Screens();
  if (screens.board >= screens.screens.size()) return;
  const size_t next = NextBoardScreen(screens.screens.size(), screens.board, forward);
  if (next == screens.board) return;
  // The name is kept rather than the index, since ChooseBoardScreen searches by name and the list
  // may be ordered differently next time.
  movedTo_ = screens.screens[next].name;
  peer_->ShowOn(next);
}
