#include "draw/board_layout.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "draw/result_table.h"
#include "platform/convert.h"

namespace {

constexpr std::string_view kEllipsis = "…";

// What the board shows of a cell: what a view shows of it, and "…" where that cut it.
std::string Shown(const TStringGrid& result, int col, int row) {
  std::string shown(result.DisplayText(col, row));
  if (shown.size() < result.Cell(col, row).size()) shown += kEllipsis;
  return shown;
}

// The longest start of a text that fits into room pixels with "…" after it, cut at a character's
// start; the text itself when it fits.
std::string Fitted(const std::string& text, int64_t room, int size, const BoardMeasure& measure) {
  if (measure(text, size, false) <= room) return text;
  size_t fits = 0, fails = text.size();
  while (fails - fits > 1) {
    size_t middle = (fits + fails) / 2;
    while (middle > fits && ContinuesCharacter(text[middle])) --middle;
    if (middle == fits) break;
    if (measure(text.substr(0, middle) + std::string(kEllipsis), size, false) <= room)
      fits = middle;
    else
      fails = middle;
  }
  return text.substr(0, fits) + std::string(kEllipsis);
}

struct Group {
  std::string caption;
  std::vector<std::string> names;
};

// "Gruppe 1: " shows as "Gruppe 1"; a caption the teacher emptied gives the group's number.
std::string CaptionOf(const std::string& cell, int row) {
  const auto trimmed = [](std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == ':')) text.pop_back();
    return text;
  };
  const std::string caption = trimmed(cell);
  return caption.empty() ? trimmed(GroupCaption(row)) : caption;
}

std::vector<Group> GroupsOf(const TStringGrid& result) {
  std::vector<Group> groups;
  if (result.ColCount() == 0) return groups;
  const bool order = result.RowCount() > 0 && result.Cell(0, 0) == kOrderCaption;
  for (int row = 0; row < result.RowCount(); ++row) {
    Group group{CaptionOf(Shown(result, 0, row), row), {}};
    for (int col = 1; col < result.ColCount(); ++col)
      if (!result.Cell(col, row).empty()) group.names.push_back(Shown(result, col, row));
    if (group.names.empty()) continue;
    if (order && row == 0)
      for (size_t i = 0; i < group.names.size(); ++i)
        group.names[i] = std::to_string(i + 1) + ". " + group.names[i];
    groups.push_back(std::move(group));
  }
  return groups;
}

// Colours that stay apart for colour-blind eyes too (Okabe and Ito), as the system's numbers:
// orange, sky blue, bluish green, yellow, blue, vermilion, reddish purple, grey.
constexpr TColor kBands[] = {0x009FE6, 0xE9B456, 0x739E00, 0x42E4F0,
                             0xB27200, 0x005ED5, 0xA779CC, 0x808080};

int CeilDiv(int a, int b) {
  return (a + b - 1) / b;
}

// The space around the cards, and between them.
int Margin(int width, int height) {
  return std::max(4, std::min(width, height) / 50);
}

// The cards at one name size, or nothing when something does not fit (unless forced: the
// smallest size always gives a layout).
std::optional<BoardLayout> Build(const std::vector<Group>& groups, int width, int height,
                                 const BoardMeasure& measure, int size, bool force) {
  const int captionSize = std::max(1, size * 4 / 5);
  const int nameLine = BoardLineHeight(size), captionLine = BoardLineHeight(captionSize);
  const int pad = std::max(2, size / 3), band = std::max(3, size / 4), columnGap = size;
  const int margin = Margin(width, height);
  // The widest name and the caption of each group at this size. In 64 bits: a card's width adds
  // up the widths of up to 34 names.
  std::vector<int64_t> nameWidths, captionWidths;
  for (const Group& group : groups) {
    int64_t widest = 0;
    for (const std::string& name : group.names)
      widest = std::max<int64_t>(widest, measure(name, size, false));
    nameWidths.push_back(widest);
    captionWidths.push_back(measure(group.caption, captionSize, true));
  }
  const int count = static_cast<int>(groups.size());
  for (int columns = 1; columns <= count; ++columns) {
    const int rows = CeilDiv(count, columns);
    const int cardWidth = (width - 2 * margin - (columns - 1) * margin) / columns;
    const int cardHeight = (height - 2 * margin - (rows - 1) * margin) / rows;
    const int lines = (cardHeight - band - 2 * pad - captionLine) / nameLine;
    if (cardWidth <= 0 || (lines <= 0 && !force)) continue;
    // Each card's names in as few side-by-side columns as its height allows.
    std::vector<int> inner(groups.size());
    bool fits = true;
    for (size_t i = 0; i < groups.size(); ++i) {
      const int names = static_cast<int>(groups[i].names.size());
      inner[i] = CeilDiv(names, std::max(lines, 1));
      const int64_t needed =
          std::max(captionWidths[i], inner[i] * nameWidths[i] + int64_t{inner[i] - 1} * columnGap) +
          2 * pad;
      fits = fits && needed <= cardWidth;
    }
    if (!fits && !(force && columns == count)) continue;

    BoardLayout layout;
    layout.nameSize = size;
    layout.captionSize = captionSize;
    layout.bandHeight = band;
    for (size_t i = 0; i < groups.size(); ++i) {
      const int at = static_cast<int>(i);
      BoardCard card{margin + at % columns * (cardWidth + margin),
                     margin + at / columns * (cardHeight + margin),
                     cardWidth,
                     cardHeight,
                     kBands[i % std::size(kBands)],
                     {groups[i].caption, 0, 0},
                     {}};
      card.caption.x = card.x + pad;
      card.caption.y = card.y + band + pad;
      const int perColumn = CeilDiv(static_cast<int>(groups[i].names.size()), inner[i]);
      // Only a forced layout has names wider than their card: they are cut to its width.
      const int64_t nameWidth = std::min<int64_t>(nameWidths[i], cardWidth - 2 * pad);
      for (size_t n = 0; n < groups[i].names.size(); ++n) {
        const int column = static_cast<int>(n) / perColumn, line = static_cast<int>(n) % perColumn;
        const int64_t x = card.x + pad + column * (nameWidth + columnGap);
        const int64_t room = std::max<int64_t>(card.x + cardWidth - pad - x, 0);
        card.names.push_back({Fitted(groups[i].names[n], room, size, measure), static_cast<int>(x),
                              card.caption.y + captionLine + line * nameLine});
      }
      layout.cards.push_back(std::move(card));
    }
    return layout;
  }
  // A screen too small for any card at all.
  if (force) {
    BoardLayout empty;
    empty.nameSize = size;
    empty.captionSize = captionSize;
    empty.bandHeight = band;
    return empty;
  }
  return std::nullopt;
}

}  // namespace

