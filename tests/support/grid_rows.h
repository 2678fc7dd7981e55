#pragma once
// Tables written and read as rows of cells, for the class list files' tests.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/string_grid.h"

using Rows = std::vector<std::vector<std::string>>;

// A table of that many columns holding the rows; a short row is filled with empty cells.
inline std::unique_ptr<TStringGrid> Grid(int cols, const Rows& rows) {
  std::vector<std::string> cells;
  for (const auto& row : rows) {
    cells.insert(cells.end(), row.begin(), row.end());
    cells.resize(cells.size() + cols - row.size());
  }
  auto grid = std::make_unique<TStringGrid>("G");
  grid->Assign(cols, static_cast<int>(rows.size()), std::move(cells));
  return grid;
}

inline Rows Cells(const TStringGrid& grid) {
  Rows rows(grid.RowCount());
  for (int row = 0; row < grid.RowCount(); ++row)
    for (int col = 0; col < grid.ColCount(); ++col) rows[row].push_back(grid.Cell(col, row));
  return rows;
}
