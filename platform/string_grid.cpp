#include "platform/string_grid.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/errors.h"

void TStringGrid::SetRowCount(int rows) {
  rows = std::max(rows, 0);
  if (rows == rowCount_) return;
  rowCount_ = rows;
  cells_.resize(static_cast<size_t>(rows) * colCount_);
  ClampCursor();
  if (gridPeer_) gridPeer_->ShapeChanged();
}

void TStringGrid::SetColCount(int cols) {
  cols = std::max(cols, 0);
  if (cols == colCount_) return;
  std::vector<std::string> cells(static_cast<size_t>(rowCount_) * cols);
  for (int row = 0; row < rowCount_; ++row)
    for (int col = 0; col < std::min(cols, colCount_); ++col)
      cells[static_cast<size_t>(row) * cols + col] = std::move(At(col, row));
  cells_ = std::move(cells);
  colCount_ = cols;
  colWidths_.resize(cols, defaultColWidth_);
  ClampCursor();
  if (gridPeer_) gridPeer_->ShapeChanged();
}

void TStringGrid::Assign(int cols, std::vector<std::vector<std::string>> rows) {
  cols = std::max(cols, 0);
  colCount_ = cols;
  rowCount_ = static_cast<int>(rows.size());
  cells_.assign(rows.size() * cols, std::string());
  for (int row = 0; row < rowCount_; ++row) {
    const int filled = std::min(cols, static_cast<int>(rows[row].size()));
    for (int col = 0; col < filled; ++col) At(col, row) = std::move(rows[row][col]);
  }
  colWidths_.resize(cols, defaultColWidth_);
  ClampCursor();
  if (gridPeer_) gridPeer_->ShapeChanged();
}

void TStringGrid::CheckRange(int col, int row) const {
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) throw EGridRange(col, row);
}

const std::string& TStringGrid::Cell(int col, int row) const {
  CheckRange(col, row);
  return cells_[static_cast<size_t>(row) * colCount_ + col];
}

void TStringGrid::SetCell(int col, int row, std::string text) {
  CheckRange(col, row);
  if (At(col, row) == text) return;
  At(col, row) = std::move(text);
  if (gridPeer_) gridPeer_->CellChanged(col, row);
}

void TStringGrid::Clean() {
  for (auto& cell : cells_) cell.clear();
  if (gridPeer_) gridPeer_->ShapeChanged();
}

void TStringGrid::SetColWidth(int col, int width) {
  if (colWidths_.at(col) == width) return;
  colWidths_[col] = width;
  if (gridPeer_) gridPeer_->ColWidthChanged(col);
}

void TStringGrid::SetCol(int col) {
  if (col < 0 || col >= colCount_) return;
  cursorPlaced_ = true;
  if (col == col_) return;
  col_ = col;
  if (gridPeer_) gridPeer_->CursorChanged();
}

void TStringGrid::SetRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  cursorPlaced_ = true;
  if (row == row_) return;
  row_ = row;
  if (gridPeer_) gridPeer_->CursorChanged();
}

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
  Application().Deliver([&] {
    if (OnKeyDown) OnKeyDown(this, key);
  });
  return cursorPlaced_;
}

void TStringGrid::UserKeyUp(uint16_t key) {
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

void TStringGrid::UserEditCell(int col, int row, std::string text) {
  Application().Deliver([&] { SetCell(col, row, std::move(text)); });
}

void TStringGrid::UserMoveCursor(int col, int row) {
  SetRow(row);
  SetCol(col);
}

void TStringGrid::CellDrawn(int col, int row) {
  Application().Deliver([&] {
    if (OnDrawCell) OnDrawCell(this, col, row);
  });
}