std::optional<BoardLayout> LayOutBoardAt(const TStringGrid& result, int width, int height,
                                         const BoardMeasure& measure, int nameSize) {
  return Build(GroupsOf(result), width, height, measure, nameSize, false);
}

BoardLayout LayOutBoard(const TStringGrid& result, int width, int height,
                        const BoardMeasure& measure) {
  const std::vector<Group> groups = GroupsOf(result);
  if (groups.empty()) return {};
  // Everything grows with the size: the largest that fits is found by halving.
  int fits = 0, fails = std::max(height, 2);
  while (fails - fits > 1) {
    const int size = (fits + fails) / 2;
    if (Build(groups, width, height, measure, size, false))
      fits = size;
    else
      fails = size;
  }
  return *Build(groups, width, height, measure, std::max(fits, 1), fits == 0);
}

namespace {
// A text's width grows with its font's size: each text is measured once per face, at a large
// size, and scaled to the size asked for, rounded up with room to spare for a toolkit that rounds
// each letter's width. A layout tries twenty sizes; the toolkit measures each name once.
BoardMeasure MeasuredOncePerFace(const BoardMeasure& measure) {
  constexpr int kMeasuredSize = 200;
  auto widths = std::make_shared<std::map<std::pair<std::string, bool>, int64_t>>();
  return [measure, widths](const std::string& text, int size, bool caption) {
    auto [known, added] = widths->try_emplace({text, caption}, 0);
    if (added) known->second = measure(text, kMeasuredSize, caption);
    const int64_t scaled = (known->second * size + kMeasuredSize - 1) / kMeasuredSize;
    return static_cast<int>(scaled + 1 + static_cast<int64_t>(text.size() / 4));
  };
}

// The largest pixel height from most down to least at which a line fits into room; least when
// none does.
int FittingSize(const std::string& text, int64_t room, int most, int least,
                const BoardMeasure& measure) {
  int size = most;
  while (size > least && measure(text, size, false) > room) --size;
  return size;
}
}  // namespace

BoardLayout LayOutBoardView(const TStringGrid& result, int width, int height, int dpi,
                            const std::string& note, const BoardMeasure& toolkitMeasure) {
  const BoardMeasure measure = MeasuredOncePerFace(toolkitMeasure);
  const int margin = Margin(width, height);
  const int buttonHeight = (std::max(dpi, 1) * 120 + 253) / 254;  // 12 mm, rounded up
  const int buttonSize = std::max(1, buttonHeight * 2 / 5);
  const int buttonsTop = std::max(0, height - margin - buttonHeight);
  BoardLayout layout = LayOutBoard(result, width, buttonsTop, measure);
  layout.buttonSize = buttonSize;

  // From the right: "Schließen" in the corner, "Neu auslosen" left of it.
  int left = width - margin;
  const std::pair<const char*, BoardCommand> buttons[] = {{kBoardCloseButton, BoardCommand::Close},
                                                          {kBoardDrawButton, BoardCommand::Draw}};
  for (const auto& [text, command] : buttons) {
    const int64_t textWidth = measure(text, buttonSize, true);
    const int buttonWidth =
        static_cast<int>(std::max<int64_t>(textWidth + buttonHeight, 2 * int64_t{buttonHeight}));
    left -= buttonWidth;
    layout.buttons.insert(layout.buttons.begin(),
                          {text, command, left, buttonsTop, buttonWidth, buttonHeight});
    left -= margin;
  }

  if (!note.empty()) {
    const int64_t room = std::max(left - margin, 1);
    const int size = FittingSize(note, room, buttonSize, std::max(1, buttonSize / 2), measure);
    layout.notes.push_back({Fitted(note, room, size, measure), margin,
                            buttonsTop + (buttonHeight - BoardLineHeight(size)) / 2, size,
                            static_cast<int>(room)});
  }
  if (layout.cards.empty()) {
    const int64_t room = std::max(width - 2 * margin, 1);
    const int size = FittingSize(kBoardEmptyNote, room, buttonHeight, 1, measure);
    const std::string text = Fitted(kBoardEmptyNote, room, size, measure);
    const int64_t textWidth = measure(text, size, false);
    layout.notes.push_back({text, static_cast<int>((width - textWidth) / 2),
                            (buttonsTop - BoardLineHeight(size)) / 2, size,
                            static_cast<int>(textWidth)});
  }
  return layout;
}
