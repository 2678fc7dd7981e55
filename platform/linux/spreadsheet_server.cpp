/*
 * Answers a small set of Excel's automation calls in memory and turns the result into .xlsx files
 * opened by the desktop's default application. Calls lead from the application to a workbook, its
 * one sheet and a cell, each step handing out a new wrapper around shared data. Adding a workbook
 * or setting visible only queues a task on the event loop; that task writes the workbooks not yet
 * shown and starts the application. A member that is not supported throws EUnsupportedMember.
 */
#include "platform/linux/spreadsheet_server.h"

#include <strings.h>
#include <xlsxwriter.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "platform/linux/desktop_apps.h"

namespace {

// Excel's own limits of a sheet.
constexpr int kMaxRows = 1'048'576;
constexpr int kMaxCols = 16'384;

struct Cell {
  std::string text;
  bool written = false, bordered = false;
};

struct Workbook {
  // Only cells that were asked for are stored. A map entry keeps its address while others are
  // added, so the cell pointers held by Range objects stay valid.
  std::map<std::pair<int, int>, Cell> cells;  // by sheet row and column, from 1
  bool shown = false;
};

// Automation servers match member names without regard to case.
bool Is(const std::string& member, const char* name) {
  return strcasecmp(member.c_str(), name) == 0;
}

// A missing argument is a type mismatch, just like one of another type; nothing is converted, so a
// text "1" is refused.
int32_t Integer(const std::vector<Variant>& arguments, size_t i) {
  if (i >= arguments.size() ||
      (arguments[i].type != Variant::Type::I1 && arguments[i].type != Variant::Type::I4))
    throw ERiegenlos("Type mismatch");
  return arguments[i].integer;
}

class Range : public AutomationObject {
 public:
  explicit Range(std::shared_ptr<Cell> cell) : cell_(std::move(cell)) {}
  Variant Invoke(const std::string& member, unsigned kind,
                 const std::vector<Variant>& arguments) override {
    // A property put must match kind exactly, while methods test one bit, so that a call carrying
    // further flags still passes.
    if (Is(member, "Value") && kind == kPropertyPut) {
      if (arguments.size() != 1 || (arguments[0].type != Variant::Type::String &&
                                    arguments[0].type != Variant::Type::StringByRef))
        throw ERiegenlos("Type mismatch");
      cell_->text = Utf8(arguments[0].text);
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
};

class Worksheet : public AutomationObject {
 public:
  explicit Worksheet(std::shared_ptr<Workbook> book) : book_(std::move(book)) {}
  Variant Invoke(const std::string& member, unsigned kind,
                 const std::vector<Variant>& arguments) override {
    // A workbook has one sheet, so there is nothing to switch.
    if (Is(member, "Activate") && (kind & kMethod)) return {};
    if (Is(member, "Cells") && (kind & (kPropertyGet | kMethod))) {
      const int row = Integer(arguments, 0), col = Integer(arguments, 1);
      // Positions count from 1: row 0 is refused, row 1,048,576 is the last one accepted.
      if (row < 1 || row > kMaxRows || col < 1 || col > kMaxCols) throw ERiegenlos("Invalid index");
      // The index operator creates the cell on first use. The shared_ptr points at the cell but
      // owns the whole workbook, so a Range stays usable after the sheet and workbook wrappers are
      // gone.
      return Variant::Object(
          std::make_shared<Range>(std::shared_ptr<Cell>(book_, &book_->cells[{row, col}])));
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

// Must be owned by a shared_ptr, as Create makes it, because Workbooks and the queued task take
// their share through shared_from_this.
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
      // Setting false queues the task too, which then does nothing; the workbooks wait until
      // visible becomes true.
      ShowLater();
      return {};
    }
    if (Is(member, "Workbooks") && (kind & (kPropertyGet | kMethod)))
      return Variant::Object(std::make_shared<Workbooks>(shared_from_this()));
    // Before the first Add there is no active workbook, and an empty Variant is the answer.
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
      // With visible already true, this alone gets the new workbook shown.
      app_->ShowLater();
      return Variant::Object(std::make_shared<WorkbookObject>(app_->books_.back()));
    }

   private:
    std::shared_ptr<SpreadsheetApplication> app_;
  };

  // The workbooks are filled by calls within one handler: they are written and shown once it
  // has returned. The task keeps the application alive until then.
  void ShowLater() {
    // Adding two workbooks and setting visible within one handler queues a single task.
    if (showPending_) return;
    showPending_ = true;
    loop_.Post([self = shared_from_this()] { self->Show(); });
  }

  void Show() {
    // Cleared before the work, so that an exception from Write does not stop later requests from
    // being queued.
    showPending_ = false;
    if (!visible_) return;
    for (size_t i = 0; i < books_.size(); ++i) {
      if (books_[i]->shown) continue;
      // Marked before writing, so each workbook is exported at most once: cells changed later do
      // not reach the file, and a failed export is not repeated. Workbooks behind a failed one
      // wait for the next task.
      books_[i]->shown = true;
      // The number is the position in books_, counted from 1, so the second workbook becomes
      // Mappe2.xlsx even when the first was shown earlier.
      const std::string file = Write(*books_[i], "Mappe" + std::to_string(i + 1) + ".xlsx");
      const std::vector<std::string> command = DefaultApplicationCommand(kXlsxType, file);
      if (!command.empty())
        processes_.StartDetached(command.front(), {command.begin() + 1, command.end()});
    }
  }

  // The cell texts as text, a thin border around each bordered cell, nothing else.
  static std::string Write(const Workbook& book, const std::string& name) {
    // mkdtemp fills in the X characters in place and creates a new folder for this user alone, so
    // equal file names from several runs cannot collide. The folder stays, since the started
    // application reads the file after this returns.
    std::string folder = (std::filesystem::temp_directory_path() / "riegenlos-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw EOSError(errno);
    const std::string path = folder + "/" + name;
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (!workbook) throw EFCreateError(path);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* border = workbook_add_format(workbook);
    format_set_border(border, LXW_BORDER_THIN);
    for (const auto& [position, cell] : book.cells) {
      // The library counts from 0: the cell at row 1, column 1 goes to 0, 0.
      const auto row = static_cast<lxw_row_t>(position.first - 1);
      const auto col = static_cast<lxw_col_t>(position.second - 1);
      lxw_format* format = cell.bordered ? border : nullptr;
      // Written as a string whatever it looks like, so "007" keeps its zeros. An empty cell is
      // written only for its border, as a blank with a format.
      if (cell.written && !cell.text.empty())
        worksheet_write_string(sheet, row, col, cell.text.c_str(), format);
      else if (format)
        worksheet_write_blank(sheet, row, col, format);
    }
    // Closing writes the file and frees the workbook with its sheet and format, so none of them
    // may be used afterwards.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) throw ERiegenlos(lxw_strerror(error));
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
  // Checked before any workbook is filled. The file name only completes the command for the
  // lookup; no such file is needed.
  if (DefaultApplicationCommand(kXlsxType, "Mappe1.xlsx").empty())
    throw ERiegenlos("Class not registered");
  return std::make_shared<SpreadsheetApplication>(processes_, loop_);
}
