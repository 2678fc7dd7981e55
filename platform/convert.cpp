#include "platform/convert.h"

#include <charconv>
#include <limits>

#include "platform/errors.h"

int32_t StrToInt(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  bool negative = false;
  if (begin != end && (*begin == '+' || *begin == '-')) {
    negative = *begin == '-';
    ++begin;
  }
  // Parse the magnitude wide so that "-2147483648" converts and "2147483648" does not.
  int64_t magnitude = 0;
  auto [stop, ec] = std::from_chars(begin, end, magnitude);
  const int64_t value = negative ? -magnitude : magnitude;
  if (begin == end || *begin == '-' || *begin == '+' || ec != std::errc() || stop != end ||
      value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    throw EConvertError("\"" + text + "\" is an invalid integer");
  return static_cast<int32_t>(value);
}
