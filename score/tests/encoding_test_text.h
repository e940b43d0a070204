// Small text helpers shared by the tests of a name's bytes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quellmar::testing {

// The bytes as upper-case hexadecimal digits, two a byte: how failures show them.
inline std::string Hex(std::string_view bytes) {
  std::string hex;
  char two[3];
  for (const char byte : bytes) {
    std::snprintf(two, sizeof two, "%02X", static_cast<unsigned char>(byte));
    hex += two;
  }
  return hex;
}

// One scalar value as UTF-16, a surrogate pair above U+FFFF.
inline std::u16string Utf16(char32_t scalar) {
  if (scalar < 0x10000) return std::u16string(1, static_cast<char16_t>(scalar));
  return {static_cast<char16_t>(0xD800 + ((scalar - 0x10000) >> 10)),
          static_cast<char16_t>(0xDC00 + ((scalar - 0x10000) & 0x3FF))};
}

}  // namespace quellmar::testing
