// Arbitrary UTF-16 in: encoding, decoding and scoring never fail, and every
// text of scalar values comes back as it went in, but for the few that have
// no bytes of their own (NUL and 24 private-use code points become U+FFFD).
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "score/score.h"
#include "ui/text_bridge.h"

namespace {

bool HasNoBytesOfItsOwn(char32_t scalar) {
  static constexpr char32_t kPrivateUseWithoutCode[] = {
      0xE78D, 0xE78E, 0xE78F, 0xE790, 0xE791, 0xE792, 0xE793, 0xE794,
      0xE795, 0xE796, 0xE816, 0xE817, 0xE818, 0xE81E, 0xE826, 0xE82B,
      0xE82C, 0xE831, 0xE832, 0xE83B, 0xE843, 0xE854, 0xE855, 0xE864};
  if (scalar == 0) return true;
  for (const char32_t c : kPrivateUseWithoutCode) {
    if (c == scalar) return true;
  }
  return false;
}

// True when `text` is whole characters only, none of them without bytes.
bool RoundTripExpected(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t scalar = text[i].unicode();
    if (text[i].isHighSurrogate()) {
      if (i + 1 == text.size() || !text[i + 1].isLowSurrogate()) return false;
      scalar = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    } else if (text[i].isLowSurrogate()) {
      return false;
    }
    if (HasNoBytesOfItsOwn(scalar)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
  std::memcpy(text.data(), data, size / 2 * 2);

  const quellmar::Text bytes = quellmar::ui::ToGbk(text);
  if (bytes.find('\0') != quellmar::Text::npos) std::abort();  // a Text never holds NUL
  const QString back = quellmar::ui::FromGbk(bytes);
  if (RoundTripExpected(text) && back != text) std::abort();
  if (quellmar::ui::ToGbk(back) != bytes) std::abort();  // what is shown scores the same
  const quellmar::CharacterScore score = quellmar::ComputeCharacterScore(bytes);
  if (score < 0 || score > 100) std::abort();
  return 0;
}
