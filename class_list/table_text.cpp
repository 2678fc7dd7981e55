#include "class_list/table_text.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/errors.h"

namespace {

bool IsBlankOrControl(unsigned char byte) {
  return byte <= 32;
}

bool NeedsQuotes(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char byte) {
    return byte == '"' || byte == ',' || IsBlankOrControl(byte);
  });
}

std::string QuoteField(const std::string& text) {
  if (!NeedsQuotes(text)) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// Control bytes that end a bare field: all below 32 but NUL, tab, LF and CR.
bool EndsBareField(unsigned char byte) {
  return byte != 0 && byte != 9 && byte != 10 && byte != 13 && byte < 32;
}

// The system's error for a failed stream operation; streams do not always leave one behind.
EOSError StreamError() {
  return EOSError(errno != 0 ? errno : EIO);
}

}  // namespace

std::string FormatTableText(const TStringGrid& grid) {
  std::string text;
  if (grid.RowCount() == 0 || grid.ColCount() == 0) return text;
  for (int row = 0; row < grid.RowCount(); ++row) {
    if (grid.ColCount() == 1 && grid.Cell(0, row).empty()) {
      text += "\"\"";  // a lone empty cell still makes a line that reads back
    } else {
      for (int col = 0; col < grid.ColCount(); ++col) {
        if (col > 0) text += ',';
        text += QuoteField(grid.Cell(col, row));
      }
    }
    text += "\r\n";
  }
  return text;
}

void SaveTableText(const TStringGrid& grid, const std::string& path) {
  namespace fs = std::filesystem;
  const std::string text = FormatTableText(grid);

  // An existing file must be one we may write: a folder or a read-only file is refused.
  std::error_code error;
  const fs::file_status old = fs::status(path, error);
  const bool replacing = fs::exists(old);
  if (replacing && !std::ofstream(path, std::ios::binary | std::ios::app))
    throw EFCreateError(path);

  // Write a new file beside the old one and put it in the old one's place only when complete,
  // so that a failed write loses nothing.
  const std::string temporary = path + ".~riegenlos";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) throw EFCreateError(path);
  try {
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) throw StreamError();
    if (replacing) fs::permissions(temporary, old.permissions(), error);
    fs::rename(temporary, path, error);
    if (error) throw EOSError(error.value());
  } catch (...) {
    fs::remove(temporary, error);
    throw;
  }
}

void LoadTableText(TStringGrid& grid, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path)) throw EFOpenError(path);
  errno = 0;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw StreamError();

  // Lines end at CR LF, a lone CR or a lone LF; blank lines are dropped wherever they are.
  std::vector<std::string_view> lines;
  const std::string_view all(bytes);
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = all.substr(start, end - start);
    if (!std::all_of(line.begin(), line.end(), IsBlankOrControl)) lines.push_back(line);
    start = end + (all.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  if (lines.empty()) return;

  std::vector<std::vector<std::string>> rows;
  rows.reserve(lines.size());
  for (std::string_view line : lines) rows.push_back(SplitTableLine(line));
  const int cols = static_cast<int>(rows.front().size());
  grid.Assign(cols, std::move(rows));
}

std::vector<std::string> SplitTableLine(std::string_view line) {
  std::vector<std::string> fields;
  const size_t n = line.size();
  size_t pos = 0;
  while (pos < n) {
    if (!fields.empty() && line[pos] == ',') ++pos;
    if (pos >= n) {
      fields.emplace_back();  // a comma at the end gives a last, empty field
    } else if (line[pos] == '"') {
      std::string text;
      for (++pos; pos < n; ++pos) {
        if (line[pos] != '"') {
          text += line[pos];
        } else if (pos + 1 < n && line[pos + 1] == '"') {
          text += '"';
          ++pos;
        } else {
          ++pos;
          break;
        }
      }
      fields.push_back(std::move(text));
    } else {
      const size_t start = pos;
      while (pos < n && line[pos] != ',' && !EndsBareField(line[pos])) ++pos;
      fields.emplace_back(line.substr(start, pos - start));
    }
    while (pos < n && IsBlankOrControl(line[pos])) ++pos;
  }
  return fields;
}
