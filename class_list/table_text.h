#pragma once
// The table text format: one line per row, CR LF after each, cells separated by commas; a cell
// holding a comma, a double quote or a byte from 0 to 32 is quoted, its quotes doubled.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/string_grid.h"

// What a file may make us hold: far more than any class list or result, far less than a school
// computer's memory.
constexpr uint64_t kMaxTableCells = 10'000'000;
constexpr uint64_t kMaxTableTextBytes = 512ull << 20;

// The whole file content for a table.
std::string FormatTableText(const TStringGrid& grid);

// Writes the table to the file, replacing it; through a symbolic link, the link's target. The old
// file stays as it was until the new one is complete. Raises EFCreateError when the file cannot
// be created (no permission, or something that is no regular file), EOSError when writing fails.
void SaveTableText(const TStringGrid& grid, const std::string& path);

// Gives the table the file's shape and content; blank lines are dropped, and a file without any
// other line leaves the table as it is. Raises EFOpenError when the file cannot be opened or is no
// regular file, ETableTooLarge when it would exceed the limits above; the table is then unchanged.
void LoadTableText(TStringGrid& grid, const std::string& path);

// LoadTableText on text already read; source names it in an error.
void ParseTableText(TStringGrid& grid, std::string_view text, const std::string& source);

// The fields of one line, in order.
std::vector<std::string> SplitTableLine(std::string_view line);
