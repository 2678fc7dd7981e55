#include "platform/board.h"

#include <cstdint>

#include "platform/keys.h"

size_t ChooseBoardScreen(const std::vector<BoardScreen>& screens, size_t windowScreen,
                         const std::string& movedTo) {
  for (size_t i = 0; i < screens.size(); ++i)
    if (!movedTo.empty() && screens[i].name == movedTo) return i;
  size_t chosen = windowScreen < screens.size() ? windowScreen : 0;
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
  return forward ? (current + 1) % count : (current + count - 1) % count;
}

BoardCommand BoardKey(uint16_t key, unsigned shift) {
  if (shift == ssNone && key == kKeySpace) return BoardCommand::Draw;
  if (shift == ssNone && (key == kKeyEscape || key == kKeyF11)) return BoardCommand::Close;
  if (shift == (ssCtrl | ssShift) && key == kKeyLeft) return BoardCommand::PreviousScreen;
  if (shift == (ssCtrl | ssShift) && key == kKeyRight) return BoardCommand::NextScreen;
  return BoardCommand::None;
}
