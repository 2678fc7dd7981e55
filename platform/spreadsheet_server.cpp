/*
 * Answers the automation calls of an export as a spreadsheet application would, but gathers the
 * cells in memory. Each object hands out the next by member name: application, workbooks,
 * workbook, worksheet, range; the range writes into the SheetWorkbook that they share. Adding a
 * workbook or setting "visible" posts a single task to the event loop, which later passes each
 * workbook not yet shown to the ShowWorkbook callback. A member not handled here raises
 * EUnsupportedMember.
 */
#include "platform/spreadsheet_server.h"

#include <strings.h>

#include <algorithm>
#include <vector>

#include "platform/convert.h"
#include "platform/errors.h"

namespace {

// Excel's own limits of a sheet.
constexpr int kMaxRows = 1'048'576;
constexpr int kMaxCols = 16'384;
// A character outside the basic plane, such as an emoji, takes two units and counts twice.
constexpr size_t kMaxCellText = 32'767;  // UTF-16 units

// The name of the nth workbook of an export: "Mappe1.xlsx", "Mappe2.xlsx", …
std::string WorkbookName(size_t n) {
  return "Mappe" + std::to_string(n) + ".xlsx";
}

// The characters of UTF-8 text: every byte that does not continue one.
size_t Characters(const std::string& text) {
  // "Größe" has 7 bytes but 5 characters, as ö and ß take two bytes each.
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !ContinuesCharacter(c); }));
}

// Automation servers match member names without regard to case.
bool Is(const std::string& member, const char* name) {
  return strcasecmp(member.c_str(), name) == 0;
}

// The argument at i, counted from 0. A missing one raises the same error as one of the wrong type,
// so callers need not check the count first.
int32_t Integer(const std::vector<Variant>& arguments, size_t i) {
  if (i >= arguments.size() ||
      (arguments[i].type != Variant::Type::I1 && arguments[i].type != Variant::Type::I4))
    throw ERiegenlos("Type mismatch");
  return arguments[i].integer;
}

// A cell's name as the sheet shows it: "B3".
std::string CellName(int row, int col) {
  // Letters count from A = 1 with no zero, hence the 1 taken off at each step. Column 28: 27 % 26
  // = 1 gives B, 27 / 26 = 1 is left and gives A, so "AB"; the last column, 16384, is "XFD".
  std::string letters;
  for (; col > 0; col = (col - 1) / 26) letters.insert(letters.begin(), 'A' + (col - 1) % 26);
  return letters + std::to_string(row);
}

class Range : public AutomationObject {
 public:
  Range(std::shared_ptr<SheetCell> cell, int row, int col)
      : cell_(std::move(cell)), row_(row), col_(col) {}
  Variant Invoke(const std::string& member, unsigned kind,
                 const std::vector<Variant>& arguments) override {
    // The kind is a set of flags. A put is compared whole; gets and methods are tested by bit,
    // since one call may ask for both.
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
      // Both checks come first, so a refused text leaves the cell as it was. An empty text counts
      // as written too, unlike a cell that was only asked for through Cells.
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
  std::shared_ptr<SheetCell> cell_;  // shares the workbook's life
  int row_, col_;
};

class Worksheet : public AutomationObject {
 public:
  explicit Worksheet(std::shared_ptr<SheetWorkbook> book) : book_(std::move(book)) {}
  Variant Invoke(const std::string& member, unsigned kind,
                 const std::vector<Variant>& arguments) override {
    // Accepted without effect: a workbook has just this one sheet.
    if (Is(member, "Activate") && (kind & kMethod)) return {};
    if (Is(member, "Cells") && (kind & (kPropertyGet | kMethod))) {
      const int row = Integer(arguments, 0), col = Integer(arguments, 1);
      // Rows and columns count from 1. The check comes before the lookup below, which adds an
      // empty cell at a position asked for the first time.
      if (row < 1 || row > kMaxRows || col < 1 || col > kMaxCols) throw ERiegenlos("Invalid index");
      // The pointer aims at the cell but owns the whole workbook, so a range may outlive the other
      // objects. The cell must keep its address while further cells are added.
      return Variant::Object(std::make_shared<Range>(
          std::shared_ptr<SheetCell>(book_, &book_->cells[{row, col}]), row, col));
    }
    throw EUnsupportedMember(member);
  }

