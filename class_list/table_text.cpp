#include "class_list/table_text.h"

#include <algorithm>
#include <array>
#include <functional>

#include "platform/errors.h"
#include "platform/system.h"

namespace {

bool IsBlankOrControl(unsigned char byte) {
  return byte <= 32;
}

// The bytes that make a field quoted: a double quote, a comma, a blank or a control byte.
constexpr std::array<bool, 256> kNeedsQuotes = [] {
  std::array<bool, 256> table{};
  for (int byte = 0; byte <= 32; ++byte) table[byte] = true;
  table['"'] = table[','] = true;
  return table;
}();

void AppendField(std::string& text, const std::string& field) {
  const bool quoted = std::any_of(field.begin(), field.end(),
                                  [](unsigned char byte) { return kNeedsQuotes[byte]; });
  if (!quoted) {
    text += field;
    return;
  }
  text += '"';
  for (size_t start = 0;;) {  // every double quote written twice
    const size_t quote = field.find('"', start);
    text.append(field, start, quote == std::string::npos ? std::string::npos : quote + 1 - start);
    if (quote == std::string::npos) break;
    text += '"';
    start = quote + 1;
  }
  text += '"';
}

// Control bytes that end a bare field: all below 32 but NUL, tab, LF and CR.
bool EndsBareField(unsigned char byte) {
  return byte != 0 && byte != 9 && byte != 10 && byte != 13 && byte < 32;
}

// Formats the table into pieces of about a megabyte, each handed to the sink as it fills: a save
// never holds the whole text.
void FormatInPieces(const TStringGrid& grid, const std::function<void(std::string_view)>& sink) {
  if (grid.RowCount() == 0 || grid.ColCount() == 0) return;
  constexpr size_t kPiece = 1 << 20;
  std::string text;
  for (int row = 0; row < grid.RowCount(); ++row) {
    if (grid.ColCount() == 1 && grid.Cell(0, row).empty()) {
      text += "\"\"";  // a lone empty cell still makes a line that reads back
    } else {
      for (int col = 0; col < grid.ColCount(); ++col) {
        if (col > 0) text += ',';
        AppendField(text, grid.Cell(col, row));
      }
    }
    text += "\r\n";
    if (text.size() >= kPiece) {
      sink(text);
      text.clear();
    }
  }
  if (!text.empty()) sink(text);
}
}  // namespace

std::string FormatTableText(const TStringGrid& grid) {
  std::string text;
  FormatInPieces(grid, [&](std::string_view piece) { text += piece; });
  return text;
}

void SaveTableText(const TStringGrid& grid, const std::string& path) {
  FileReplacement file(path);
  FormatInPieces(grid, [&file](std::string_view piece) { file.Write(piece); });
  file.Commit();
}

void LoadTableText(TStringGrid& grid, const std::string& path) {
  ParseTableText(grid, ReadRegularFile(path, kMaxTableTextBytes), path);
}

