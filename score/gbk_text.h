// Byte-level helpers for GBK text. A byte of 0x80 or above starts a
// double-byte character that takes the next byte with it.
#pragma once

#include <cstddef>
#include <string_view>

namespace quellmar {

// The upper case of the half-width form of `text`, in one pass, written to
// `out`, which must hold text.size() bytes; returns the number of bytes
// written. Half-width: full-width forms to their single-byte twins (A3A1..A3FE
// to 0x21..0x7E, the ideographic space A1A1 to a space, A1AB to '~', A1EE and
// A1EF to '*'). Upper case: a-z to A-Z, both bytes of every double-byte
// character left as they are.
std::size_t WriteUpperHalfWidth(std::string_view text, char* out);

}  // namespace quellmar
