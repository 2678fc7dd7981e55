#include "class_list/class_list.h"

#include <algorithm>
#include <string>

#include "app/unit1.h"
#include "platform/application.h"
#include "platform/keys.h"

bool IsPresentLearner(const TStringGrid& list, int row) {
  if (row >= kClassListRows || row >= list.RowCount() || list.ColCount() < 2) return false;
  return !list.Cell(0, row).empty() && !list.Cell(1, row).empty();
}

void NumberRows(TStringGrid& list) {
  const int rows = std::min(kClassListRows, list.RowCount());
  for (int row = 0; row < rows; ++row) list.SetCell(0, row, std::to_string(row + 1));
}

void WriteNewListContent(TStringGrid& list) {
  NumberRows(list);
  list.SetCell(1, 0, "Name1");
  list.SetRow(0);
  list.SetCol(1);
}

void SetClassListColumnWidths(TStringGrid& list) {
  const int widths[] = {20, 55};
  for (int col = 0; col < std::min(list.ColCount(), 2); ++col) list.SetColWidth(col, widths[col]);
}

// "anlegen": a new, empty class list.
void TForm1::MenuItem2Click(TObject*) {
  ShowClassListAgain();
  StringGrid1.Clean();
  StringGrid1.SetRowCount(kClassListRows);
  // A list loaded from a file without commas has one column: give the names theirs back.
  if (StringGrid1.ColCount() < 2) StringGrid1.SetColCount(2);
  SetClassListColumnWidths(StringGrid1);
  WriteNewListContent(StringGrid1);
  SetClassListFile("");
}

// Tab takes the teacher from any cell of a row to the number cell of the next row. The key's
// state is asked, not the event's key, so the Tab press itself qualifies.
void TForm1::StringGrid1KeyDown(TObject*, uint16_t&) {
  if (!Application().KeyDown(VK_TAB)) return;
  if (StringGrid1.Row() < StringGrid1.RowCount() - 1) StringGrid1.SetRow(StringGrid1.Row() + 1);
  StringGrid1.SetCol(0);
}

// Any key released in the list may have changed it: mark it unsaved.
void TForm1::StringGrid1KeyUp(TObject*, uint16_t&) {
  Panel1.SetColor(kUnsavedColour);
}

// While a mouse button is held, dragging selects rows instead of opening a cell editor.
void TForm1::StringGrid1MouseDown(TObject*) {
  StringGrid1.SetOptions((StringGrid1.Options() & ~goEditing) | goRangeSelect);
}

void TForm1::StringGrid1MouseUp(TObject*) {
  StringGrid1.SetOptions((StringGrid1.Options() | goEditing) & ~goRangeSelect);
}

void TForm1::StringGrid1DrawCell(TObject*, int, int) {
  SetClassListColumnWidths(StringGrid1);
}
