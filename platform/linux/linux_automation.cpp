#include "platform/linux/linux_automation.h"

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/convert.h"
#include "platform/linux/desktop_apps.h"
#include "platform/linux/lazy_library.h"

namespace {

LazyLibrary& XlsxWriter() {
  // Debian 13 has soname 8, Debian 12 soname 4, some releases between them 6. Every function
  // called through XLSX() below (workbook_new, workbook_add_worksheet, workbook_add_format,
  // format_set_border, worksheet_write_string, worksheet_write_blank, worksheet_set_column,
  // workbook_close, lxw_strerror) has the same C signature in all three; the enums passed
  // (LXW_BORDER_THIN) and compared (LXW_NO_ERROR) have kept their values.
  static LazyLibrary xlsxwriter(
      {"libxlsxwriter.so.8", "libxlsxwriter.so.6", "libxlsxwriter.so.4"},
      "Für »Export Excel« fehlt die Bibliothek libxlsxwriter (Paket libxlsxwriter8 oder "
      "libxlsxwriter4).");
  return xlsxwriter;
}
#define XLSX(name) LAZY_FUNCTION(XlsxWriter(), name)

// libxlsxwriter writes its numbers (the page margins, among others) with printf, which follows
// the program's locale: under a German one "0,7", which spreadsheet applications refuse. While
// one lives, this thread formats numbers as C does.
class CNumbers {
 public:
  CNumbers()
      : c_(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))),
        previous_(c_ ? uselocale(c_) : nullptr) {
    if (!c_) throw EOSError(errno);
  }
  ~CNumbers() {
    uselocale(previous_);
    freelocale(c_);
  }
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

 private:
  locale_t c_;
  locale_t previous_;
};

// Excel's own limits of a sheet.
constexpr int kMaxRows = 1'048'576;
constexpr int kMaxCols = 16'384;
constexpr size_t kMaxCellText = 32'767;  // UTF-16 units

struct Cell {
  std::string text;
  bool written = false, bordered = false;
};

struct Workbook {
  std::map<std::pair<int, int>, Cell> cells;  // by sheet row and column, from 1
  bool shown = false;
};

// Each workbook's folder under the temporary folder: the prefix and mkdtemp's six characters.
constexpr std::string_view kFolderPrefix = "riegenlos-XXXXXX";
constexpr auto kWorkbookLife = std::chrono::hours(24);

// The name of the nth workbook of an export: "Mappe1.xlsx", "Mappe2.xlsx", …
std::string WorkbookName(size_t n) {
  return "Mappe" + std::to_string(n) + ".xlsx";
}

// Whether a file is one the export wrote: "Mappe", digits, ".xlsx". A teacher's "Mappe1 -
// 7b.xlsx" saved beside it is not.
bool ExportedWorkbook(std::string_view name) {
  constexpr std::string_view prefix = "Mappe", suffix = ".xlsx";
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix))
    return false;
  name = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  return std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The names in an open folder, but "." and ".."; nothing when it cannot be read.
std::optional<std::vector<std::string>> NamesIn(int folder) {
  const int own = dup(folder);  // the listing closes its handle
  DIR* listing = own >= 0 ? fdopendir(own) : nullptr;
  if (!listing) {
    if (own >= 0) close(own);
    return std::nullopt;
  }
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const bool read = errno == 0;
  closedir(listing);
  if (!read) return std::nullopt;
  return names;
}

// Removes a folder of ours that no spreadsheet application still shows: our name, our user,
// nothing in it but our workbooks (an application that has one open keeps its lock file beside
// it), and nothing changed there since before. It is checked and emptied through one open handle,
// never by its path again: a folder swapped in meanwhile is not the one emptied.
void RemoveIfStale(int temporary, const std::string& name, time_t before) {
  if (name.size() != kFolderPrefix.size() || !name.starts_with("riegenlos-")) return;
  const Descriptor folder(
      openat(temporary, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat info = {};
  if (folder.get() < 0 || fstat(folder.get(), &info) != 0 || info.st_uid != geteuid() ||
      info.st_mtime > before)
    return;
  const std::optional<std::vector<std::string>> files = NamesIn(folder.get());
  if (!files) return;
  for (const std::string& file : *files)
    if (!ExportedWorkbook(file) ||
        fstatat(folder.get(), file.c_str(), &info, AT_SYMLINK_NOFOLLOW) || !S_ISREG(info.st_mode) ||
        info.st_mtime > before)
      return;
  for (const std::string& file : *files)
    if (unlinkat(folder.get(), file.c_str(), 0) != 0) return;
  // Removes only an empty folder: whatever stands under the name by now loses nothing.
  unlinkat(temporary, name.c_str(), AT_REMOVEDIR);
}

// Workbooks of earlier exports would pile up in the temporary folder; a day later they go. Only in
// a temporary folder that is the teacher's own or sticky: in any other, other users may rename
// what is in it.
void RemoveOldWorkbookFolders(const std::filesystem::path& temporary) {
  const Descriptor folder(open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat info = {};
  if (folder.get() < 0 || fstat(folder.get(), &info) != 0 ||
      (info.st_uid != geteuid() && !(info.st_mode & S_ISVTX)))
    return;
  const time_t before =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - kWorkbookLife);
  if (const auto names = NamesIn(folder.get()))
    for (const std::string& name : *names) RemoveIfStale(folder.get(), name, before);
}

// The characters of UTF-8 text: every byte that does not continue one.
size_t Characters(const std::string& text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !ContinuesCharacter(c); }));
}

