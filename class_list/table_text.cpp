#include "class_list/table_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>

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

namespace {

// The file a path names once symbolic links are followed, also a link whose target is missing:
// saving writes the class list where the link points and keeps the link.
std::filesystem::path FollowLinks(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path file = path;
  std::error_code error;
  for (int hops = 0; fs::is_symlink(fs::symlink_status(file, error)); ++hops) {
    const fs::path target = fs::read_symlink(file, error);
    if (error || hops == 40) throw EFCreateError(path);  // a loop of links
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return file;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throw EOSError(errno);
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// The permissions a newly created file gets.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void SaveTableText(const TStringGrid& grid, const std::string& path) {
  const std::string text = FormatTableText(grid);
  // A file size limit must fail the write with its message, not end the program unsaved.
  std::signal(SIGXFSZ, SIG_IGN);

  const std::filesystem::path file = FollowLinks(path);
  struct stat old {};
  const bool replacing = stat(file.c_str(), &old) == 0;
  // Only a regular file we may write is replaced: not a folder, a device, a FIFO (which would
  // block) or a read-only file.
  if (replacing && (!S_ISREG(old.st_mode) || access(file.c_str(), W_OK) != 0))
    throw EFCreateError(path);

  // The new file is written beside the old one under a fresh name, created exclusively (a name
  // planted there, or a link, makes it fail, never followed), and takes the old one's place only
  // when complete, so that a failed write loses nothing.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::string temporary = (folder / ".riegenlos-XXXXXX").string();
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) throw EFCreateError(path);
  try {
    WriteAll(fd, text);
    if (fchmod(fd, replacing ? old.st_mode & 07777 : NewFileMode()) != 0 || fsync(fd) != 0)
      throw EOSError(errno);
  } catch (...) {
    close(fd);
    unlink(temporary.c_str());
    throw;
  }
  if (close(fd) != 0 || rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    throw EOSError(error);
  }
}

void LoadTableText(TStringGrid& grid, const std::string& path) {
  // Non-blocking, so that a FIFO cannot hold the program; only a regular file is read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw EFOpenError(path);
  std::string bytes;
  try {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) throw EFOpenError(path);
    if (static_cast<uint64_t>(info.st_size) > kMaxTableTextBytes)
      throw ETableTooLarge(path, std::to_string(kMaxTableTextBytes) + " bytes");
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    // The file may grow while it is read: read on to its end, within the limit.
    for (;;) {
      if (filled == bytes.size()) {
        if (bytes.size() > kMaxTableTextBytes)
          throw ETableTooLarge(path, std::to_string(kMaxTableTextBytes) + " bytes");
        bytes.resize(bytes.size() + 65536);
      }
      const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw EOSError(errno);
      if (got == 0) break;
      filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
  } catch (...) {
    close(fd);
    throw;
  }
  close(fd);
  ParseTableText(grid, bytes, path);
}

void ParseTableText(TStringGrid& grid, std::string_view text, const std::string& source) {
  // Lines end at CR LF, a lone CR or a lone LF; blank lines are dropped wherever they are.
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (!std::all_of(line.begin(), line.end(), IsBlankOrControl)) lines.push_back(line);
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  if (lines.empty()) return;

  const uint64_t cols = SplitTableLine(lines.front()).size();
  if (cols * lines.size() > kMaxTableCells)
    throw ETableTooLarge(source, std::to_string(kMaxTableCells) + " cells");
  // The new cells are complete before the table takes them: a failure leaves it as it was.
  std::vector<std::string> cells(cols * lines.size());
  auto cell = cells.begin();
  for (std::string_view line : lines) {
    std::vector<std::string> fields = SplitTableLine(line);
    fields.resize(cols);  // extra fields are dropped, missing ones stay empty
    cell = std::move(fields.begin(), fields.end(), cell);
  }
  grid.Assign(static_cast<int>(cols), static_cast<int>(lines.size()), std::move(cells));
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
