#pragma once
// The table text format: one line per row, CR LF after each, cells separated by commas; a cell
// holding a comma, a double quote or a byte from 0 to 32 is quoted, its quotes doubled.
#include <string>
#include <string_view>
#include <vector>

#include "platform/string_grid.h"

// The whole file content for a table.
std::string FormatTableText(const TStringGrid& grid);

// Writes the table to the file, replacing it. The old file stays as it was until the new one is
// complete. Raises EFCreateError when the file cannot be created, EOSError when writing fails.
void SaveTableText(const TStringGrid& grid, const std::string& path);

// Gives the table the file's shape and content; blank lines are dropped, and a file without any
// other line leaves the table as it is. Raises EFOpenError when the file cannot be opened.
void LoadTableText(TStringGrid& grid, const std::string& path);

// The fields of one line, in order.
std::vector<std::string> SplitTableLine(std::string_view line);