// Automation servers match member names without regard to case.
bool Is(const std::string& member, const char* name) {
  return strcasecmp(member.c_str(), name) == 0;
}

int32_t Integer(const std::vector<Variant>& arguments, size_t i) {
  if (i >= arguments.size() ||
      (arguments[i].type != Variant::Type::I1 && arguments[i].type != Variant::Type::I4))
    throw ERiegenlos("Type mismatch");
  return arguments[i].integer;
}

// A cell's name as the sheet shows it: "B3".
std::string CellName(int row, int col) {
  std::string letters;
  for (; col > 0; col = (col - 1) / 26) letters.insert(letters.begin(), 'A' + (col - 1) % 26);
  return letters + std::to_string(row);
}

class Range : public AutomationObject {
 public:
  Range(std::shared_ptr<Cell> cell, int row, int col)
      : cell_(std::move(cell)), row_(row), col_(col) {}
  Variant Invoke(const std::string& member, unsigned kind,
                 const std::vector<Variant>& arguments) override {
    if (Is(member, "Value") && kind == kPropertyPut) {
      if (arguments.size() != 1 || (arguments[0].type != Variant::Type::String &&
                                    arguments[0].type != Variant::Type::StringByRef))
        throw ERiegenlos("Type mismatch");
      const std::u16string& text = arguments[0].text;
      // What a cell cannot hold is refused, never cut: the teacher hears which cell it was.
      if (text.size() > kMaxCellText)
        throw ERiegenlos("Zelle " + CellName(row_, col_) + ": Der Text ist länger als " +
                         std::to_string(kMaxCellText) + " Zeichen.");
      if (text.find(u'\0') != std::u16string::npos)
        throw ERiegenlos("Zelle " + CellName(row_, col_) +
                         ": Der Text enthält ein Nullzeichen, das keine Zelle aufnehmen kann.");
      cell_->text = Utf8(text);
      cell_->written = true;
      return {};
    }
    if (Is(member, "BorderAround") && (kind & kMethod)) {
      // A thin, continuous, black line is the only border the export draws.
      if (Integer(arguments, 0) != 1 || Integer(arguments, 1) != 2 || Integer(arguments, 2) != 1)
        throw ERiegenlos("Invalid argument");
      cell_->bordered = true;
      return {};
    }
    throw EUnsupportedMember(member);
  }

 private:
  std::shared_ptr<Cell> cell_;  // shares the workbook's life
  int row_, col_;
};

class Worksheet : public AutomationObject {
 public:
  explicit Worksheet(std::shared_ptr<Workbook> book) : book_(std::move(book)) {}
  Variant Invoke(const std::string& member, unsigned kind,
                 const std::vector<Variant>& arguments) override {
    if (Is(member, "Activate") && (kind & kMethod)) return {};
    if (Is(member, "Cells") && (kind & (kPropertyGet | kMethod))) {
      const int row = Integer(arguments, 0), col = Integer(arguments, 1);
      if (row < 1 || row > kMaxRows || col < 1 || col > kMaxCols) throw ERiegenlos("Invalid index");
      return Variant::Object(std::make_shared<Range>(
          std::shared_ptr<Cell>(book_, &book_->cells[{row, col}]), row, col));
    }
    throw EUnsupportedMember(member);
  }

 private:
  std::shared_ptr<Workbook> book_;
};

class WorkbookObject : public AutomationObject {
 public:
  explicit WorkbookObject(std::shared_ptr<Workbook> book) : book_(std::move(book)) {}
  Variant Invoke(const std::string& member, unsigned kind,
                 const std::vector<Variant>& arguments) override {
    if (Is(member, "WorkSheets") && (kind & (kPropertyGet | kMethod))) {
      if (Integer(arguments, 0) != 1) throw ERiegenlos("Invalid index");  // one sheet per book
      return Variant::Object(std::make_shared<Worksheet>(book_));
    }
    throw EUnsupportedMember(member);
  }

 private:
  std::shared_ptr<Workbook> book_;
};

