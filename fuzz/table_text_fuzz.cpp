// Load, save, load: for any bytes the second load gives the table of the first, and saving it
// again gives the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "class_list/table_text.h"
#include "platform/errors.h"

namespace {
bool SameCells(const TStringGrid& a, const TStringGrid& b) {
  if (a.ColCount() != b.ColCount() || a.RowCount() != b.RowCount()) return false;
  for (int row = 0; row < a.RowCount(); ++row)
    for (int col = 0; col < a.ColCount(); ++col)
      if (a.Cell(col, row) != b.Cell(col, row)) return false;
  return true;
}

// Tables of millions of cells take the fuzzer a second each and teach it nothing new: their
// refusal and their load are the unit tests' affair.
bool Huge(std::string_view text) {
  size_t lines = 1, longest = 0, length = 0;
  for (char c : text) {
    const bool lineEnd = c == '\r' || c == '\n';
    lines += lineEnd;
    length = lineEnd ? 0 : length + 1;
    longest = std::max(longest, length);
  }
  return (longest + 1) * lines > 20'000;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (Huge(text)) return 0;
  TStringGrid first("G");
  try {
    ParseTableText(first, text, "fuzz");
  } catch (const ETableTooLarge&) {
    if (first.RowCount() != 0 || first.ColCount() != 0) std::abort();  // must stay as it was
    return 0;
  }
  const std::string saved = FormatTableText(first);
  TStringGrid second("G");
  ParseTableText(second, saved, "saved");
  if (!SameCells(first, second) || FormatTableText(second) != saved) std::abort();
  return 0;
}
