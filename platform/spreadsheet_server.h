#pragma once
// "Excel.Application" as a spreadsheet application of the program's own, in the process,
// answering the automation calls of the spreadsheet export: workbooks of one sheet, each cell a
// text with or without a thin border. The workbooks are filled by calls within one handler and
// handed to the system (written and shown) once it has returned to the event loop.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/automation.h"
#include "platform/services.h"

struct SheetCell {
  std::string text;
  bool written = false, bordered = false;
};

struct SheetWorkbook {
  std::map<std::pair<int, int>, SheetCell> cells;  // by sheet row and column, from 1
  bool shown = false;
};

// Each column as wide as its longest text, so that no name is cut: in characters and one more for
// the margins, at most the 255 a sheet allows. Columns without text have none.
std::map<int, int> SheetColumnWidths(const SheetWorkbook& book);

// Writes and shows a workbook under its name ("Mappe1.xlsx", "Mappe2.xlsx", …).
using ShowWorkbook = std::function<void(const SheetWorkbook& book, const std::string& name)>;

std::shared_ptr<AutomationObject> NewSpreadsheetApplication(EventLoop& loop, ShowWorkbook show);
