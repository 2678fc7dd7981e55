/*
 * Holds a table of texts in one flat vector and turns the toolkit's user input into events of the
 * program. Changes of content or shape go to the peer and to contentsWatcher, cursor moves and
 * column widths to the peer alone. The User… methods wrap the program's handlers in
 * Application().Deliver. Every cursor move to another cell runs through SetCol or SetRow, which
 * end a pending edit, so typing followed by a move raises OnEditingDone without a call from the
 * toolkit.
 */
#include "platform/string_grid.h"

#include <algorithm>
#include <stdexcept>

#include "platform/application.h"
#include "platform/convert.h"
#include "platform/errors.h"

void TStringGrid::SetRowCount(int rows) {
  rows = std::max(rows, 0);
  if (rows == rowCount_) return;
  // The cells lie row after row, so a new row count only adds or drops at the end and each
  // remaining cell keeps its index.
  cells_.resize(static_cast<size_t>(rows) * colCount_);
  rowCount_ = rows;
  ClampCursor();
  TellShapeChanged();
}

void TStringGrid::SetColCount(int cols) {
  cols = std::max(cols, 0);
  if (cols == colCount_) return;
  std::vector<std::string> cells(static_cast<size_t>(rowCount_) * cols);
  std::vector<int> widths = colWidths_;
  widths.resize(cols, defaultColWidth_);
  // A new column count shifts the cells: going from 3 columns to 2, cell (1, 2) moves from index 7
  // to 5. At() still counts with the old colCount_, which therefore changes only after this loop.
  for (int row = 0; row < rowCount_; ++row)
    for (int col = 0; col < std::min(cols, colCount_); ++col)
      cells[static_cast<size_t>(row) * cols + col] = std::move(At(col, row));
  cells_ = std::move(cells);
  colWidths_ = std::move(widths);
  colCount_ = cols;
  ClampCursor();
  TellShapeChanged();
}

void TStringGrid::Assign(int cols, int rows, std::vector<std::string> cells) {
  if (cols < 0 || rows < 0 || cells.size() != static_cast<size_t>(cols) * rows)
    throw std::logic_error("TStringGrid::Assign: the cells do not fill the shape");
  // Everything that may fail comes first; then the new state is swapped in.
  std::vector<int> widths = colWidths_;
  widths.resize(cols, defaultColWidth_);
  cells_.swap(cells);
  colWidths_.swap(widths);
  colCount_ = cols;
  rowCount_ = rows;
  ClampCursor();
  TellShapeChanged();
}

void TStringGrid::TellShapeChanged() {
  if (gridPeer_) gridPeer_->ShapeChanged();
  if (contentsWatcher) contentsWatcher();
}

void TStringGrid::TellCellChanged(int col, int row) {
  if (gridPeer_) gridPeer_->CellChanged(col, row);
  if (contentsWatcher) contentsWatcher();
}

void TStringGrid::CheckRange(int col, int row) const {
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) throw EGridRange(col, row);
}

const std::string& TStringGrid::Cell(int col, int row) const {
  CheckRange(col, row);
  return cells_[static_cast<size_t>(row) * colCount_ + col];
}

std::string_view TStringGrid::DisplayText(int col, int row) const {
  const std::string& text = Cell(col, row);
  if (text.size() <= kDisplayBytes) return text;
  // The text is longer than the bound here, so text[end] exists. If a two-byte character fills
  // bytes 255 and 256, the loop steps back to 255 and the view ends before it.
  size_t end = kDisplayBytes;
  while (end > 0 && ContinuesCharacter(text[end])) --end;
  return std::string_view(text).substr(0, end);
}

void TStringGrid::SetCell(int col, int row, std::string text) {
  CheckRange(col, row);
  if (At(col, row) == text) return;
  At(col, row) = std::move(text);
  TellCellChanged(col, row);
}

void TStringGrid::Clean() {
  for (auto& cell : cells_) cell.clear();
  TellShapeChanged();
}

void TStringGrid::SetColWidth(int col, int width) {
  if (colWidths_.at(col) == width) return;
  colWidths_[col] = width;
  if (gridPeer_) gridPeer_->ColWidthChanged(col);
}

void TStringGrid::SetCol(int col) {
  if (col < 0 || col >= colCount_) return;
  // Set before the comparison, so a key handler that puts the cursor on the cell it already holds
  // still counts as having placed it.
  cursorPlaced_ = true;
  if (col == col_) return;
  col_ = col;
  ++cursorMoves_;
  if (gridPeer_) gridPeer_->CursorChanged();
  UserEndEdit();  // the cursor left the cell
}