namespace {

bool IsLineBreak(char byte) {
  return byte == '\r' || byte == '\n';
}

// Where the line from start ends: at the first CR or LF that no quoted field holds. A quoted
// field spans line breaks as the writer writes them: up to a closing quote that a comma, a line
// break or the end follows. Without such a quote the field ends with its line, as in any file
// of another writer that has a stray quote. Fields start where the field reader starts them.
const char* LineEnd(const char* start, const char* end) {
  const auto nextBreak = [end](const char* from) { return std::find_if(from, end, IsLineBreak); };
  const char* lineBreak = nextBreak(start);  // found once, and again only past a spanning field
  const char* pos = start;
  while (pos < lineBreak) {
    if (*pos == '"') {
      const char* close = pos + 1;  // the first quote that is not doubled
      while ((close = std::find(close, end, '"')) != end && close + 1 < end && close[1] == '"')
        close += 2;
      if (close == end) return lineBreak;
      const char* after = close + 1;
      if (close > lineBreak) {
        if (after != end && *after != ',' && !IsLineBreak(*after)) return lineBreak;
        lineBreak = nextBreak(after);
      }
      pos = after;
    } else {
      while (pos < lineBreak && *pos != ',' && !EndsBareField(static_cast<unsigned char>(*pos)))
        ++pos;
    }
    while (pos < lineBreak && IsBlankOrControl(static_cast<unsigned char>(*pos))) ++pos;
    if (pos < lineBreak && *pos == ',') ++pos;
  }
  return lineBreak;
}

// Calls line(text) for every line that is not blank. Lines end at CR LF, a lone CR or a lone LF
// outside quotes; a line of bytes from 0 to 32 only is blank, wherever it stands.
template <class Line>
void ForEachLine(std::string_view text, Line&& line) {
  const char* const end = text.data() + text.size();
  for (const char* start = text.data(); start < end;) {
    const char* const stop = LineEnd(start, end);
    if (!std::all_of(start, stop,
                     [](char byte) { return IsBlankOrControl(static_cast<unsigned char>(byte)); }))
      line(std::string_view(start, static_cast<size_t>(stop - start)));
    start = stop + (stop + 1 < end && stop[0] == '\r' && stop[1] == '\n' ? 2 : 1);
  }
}

// Calls field(text) for every field of the line, in order. The text is valid during the call.
template <class Field>
void ForEachField(std::string_view line, Field&& field) {
  const size_t n = line.size();
  std::string unquoted;  // a quoted field with doubled quotes in it
  bool first = true;
  for (size_t pos = 0; pos < n; first = false) {
    if (!first && line[pos] == ',') ++pos;
    if (pos >= n) {
      field(std::string_view());  // a comma at the end gives a last, empty field
    } else if (line[pos] == '"') {
      // Runs to the next double quote that is not doubled; a pair stands for one.
      const size_t start = ++pos;
      bool doubled = false;
      while ((pos = line.find('"', pos)) != std::string_view::npos && pos + 1 < n &&
             line[pos + 1] == '"') {
        doubled = true;
        pos += 2;
      }
      const size_t close = pos == std::string_view::npos ? n : pos;
      if (doubled) {
        unquoted.clear();
        for (size_t i = start; i < close; ++i) {
          unquoted += line[i];
          if (line[i] == '"') ++i;
        }
        field(std::string_view(unquoted));
      } else {
        field(line.substr(start, close - start));
      }
      pos = close == n ? n : close + 1;
    } else {
      const size_t start = pos;
      while (pos < n && line[pos] != ',' && !EndsBareField(static_cast<unsigned char>(line[pos])))
        ++pos;
      field(line.substr(start, pos - start));
    }
    while (pos < n && IsBlankOrControl(static_cast<unsigned char>(line[pos]))) ++pos;
  }
}

}  // namespace

void ParseTableText(TStringGrid& grid, std::string_view text, const std::string& source) {
  // A first pass counts the lines, so that the cells are allocated once and exactly.
  uint64_t rows = 0, cols = 0;
  ForEachLine(text, [&](std::string_view line) {
    if (rows++ == 0) ForEachField(line, [&](std::string_view) { ++cols; });
  });
  if (rows == 0) return;
  if (cols * rows > kMaxTableCells)
    throw ETableTooLarge(source, std::to_string(kMaxTableCells) + " cells");
  // The new cells are complete before the table takes them: a failure leaves it as it was.
  std::vector<std::string> cells(cols * rows);
  auto rowStart = cells.begin();
  ForEachLine(text, [&](std::string_view line) {
    uint64_t col = 0;
    ForEachField(line, [&](std::string_view field) {
      if (col < cols) rowStart[static_cast<std::ptrdiff_t>(col)].assign(field);
      ++col;  // extra fields are dropped, missing ones stay empty
    });
    rowStart += static_cast<std::ptrdiff_t>(cols);
  });
  grid.Assign(static_cast<int>(cols), static_cast<int>(rows), std::move(cells));
}

std::vector<std::string> SplitTableLine(std::string_view line) {
  std::vector<std::string> fields;
  ForEachField(line, [&](std::string_view field) { fields.emplace_back(field); });
  return fields;
}
