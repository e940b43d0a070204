#include "score/gbk_text.h"

#include <cstddef>

namespace quellmar {
namespace {

constexpr bool StartsDoubleByte(unsigned char byte) { return byte >= 0x80; }

// The single byte a full-width pair stands for, or 0 when it has none.
constexpr char HalfWidthOf(unsigned char lead, unsigned char trail) {
  if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) return static_cast<char>(trail & 0x7F);
  if (lead == 0xA1) {
    switch (trail) {
      case 0xA1:
        return ' ';
      case 0xAB:
        return '~';
      case 0xEE:
      case 0xEF:
        return '*';
      default:
        break;
    }
  }
  return 0;
}

}  // namespace

// Half-width conversion keeps double-byte pairs where they were and only
// ever turns a pair into one ASCII byte, so upper-casing each ASCII byte as
// it is written skips exactly the pairs that upper-casing the half-width
// text afterwards would skip.
std::size_t WriteUpperHalfWidth(std::string_view text, char* out) {
  char* const begin = out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (!StartsDoubleByte(lead)) {
      *out++ = static_cast<char>(lead >= 'a' && lead <= 'z' ? lead - 'a' + 'A' : lead);
      continue;
    }
    if (i + 1 == text.size()) {
      *out++ = text[i];
      break;
    }
    const auto trail = static_cast<unsigned char>(text[++i]);
    if (const char half = HalfWidthOf(lead, trail); half != 0) {
      *out++ = (half >= 'a' && half <= 'z') ? static_cast<char>(half - 'a' + 'A') : half;
    } else {
      *out++ = static_cast<char>(lead);
      *out++ = static_cast<char>(trail);
    }
  }
  return static_cast<std::size_t>(out - begin);
}

}  // namespace quellmar
