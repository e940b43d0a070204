// Byte-level helpers for GBK text. A byte of 0x80 or above starts a
// double-byte character that takes the next byte with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quellmar {

// Full-width forms to their single-byte twins: A3A1..A3FE to 0x21..0x7E,
// the ideographic space A1A1 to a space, A1AB to '~', A1EE and A1EF to '*'.
std::string ToHalfWidth(std::string_view text);

// a-z to A-Z; both bytes of every double-byte character stay as they are.
std::string ToUpperAscii(std::string_view text);

// ToUpperAscii(ToHalfWidth(text)) in one pass, written to `out`, which must
// hold text.size() bytes; returns the number of bytes written.
std::size_t WriteUpperHalfWidth(std::string_view text, char* out);

}  // namespace quellmar
