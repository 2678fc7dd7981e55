#include "platform/string_grid.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/errors.h"

void TStringGrid::SetRowCount(int rows) {
  rows = std::max(rows, 0);
  if (rows == RowCount()) return;
  cells_.resize(rows, std::vector<std::string>(colCount_));
  ClampCursor();
  if (gridPeer_) gridPeer_->ShapeChanged();
}

void TStringGrid::SetColCount(int cols) {
  cols = std::max(cols, 0);
  if (cols == colCount_) return;
  colCount_ = cols;
  for (auto& row : cells_) row.resize(cols);
  colWidths_.resize(cols, defaultColWidth_);
  ClampCursor();
  if (gridPeer_) gridPeer_->ShapeChanged();
}

void TStringGrid::CheckRange(int col, int row) const {
  if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount()) throw EGridRange(col, row);
}

const std::string& TStringGrid::Cell(int col, int row) const {
  CheckRange(col, row);
  return cells_[row][col];
}

void TStringGrid::SetCell(int col, int row, std::string text) {
  CheckRange(col, row);
  if (cells_[row][col] == text) return;
  cells_[row][col] = std::move(text);
  if (gridPeer_) gridPeer_->CellChanged(col, row);
}

void TStringGrid::Clean() {
  for (auto& row : cells_)
    for (auto& cell : row) cell.clear();
  if (gridPeer_) gridPeer_->ShapeChanged();
}

void TStringGrid::SetColWidth(int col, int width) {
  if (colWidths_.at(col) == width) return;
  colWidths_[col] = width;
  if (gridPeer_) gridPeer_->ColWidthChanged(col);
}

void TStringGrid::SetCol(int col) {
  if (col < 0 || col >= colCount_ || col == col_) return;
  col_ = col;
  if (gridPeer_) gridPeer_->CursorChanged();
}

void TStringGrid::SetRow(int row) {
  if (row < 0 || row >= RowCount() || row == row_) return;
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

void TStringGrid::UserKeyDown(uint16_t key) {
  Application().Deliver([&] {
    if (OnKeyDown) OnKeyDown(this, key);
  });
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
