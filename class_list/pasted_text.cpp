#include "class_list/pasted_text.h"

#include <algorithm>
#include <cstdint>

#include "class_list/class_list.h"

namespace {

// Whether the text is well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const size_t length = byte < 0x80                   ? 1
                          : byte >= 0xC2 && byte < 0xE0 ? 2
                          : byte >= 0xE0 && byte < 0xF0 ? 3
                          : byte >= 0xF0 && byte < 0xF5 ? 4
                                                        : 0;
    if (length == 0 || at + length > text.size()) return false;
    uint32_t code = length == 1 ? byte : byte & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
      return false;
    at += length;
  }
  return true;
}

void AppendUtf8(std::string& to, uint32_t code) {
  if (code < 0x80) {
    to += static_cast<char>(code);
  } else if (code < 0x800) {
    to += static_cast<char>(0xC0 | code >> 6);
    to += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    to += static_cast<char>(0xE0 | code >> 12);
    to += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    to += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Windows-1252 differs from Latin-1 in 0x80 to 0x9F; its five unused bytes stay as Latin-1 has
// them.
std::string FromWindows1252(std::string_view text) {
  static constexpr uint16_t kHigh[32] = {
      0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  std::string utf8;
  utf8.reserve(text.size() * 2);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    AppendUtf8(utf8, byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte);
  }
  return utf8;
}

// The character that separates a line's cells, or none: a tab outside quotes wins (a
// spreadsheet's cells), then ";" (a German CSV file), then ",".
char Separator(std::string_view text) {
  bool quoted = false, semicolon = false, comma = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (c == '\t') return '\t';
      semicolon = semicolon || c == ';';
      comma = comma || c == ',';
    }
  }
  return semicolon ? ';' : comma ? ',' : '\0';
}

using Row = std::vector<std::string>;

// Calls row(cells) for each line, its cells as they stand: quotes taken off (a doubled one kept
// once), a line break inside quotes a blank (CR LF one). Lines end at CR LF, a lone CR or a lone
// LF. The cells are valid during the call.
template <class RowHandler>
void ForEachRow(std::string_view text, char separator, RowHandler&& row) {
  enum class State { kCellStart, kBare, kQuoted, kQuoteInQuoted };
  Row cells;
  std::string cell;
  State state = State::kCellStart;
  const auto endCell = [&] {
    cells.push_back(cell);
    cell.clear();
    state = State::kCellStart;
  };
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    const bool lineBreak = c == '\r' || c == '\n';
    const bool crlf = c == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
    if (state == State::kQuoted) {
      if (c == '"') {
        state = State::kQuoteInQuoted;
      } else {
        cell += lineBreak ? ' ' : c;
        if (crlf) ++at;
      }
      continue;
    }
    if (state == State::kQuoteInQuoted && c == '"') {
      cell += '"';
      state = State::kQuoted;
    } else if (separator != '\0' && c == separator) {
      endCell();
    } else if (lineBreak) {
      endCell();
      row(cells);
      cells.clear();
      if (crlf) ++at;
    } else if (state == State::kCellStart && c == '"') {
      state = State::kQuoted;
    } else {
      cell += c;  // also a quote inside a bare cell, or after a closing one
      state = State::kBare;
    }
  }
  endCell();
  row(cells);
}

// A cell's text: control characters are blanks, and blanks at either end go.
std::string Trimmed(std::string cell) {
  std::replace_if(
      cell.begin(), cell.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
  const size_t first = cell.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return cell.substr(first, cell.find_last_not_of(' ') - first + 1);
}

// "1" to "34" (a row of the class list) for a cell that is such a whole number (leading zeros
// allowed), else empty.
std::string ClassNumber(const std::string& cell) {
  if (cell.empty() || cell.size() > 3 ||
      !std::all_of(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {};
  const int number = std::stoi(cell);
  return number >= 1 && number <= kClassListRows ? std::to_string(number) : std::string();
}

std::string Joined(Row::const_iterator from, Row::const_iterator to) {
  std::string joined;
  for (auto cell = from; cell != to; ++cell) joined += (joined.empty() ? "" : " ") + *cell;
  return joined;
}

}  // namespace

std::vector<PastedLearner> LearnersFromText(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string decoded;
  if (!IsUtf8(text)) text = decoded = FromWindows1252(text);
  std::vector<PastedLearner> learners;
  Row cells;
  ForEachRow(text, Separator(text), [&](Row& row) {
    cells.clear();
    for (std::string& cell : row)
      if (std::string trimmed = Trimmed(std::move(cell)); !trimmed.empty())
        cells.push_back(std::move(trimmed));
    if (cells.empty()) return;
    std::string number = cells.size() > 1 ? ClassNumber(cells.front()) : std::string();
    const auto nameFrom = number.empty() ? cells.begin() : cells.begin() + 1;
    learners.push_back({std::move(number), Joined(nameFrom, cells.end())});
  });
  return learners;
}
