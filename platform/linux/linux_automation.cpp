#include "platform/linux/linux_automation.h"

#include <locale.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "platform/convert.h"
#include "platform/linux/desktop_apps.h"
#include "platform/linux/lazy_library.h"

namespace {

LazyLibrary& XlsxWriter() {
  static LazyLibrary xlsxwriter("libxlsxwriter.so.4");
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

// A folder of ours that no spreadsheet application still shows: our name, our user, nothing in
// it but our workbooks (an application that has one open keeps its lock file beside it), and
// nothing changed there for a day.
bool StaleWorkbookFolder(const std::filesystem::directory_entry& entry) {
  namespace fs = std::filesystem;
  const std::string name = entry.path().filename().string();
  std::error_code error;
  struct stat info {};
  if (name.size() != kFolderPrefix.size() || !name.starts_with("riegenlos-") ||
      !entry.is_directory(error) || entry.is_symlink(error) ||
      lstat(entry.path().c_str(), &info) != 0 || info.st_uid != geteuid())
    return false;
  const auto before = fs::file_time_type::clock::now() - kWorkbookLife;
  if (fs::last_write_time(entry.path(), error) > before || error) return false;
  for (const fs::directory_entry& file : fs::directory_iterator(entry.path(), error)) {
    const std::string fileName = file.path().filename().string();
    const bool workbook = fileName.starts_with("Mappe") && fileName.ends_with(".xlsx") &&
                          file.is_regular_file(error) && !file.is_symlink(error);
    if (!workbook || fs::last_write_time(file.path(), error) > before || error) return false;
  }
  return !error;
}

// Workbooks of earlier exports would pile up in the temporary folder; a day later they go.
void RemoveOldWorkbookFolders(const std::filesystem::path& temporary) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(temporary, error))
    if (StaleWorkbookFolder(entry)) std::filesystem::remove_all(entry.path(), error);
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
      const std::string file = Write(*books_[i], "Mappe" + std::to_string(i + 1) + ".xlsx");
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
