// The half-width and upper-case conversions as their definitions state them,
// one pass each: the reference the program's one-pass form
// (WriteUpperHalfWidth) is checked against.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quellmar::testing {

// Full-width forms to their single-byte twins: A3A1..A3FE to 0x21..0x7E,
// the ideographic space A1A1 to a space, A1AB to '~', A1EE and A1EF to '*'.
inline std::string ToHalfWidth(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80 || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const auto trail = static_cast<unsigned char>(text[++i]);
    if (lead == 0xA3 && trail >= 0xA1 && trail != 0xFF) {
      out += static_cast<char>(trail - 0x80);
    } else if (lead == 0xA1 && trail == 0xA1) {
      out += ' ';
    } else if (lead == 0xA1 && trail == 0xAB) {
      out += '~';
    } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
      out += '*';
    } else {
      out += text.substr(i - 1, 2);
    }
  }
  return out;
}

// a-z to A-Z; both bytes of every double-byte character stay as they are.
inline std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte >= 0x80) {
      ++i;  // the trail byte may look like a letter; it is not one
    } else if (byte >= 'a' && byte <= 'z') {
      out[i] = static_cast<char>(byte - 'a' + 'A');
    }
  }
  return out;
}

}  // namespace quellmar::testing
