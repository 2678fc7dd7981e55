#pragma once
// Conversions of text: numbers from text, and UTF-8 to UTF-16 and back (for automation strings
// and the Windows API).
#include <cstdint>
#include <string>

// Reads a 32-bit signed decimal number: an optional sign, then digits (leading zeros allowed).
// Anything else, the empty text included, raises EConvertError.
int32_t StrToInt(const std::string& text);

// Whether a byte of UTF-8 text continues a character rather than starting one: text is cut and
// characters are counted at the bytes that do not.
constexpr bool ContinuesCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// UTF-8 to UTF-16 and back.
std::u16string Utf16(const std::string& utf8);
std::string Utf8(const std::u16string& utf16);
