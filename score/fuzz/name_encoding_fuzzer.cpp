// Arbitrary UTF-16 in: encoding and decoding never fail, a name never gets a
// NUL byte, every text of whole characters but NUL comes back as it went in,
// and what comes back has the same bytes. Arbitrary bytes in: decoding never
// fails, and what it reads from a Text (no NUL) encodes back to bytes that read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "score/name_encoding.h"

namespace {

bool IsWholeCharactersWithoutNul(const std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  std::memcpy(text.data(), data, size / 2 * 2);

  const quellmar::Text bytes = quellmar::NameToGbk(text);
  if (bytes.find('\0') != quellmar::Text::npos) std::abort();
  const std::u16string back = quellmar::GbkToName(bytes);
  if (IsWholeCharactersWithoutNul(text) && back != text) std::abort();
  if (quellmar::NameToGbk(back) != bytes) std::abort();  // what is shown scores the same

  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  const std::u16string read = quellmar::GbkToName(raw);
  const bool is_text = raw.find('\0') == std::string_view::npos;  // a Text holds no NUL
  if (is_text && quellmar::GbkToName(quellmar::NameToGbk(read)) != read) std::abort();
  return 0;
}
