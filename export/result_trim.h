#pragma once
// Editing a table by whole rows and columns, for the trim of the result table.
#include "platform/string_grid.h"

// Every row from r on takes the cells of the row below it, the last row is emptied, and the
// table loses its last row.
void RemoveGridRow(TStringGrid& grid, int r);
// The same for columns: every column from c on takes the cells of the column to its right.
void RemoveGridColumn(TStringGrid& grid, int c);