 private:
  std::shared_ptr<SheetWorkbook> book_;
};

class WorkbookObject : public AutomationObject {
 public:
  explicit WorkbookObject(std::shared_ptr<SheetWorkbook> book) : book_(std::move(book)) {}
  Variant Invoke(const std::string& member, unsigned kind,
                 const std::vector<Variant>& arguments) override {
    if (Is(member, "WorkSheets") && (kind & (kPropertyGet | kMethod))) {
      if (Integer(arguments, 0) != 1) throw ERiegenlos("Invalid index");  // one sheet per book
      return Variant::Object(std::make_shared<Worksheet>(book_));
    }
    throw EUnsupportedMember(member);
  }

 private:
  std::shared_ptr<SheetWorkbook> book_;
};

// Must be held by a shared_ptr, as NewSpreadsheetApplication makes it, because Invoke and
// ShowLater call shared_from_this. The event loop is held by reference and must outlive the
// application.
class SpreadsheetApplication : public AutomationObject,
                               public std::enable_shared_from_this<SpreadsheetApplication> {
 public:
  SpreadsheetApplication(EventLoop& loop, ShowWorkbook show)
      : loop_(loop), show_(std::move(show)) {}

  Variant Invoke(const std::string& member, unsigned kind,
                 const std::vector<Variant>& arguments) override {
    if (Is(member, "visible") && kind == kPropertyPut) {
      if (arguments.size() != 1 || arguments[0].type != Variant::Type::Bool)
        throw ERiegenlos("Type mismatch");
      visible_ = arguments[0].boolean;
      // Setting it to false posts too, but Show then does nothing, and the workbooks wait until it
      // is true.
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
  // Keeps the application alive while a caller holds only the collection.
  class Workbooks : public AutomationObject {
   public:
    explicit Workbooks(std::shared_ptr<SpreadsheetApplication> app) : app_(std::move(app)) {}
    Variant Invoke(const std::string& member, unsigned kind, const std::vector<Variant>&) override {
      if (!Is(member, "Add") || !(kind & kMethod)) throw EUnsupportedMember(member);
      app_->books_.push_back(std::make_shared<SheetWorkbook>());  // the new one is the active one
      app_->ShowLater();
      return Variant::Object(std::make_shared<WorkbookObject>(app_->books_.back()));
    }

   private:
    std::shared_ptr<SpreadsheetApplication> app_;
  };

  // The workbooks are filled by calls within one handler: they are written and shown once it
  // has returned. The task keeps the application alive until then.
  void ShowLater() {
    // One task serves all calls before it runs: visible, Add and a second Add post once, and both
    // workbooks are shown together.
    if (showPending_) return;
    showPending_ = true;
    loop_.Post([self = shared_from_this()] { self->Show(); });
  }

  void Show() {
    // Reset first, so that a workbook added while the callback runs posts a new task.
    showPending_ = false;
    if (!visible_) return;
    for (size_t i = 0; i < books_.size(); ++i) {
      if (books_[i]->shown) continue;
      // Marked before the callback, so a workbook is handed over once even if the callback raises
      // an error. The name follows its place among all workbooks: if the first was shown earlier,
      // the second is still "Mappe2.xlsx".
      books_[i]->shown = true;
      show_(*books_[i], WorkbookName(i + 1));
    }
  }

  EventLoop& loop_;
  ShowWorkbook show_;
  std::vector<std::shared_ptr<SheetWorkbook>> books_;
  bool visible_ = false, showPending_ = false;
};

}  // namespace

// The width of each column in characters: its longest text plus one, at most 255. "Anna" and
// "Größe" in one column give 5 and 6, so 6. An empty text comes to 1 and is passed over, so a
// column without text has no entry.
std::map<int, int> SheetColumnWidths(const SheetWorkbook& book) {
  std::map<int, int> widths;
  for (const auto& [position, cell] : book.cells) {
    const auto characters = static_cast<int>(std::min<size_t>(Characters(cell.text) + 1, 255));
    if (characters > 1) widths[position.second] = std::max(widths[position.second], characters);
  }
  return widths;
}

std::shared_ptr<AutomationObject> NewSpreadsheetApplication(EventLoop& loop, ShowWorkbook show) {
  return std::make_shared<SpreadsheetApplication>(loop, std::move(show));
}
