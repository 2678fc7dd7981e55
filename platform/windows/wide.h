#pragma once
// Text across the Windows API: the program's UTF-8 to the UTF-16 of the ...W functions and back.
#include <string>
#include <string_view>

#include "platform/convert.h"

inline std::wstring Wide(std::string_view utf8) {
  const std::u16string text = Utf16(std::string(utf8));
  return std::wstring(text.begin(), text.end());
}

inline std::string Utf8(const std::wstring& wide) {
  return Utf8(std::u16string(wide.begin(), wide.end()));
}
