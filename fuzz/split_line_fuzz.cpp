// Any line splits without fault; fields without a line break come back from their own line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "class_list/table_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> fields = SplitTableLine(line);
  for (const std::string& field : fields)
    if (field.find_first_of("\r\n") != std::string::npos) return 0;
  if (fields.empty()) return 0;
  TStringGrid grid("G");
  grid.Assign(static_cast<int>(fields.size()), 1, fields);
  std::string text = FormatTableText(grid);
  text.resize(text.size() - 2);  // without its CR LF
  if (SplitTableLine(text) != fields) std::abort();
  return 0;
}
