#pragma once
// Reading a draw back from the result table.
#include <string>

#include "platform/string_grid.h"

// The row (the group) of the result table that holds the name; -1 for none.
inline int GroupOfName(const TStringGrid& result, const std::string& name) {
  for (int row = 0; row < result.RowCount(); ++row)
    for (int col = 1; col < result.ColCount(); ++col)
      if (result.Cell(col, row) == name) return row;
  return -1;
}