void TStringGrid::SetRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  cursorPlaced_ = true;
  if (row == row_) return;
  row_ = row;
  ++cursorMoves_;
  if (gridPeer_) gridPeer_->CursorChanged();
  UserEndEdit();  // the cursor left the cell
}

// Writes the fields directly: no cursor move is counted and no edit ended. The callers tell the
// new shape afterwards. In an empty table the cursor rests at (0, 0), where there is no cell.
void TStringGrid::ClampCursor() {
  col_ = std::clamp(col_, 0, std::max(colCount_ - 1, 0));
  row_ = std::clamp(row_, 0, std::max(RowCount() - 1, 0));
}

void TStringGrid::SetOptions(TGridOptions options) {
  if (options == options_) return;
  options_ = options;
  Changed();
}

bool TStringGrid::UserKeyDown(uint16_t key) {
  cursorPlaced_ = false;
  // Noted under the key as it was pressed, before the handler, which gets the key by reference and
  // may change it.
  keysPressed_.insert(key);
  Application().Deliver([&] {
    if (OnKeyDown) OnKeyDown(this, key);
  });
  return cursorPlaced_;
}

void TStringGrid::UserKeyUp(uint16_t key) {
  if (keysPressed_.erase(key) == 0) return;
  Application().Deliver([&] {
    if (OnKeyUp) OnKeyUp(this, key);
  });
}

void TStringGrid::UserMouseDown() {
  Application().Deliver([this] {
    if (OnMouseDown) OnMouseDown(this);
  });
}

void TStringGrid::UserMouseUp() {
  Application().Deliver([this] {
    if (OnMouseUp) OnMouseUp(this);
  });
}

void TStringGrid::UserDblClick() {
  Application().Deliver([this] {
    if (OnDblClick) OnDblClick(this);
  });
}

namespace {
// What the teacher types into a cell is one line: a line break pasted into the editor, or copied
// along with a name, becomes a blank (CR LF one blank).
std::string OneLine(std::string text) {
  // The text is packed in place, as the write position never passes the read position: "a", CR,
  // LF, "b" becomes the three bytes "a b".
  size_t to = 0;
  for (size_t from = 0; from < text.size(); ++from) {
    const char byte = text[from];
    if (byte == '\r' && from + 1 < text.size() && text[from + 1] == '\n') continue;
    text[to++] = byte == '\r' || byte == '\n' ? ' ' : byte;
  }
  text.resize(to);
  return text;
}
}  // namespace

void TStringGrid::UserEditCell(int col, int row, std::string text) {
  text = OneLine(std::move(text));
  Application().Deliver([&] {
    if (OnSetEditText) OnSetEditText(this, col, row, text);
    SetCell(col, row, std::move(text));
    edited_ = true;
  });
}

void TStringGrid::UserPaste(const std::string& clipboardText) {
  Application().Deliver([&] {
    if (OnPaste) OnPaste(this, clipboardText);
  });
}

void TStringGrid::UserCopy() {
  Application().Deliver([this] {
    if (!OnCopy) return;
    if (const ClipboardContent content = OnCopy(this); !content.text.empty())
      Application().SetClipboard(content);
  });
}

void TStringGrid::UserEndEdit() {
  if (!edited_) return;
  // Cleared before the handler runs, so a handler that moves the cursor does not end the same edit
  // again.
  edited_ = false;
  Application().Deliver([this] {
    if (OnEditingDone) OnEditingDone(this);
  });
}

// Row and column move one after the other, so a diagonal move counts twice and tells the peer
// twice. A pending edit ends with the row's move, while the column is still the old one.
void TStringGrid::UserMoveCursor(int col, int row) {
  SetRow(row);
  SetCol(col);
}

bool TStringGrid::UserEditorArrow(Arrow arrow, int selectionStart, int selectionEnd, int length) {
  // With length 5, Right leaves the cell from the caret at 5 or from the selection 0 to 5, but not
  // from the selection 2 to 5. In an empty text both arrows leave.
  const bool all = selectionStart == 0 && selectionEnd == length;
  const bool none = selectionStart == selectionEnd;
  const bool atEdge = arrow == Arrow::Left ? selectionEnd == 0 : selectionStart == length;
  const int col = col_ + (arrow == Arrow::Left ? -1 : 1);
  if (!(all || (none && atEdge)) || col < 0 || col >= colCount_) return false;
  UserMoveCursor(col, row_);
  return true;
}

bool TStringGrid::UserEditorEnter(bool backward) {
  const int row = row_ + (backward ? -1 : 1);
  if (row < 0 || row >= rowCount_) return false;
  UserMoveCursor(col_, row);
  return true;
}

void TStringGrid::CellDrawn(int col, int row) {
  Application().Deliver([&] {
    if (OnDrawCell) OnDrawCell(this, col, row);
  });
}