class SpreadsheetApplication : public AutomationObject,
                               public std::enable_shared_from_this<SpreadsheetApplication> {
 public:
  SpreadsheetApplication(Processes& processes, EventLoop& loop)
      : processes_(processes), loop_(loop) {}

  Variant Invoke(const std::string& member, unsigned kind,
                 const std::vector<Variant>& arguments) override {
    if (Is(member, "visible") && kind == kPropertyPut) {
      if (arguments.size() != 1 || arguments[0].type != Variant::Type::Bool)
        throw ERiegenlos("Type mismatch");
      visible_ = arguments[0].boolean;
      ShowLater();
      return {};
    }
    if (Is(member, "Workbooks") && (kind & (kPropertyGet | kMethod)))
      return Variant::Object(std::make_shared<Workbooks>(shared_from_this()));
    if (Is(member, "ActiveWorkbook") && (kind & (kPropertyGet | kMethod)))
      return books_.empty() ? Variant{}
                            : Variant::Object(std::make_shared<WorkbookObject>(books_.back()));
    throw EUnsupportedMember(member);
  }

 private:
  class Workbooks : public AutomationObject {
   public:
    explicit Workbooks(std::shared_ptr<SpreadsheetApplication> app) : app_(std::move(app)) {}
    Variant Invoke(const std::string& member, unsigned kind, const std::vector<Variant>&) override {
      if (!Is(member, "Add") || !(kind & kMethod)) throw EUnsupportedMember(member);
      app_->books_.push_back(std::make_shared<Workbook>());  // the new one is the active one
      app_->ShowLater();
      return Variant::Object(std::make_shared<WorkbookObject>(app_->books_.back()));
    }

   private:
    std::shared_ptr<SpreadsheetApplication> app_;
  };

  // The workbooks are filled by calls within one handler: they are written and shown once it
  // has returned. The task keeps the application alive until then.
  void ShowLater() {
    if (showPending_) return;
    showPending_ = true;
    loop_.Post([self = shared_from_this()] { self->Show(); });
  }

  void Show() {
    showPending_ = false;
    if (!visible_) return;
    for (size_t i = 0; i < books_.size(); ++i) {
      if (books_[i]->shown) continue;
      books_[i]->shown = true;
      const std::string file = Write(*books_[i], WorkbookName(i + 1));
      const std::vector<std::string> command = DefaultApplicationCommand(kXlsxType, file);
      if (!command.empty())
        processes_.StartDetached(command.front(), {command.begin() + 1, command.end()});
    }
  }

  // The cell texts as text, a thin border around each bordered cell, nothing else.
  static std::string Write(const Workbook& book, const std::string& name) {
    RemoveOldWorkbookFolders(std::filesystem::temp_directory_path());
    std::string folder = (std::filesystem::temp_directory_path() / kFolderPrefix).string();
    if (!mkdtemp(folder.data())) throw EOSError(errno);
    const std::string path = folder + "/" + name;
    const CNumbers numbers;
    lxw_workbook* workbook = XLSX(workbook_new)(path.c_str());
    if (!workbook) throw EFCreateError(path);
    lxw_worksheet* sheet = XLSX(workbook_add_worksheet)(workbook, nullptr);
    lxw_format* border = XLSX(workbook_add_format)(workbook);
    XLSX(format_set_border)(border, LXW_BORDER_THIN);
    for (const auto& [position, cell] : book.cells) {
      const auto row = static_cast<lxw_row_t>(position.first - 1);
      const auto col = static_cast<lxw_col_t>(position.second - 1);
      lxw_format* format = cell.bordered ? border : nullptr;
      lxw_error error = LXW_NO_ERROR;
      if (cell.written && !cell.text.empty())
        error = XLSX(worksheet_write_string)(sheet, row, col, cell.text.c_str(), format);
      else if (format)
        error = XLSX(worksheet_write_blank)(sheet, row, col, format);
      if (error != LXW_NO_ERROR) {
        XLSX(workbook_close)(workbook);
        throw ERiegenlos(XLSX(lxw_strerror)(error));
      }
    }
    // Each column as wide as its longest text, so that no name is cut: in characters and one more
    // for the margins, at most the 255 a sheet allows.
    std::map<int, size_t> widths;
    for (const auto& [position, cell] : book.cells) {
      size_t& width = widths[position.second];
      width = std::max(width, Characters(cell.text));
    }
    for (const auto& [col, width] : widths) {
      if (width == 0) continue;
      const auto sheetCol = static_cast<lxw_col_t>(col - 1);
      const lxw_error error = XLSX(worksheet_set_column)(
          sheet, sheetCol, sheetCol, static_cast<double>(std::min<size_t>(width + 1, 255)),
          nullptr);
      if (error != LXW_NO_ERROR) {
        XLSX(workbook_close)(workbook);
        throw ERiegenlos(XLSX(lxw_strerror)(error));
      }
    }
    const lxw_error error = XLSX(workbook_close)(workbook);
    if (error != LXW_NO_ERROR) throw ERiegenlos(XLSX(lxw_strerror)(error));
    return path;
  }

  Processes& processes_;
  EventLoop& loop_;
  std::vector<std::shared_ptr<Workbook>> books_;
  bool visible_ = false, showPending_ = false;
};

}  // namespace

std::shared_ptr<AutomationObject> LinuxAutomation::Create(const std::string& progId) {
  // The texts are the system's messages for these failures on Windows.
  if (progId != "Excel.Application") throw ERiegenlos("Invalid class string");
  if (DefaultApplicationCommand(kXlsxType, "Mappe1.xlsx").empty())
    throw ERiegenlos("Class not registered");
  return std::make_shared<SpreadsheetApplication>(processes_, loop_);
}
