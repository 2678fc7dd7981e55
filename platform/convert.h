#pragma once
#include <cstdint>
#include <string>

// Reads a 32-bit signed decimal number: an optional sign, then digits (leading zeros allowed).
// Anything else, the empty text included, raises EConvertError.
int32_t StrToInt(const std::string& text);
