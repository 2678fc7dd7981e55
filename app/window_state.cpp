/*
 * Turns a window snapshot into one text and back. Writing puts the flags, the number and both
 * tables' shapes into a one-row settings grid, then formats that grid and each table as a part
 * with its length in front. Reading first cuts the three parts apart by length alone, then parses
 * the settings, because the two tables are checked against the shapes found there. A mismatch or a
 * standard exception while parsing gives nothing, so the caller gets a whole snapshot or none.
 */
#include "app/window_state.h"

#include <charconv>
#include <exception>

#include "class_list/table_text.h"
#include "platform/string_grid.h"

namespace {

constexpr std::string_view kFirstLine = "Riegenlos-Zustand 1\r\n", kLastLine = "Ende\r\n";

// The length counts bytes, so a part may itself hold line breaks: "1,Anna\r\n" becomes
// "8\r\n1,Anna\r\n".
std::string Part(const std::string& tableText) {
  return std::to_string(tableText.size()) + "\r\n" + tableText;
}

// The cells move into the grid that formats them: a list of a million rows is not copied again.
std::string TableTextOf(TableSnapshot& table) {
  TStringGrid grid("State");
  grid.Assign(table.cols, table.rows, std::move(table.cells));
  return FormatTableText(grid);
}

// The next part of the text, moved past it; nothing when the text does not hold one.
std::optional<std::string_view> NextPart(std::string_view& text) {
  const size_t lineEnd = text.find("\r\n");
  // Twenty digits are enough for the largest 64-bit length, 18446744073709551615.
  if (lineEnd == std::string_view::npos || lineEnd == 0 || lineEnd > 20) return std::nullopt;
  size_t length = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + lineEnd, length);
  // The number must fill its line: "12x" stops early and is refused, as is a length that
  // overflows.
  if (error != std::errc() || end != text.data() + lineEnd) return std::nullopt;
  text.remove_prefix(lineEnd + 2);
  // Without this check substr would quietly return a shorter part from a file cut short.
  if (length > text.size()) return std::nullopt;
  const std::string_view part = text.substr(0, length);
  text.remove_prefix(length);
  return part;
}

// A table of the given shape; nothing when the text holds another.
std::optional<TableSnapshot> TableOf(std::string_view tableText, const int (&place)[4]) {
  const auto [cols, rows, col, row] = place;
  TStringGrid grid("State");
  ParseTableText(grid, tableText, kWindowStateFile);
  // With no rows the column count is not compared; it comes from the settings alone.
  if (rows > 0 && (grid.RowCount() != rows || grid.ColCount() != cols)) return std::nullopt;
  if (rows == 0 && grid.RowCount() != 0) return std::nullopt;
  TableSnapshot table{cols, rows, {}, col, row};
  // Row by row: in a table of 2 columns, cell (1, 3) lands at index 3 * 2 + 1 = 7.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) table.cells.push_back(grid.Cell(c, r));
  return table;
}

bool Flag(const std::string& cell, bool& flag) {
  if (cell != "0" && cell != "1") return false;
  flag = cell == "1";
  return true;
}

// An empty cell, trailing characters or a negative value fail; number may already be overwritten
// then.
bool Number(const std::string& cell, int& number) {
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), number);
  return error == std::errc() && end == cell.data() + cell.size() && number >= 0;
}

}  // namespace

std::string FormatWindowState(WindowSnapshot state) {
  std::vector<std::string> cells = {state.resultShown ? "1" : "0", state.outputsEnabled ? "1" : "0",
                                    state.timerEnabled ? "1" : "0", state.groupCount ? "1" : "0",
                                    state.number};
  // Columns 5 to 8 describe the class list and 9 to 12 the result, in the order TableOf unpacks
  // them.
  for (const TableSnapshot* table : {&*state.classList, &*state.result})
    for (int number : {table->cols, table->rows, table->col, table->row})
      cells.push_back(std::to_string(number));
  TStringGrid settings("State");
  settings.Assign(static_cast<int>(cells.size()), 1, cells);
  return std::string(kFirstLine) + Part(FormatTableText(settings)) +
         Part(TableTextOf(*state.classList)) + Part(TableTextOf(*state.result)) +
         std::string(kLastLine);
}

std::optional<WindowSnapshot> ParseWindowState(std::string_view text) {
  if (text.substr(0, kFirstLine.size()) != kFirstLine) return std::nullopt;
  text.remove_prefix(kFirstLine.size());
  // The declarators run left to right, each call moving text on to the next part.
  const auto settingsText = NextPart(text), classListText = NextPart(text),
             resultText = NextPart(text);
  if (!settingsText || !classListText || !resultText || text != kLastLine) return std::nullopt;
  try {
    TStringGrid settings("State");
    ParseTableText(settings, *settingsText, kWindowStateFile);
    // Five single values and two shapes of four numbers make 13.
    if (settings.RowCount() != 1 || settings.ColCount() != 13) return std::nullopt;
    WindowSnapshot state;
    if (!Flag(settings.Cell(0, 0), state.resultShown) ||
        !Flag(settings.Cell(1, 0), state.outputsEnabled) ||
        !Flag(settings.Cell(2, 0), state.timerEnabled) ||
        !Flag(settings.Cell(3, 0), state.groupCount))
      return std::nullopt;
    state.number = settings.Cell(4, 0);
    int classList[4] = {}, result[4] = {};
    for (int i = 0; i < 4; ++i)
      if (!Number(settings.Cell(5 + i, 0), classList[i]) ||
          !Number(settings.Cell(9 + i, 0), result[i]))
        return std::nullopt;
    state.classList = TableOf(*classListText, classList);
    state.result = TableOf(*resultText, result);
    if (!state.classList || !state.result) return std::nullopt;
    return state;
  } catch (const std::exception&) {  // a part beyond the table limits, or out of memory
    return std::nullopt;
  }
}
