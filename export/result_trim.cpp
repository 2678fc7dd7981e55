// The trim before every output and the restore after it.
#include "export/result_trim.h"

#include <algorithm>

#include "app/unit1.h"
#include "draw/result_table.h"

void RemoveGridRow(TStringGrid& grid, int r) {
  const int last = grid.RowCount() - 1;
  for (int row = r; row < last; ++row)
    for (int col = 0; col < grid.ColCount(); ++col) grid.SetCell(col, row, grid.Cell(col, row + 1));
  for (int col = 0; col < grid.ColCount(); ++col) grid.SetCell(col, last, "");
  grid.SetRowCount(last);
}

void RemoveGridColumn(TStringGrid& grid, int c) {
  const int last = grid.ColCount() - 1;
  for (int col = c; col < last; ++col)
    for (int row = 0; row < grid.RowCount(); ++row) grid.SetCell(col, row, grid.Cell(col + 1, row));
  for (int row = 0; row < grid.RowCount(); ++row) grid.SetCell(last, row, "");
  grid.SetColCount(last);
}

namespace {
// The rows of a column that decide whether it holds names.
constexpr int kTestedRows = 15;

bool ColumnEmpty(const TStringGrid& grid, int col) {
  // Never a row the table does not have: a table trimmed and not restored may be shorter.
  for (int row = 0; row < std::min(kTestedRows, grid.RowCount()); ++row)
    if (!grid.Cell(col, row).empty()) return false;
  return true;
}
}  // namespace

// Cuts the empty columns at the right, then the rows at the bottom whose first name is empty.
// A column is judged by its first fifteen rows: a name typed into row 15 or 16 of an otherwise
// empty last column is cut. A row is judged by column 1 alone, as the help text tells the
// teacher.
void TForm1::TrimResultTable() {
  const int n = StringGrid2.ColCount() - 1;
  for (int i = 0; i < n; ++i) {
    const int c = StringGrid2.ColCount() - 1;
    if (ColumnEmpty(StringGrid2, c)) RemoveGridColumn(StringGrid2, c);
  }
  const int m = StringGrid2.RowCount() - 1;
  for (int i = 0; i < m; ++i) {
    const int r = StringGrid2.RowCount() - 1;
    // Without a column 1 (every name column was empty) the row has no first name.
    if (StringGrid2.ColCount() < 2 || StringGrid2.Cell(1, r).empty()) RemoveGridRow(StringGrid2, r);
  }
}

void TForm1::RestoreResultTable() {
  StringGrid2.SetRowCount(kResultRows);
  StringGrid2.SetColCount(kResultCols);
  Button3.Click();
}

// The table is restored on every way out, before an error reaches the report: a table left
// trimmed would make the next draw fail.
void TForm1::OutputTrimmedResult(const std::function<void()>& output) {
  TrimResultTable();
  try {
    output();
  } catch (...) {
    RestoreResultTable();
    throw;
  }
  RestoreResultTable();
}
