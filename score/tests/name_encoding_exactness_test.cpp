// The name's bytes held against the rules done the slow way: one character or
// one unit at a time, each through ICU's converters, as the rules read.
#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "encoding_test_text.h"
#include "score/gb18030_2005_codes.h"
#include "score/name_encoding.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUELLMAR_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces AddressSanitizer through __has_feature, GCC through the macro above. The test
// sits in an #if of its own because a compiler without __has_feature could not parse the call
// within the #elif.
#define QUELLMAR_SANITIZED 1
#endif
#endif

namespace {

using quellmar::GbkToName;
using quellmar::NameToGbk;
using quellmar::testing::Hex;
using quellmar::testing::Utf16;

// Under the sanitizers the sweeps of more than a million inputs (the scalars
// beyond the BMP, the four-byte units) take one in seven, so that the suite
// stays within a minute there.
#ifdef QUELLMAR_SANITIZED
constexpr std::size_t kStride = 7;
#else
constexpr std::size_t kStride = 1;
#endif

// BytesOfText puts this in place of NUL and of unpaired surrogates before encoding.
constexpr char32_t kReplacement = 0xFFFD;

// ICU calls this with the error already set. Leaving it set makes the conversion fail for a
// character without bytes, where a substituting callback would write other bytes; Encode turns the
// failure into nullopt.
void NoCallback(const void*, UConverterFromUnicodeArgs*, const UChar*, int32_t, UChar32,
                UConverterCallbackReason, UErrorCode*) {}

// Clearing the error lets the conversion go on past bad bytes; `length` is the number of bytes in
// the bad sequence, so each gets its own U+FFFD.
void OneReplacementPerByte(const void*, UConverterToUnicodeArgs* args, const char*, int32_t length,
                           UConverterCallbackReason reason, UErrorCode* error) {
  // The later reasons (reset, close, clone) are notices about the converter, not bad input, and
  // must write nothing.
  if (reason > UCNV_IRREGULAR) return;
  *error = U_ZERO_ERROR;
  const UChar replacement = 0xFFFD;
  for (int32_t i = 0; i < length && U_SUCCESS(*error); ++i) {
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
  }
}

struct Closer {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// ICU functions return at once when handed a failed error code, so the one check after the three
// calls covers them all, a failed ucnv_open included.
std::unique_ptr<UConverter, Closer> Open(const char* name) {
  UErrorCode error = U_ZERO_ERROR;
  std::unique_ptr<UConverter, Closer> converter(ucnv_open(name, &error));
  ucnv_setFromUCallBack(converter.get(), NoCallback, nullptr, nullptr, nullptr, &error);
  ucnv_setToUCallBack(converter.get(), OneReplacementPerByte, nullptr, nullptr, nullptr, &error);
  if (U_FAILURE(error)) throw std::runtime_error(name);
  return converter;
}

// The rules, each character and each unit on its own.
class SlowRules {
 public:
  std::string BytesOfText(std::u16string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
      char32_t scalar = text[i];
      if (scalar >= 0xD800 && scalar <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
          text[i + 1] <= 0xDFFF) {
        // The `++i` consumes the low half as well. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
        // = 0x1F600.
        scalar = 0x10000 + ((scalar - 0xD800) << 10) + (text[++i] - 0xDC00);
      } else if (scalar == 0 || (scalar >= 0xD800 && scalar <= 0xDFFF)) {
        scalar = kReplacement;
      }
      bytes += BytesOf(scalar);
    }
    return bytes;
  }

  // Code page 936 comes first, then the pinned 2005 codes, then ICU's GB18030. A GB18030 code
  // shorter than four bytes may already belong to another character in code page 936; the scalar
  // then takes that character's GB18030 code. U+4DAE has FE 9F, which code page 936 reads as
  // U+E863, so it gets 83 36 CF 39.
  std::string BytesOf(char32_t scalar) {
    if (const auto cp936 = Encode(cp936_.get(), scalar)) return *cp936;
    if (const auto pinned = quellmar::gb18030_2005::BytesOf(scalar)) return std::string(*pinned);
    std::string bytes = Encode(gb18030_.get(), scalar).value_or("");
    if (bytes.size() < 4) {
      if (const auto taken_by = ReadOne(cp936_.get(), bytes)) {
        bytes = Encode(gb18030_.get(), *taken_by).value_or("");
      }
    }
    return bytes;
  }

  // Four-byte units go through GB18030, all others through code page 936. The cut-off 81 30 81
  // splits into 81 30 and 81, and reads as U+FFFD, '0', U+FFFD.
  std::u16string TextOfBytes(std::string_view bytes) {
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size();) {
      const std::size_t length = UnitLength(bytes, i);
      const std::string_view unit = bytes.substr(i, length);
      if (length == 4) {
        const auto scalar = CharacterOfFourByteUnit(unit);
        text += scalar ? Utf16(*scalar) : std::u16string(4, u'\uFFFD');
      } else {
        text += Read(cp936_.get(), unit);
      }
      i += length;
    }
    return text;
  }

  // What code page 936 reads from a whole text in one go.
  std::u16string Cp936Reading(std::string_view bytes) { return Read(cp936_.get(), bytes); }

 private:
  // Needs i < bytes.size(). The bytes 80 and FF are not lead bytes and stand alone, as does a lead
  // byte at the very end. A lead byte otherwise takes its next byte along, even one that is no
  // valid trail; the converter then sorts that out.
  static std::size_t UnitLength(std::string_view bytes, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    auto is_lead = [](unsigned char b) { return b >= 0x81 && b <= 0xFE; };
    auto is_digit = [](unsigned char b) { return b >= 0x30 && b <= 0x39; };
    if (!is_lead(at(0)) || i + 1 == bytes.size()) return 1;
    // The length is tested first, so `at` never reads past the end.
    const bool four = i + 4 <= bytes.size() && is_digit(at(1)) && is_lead(at(2)) && is_digit(at(3));
    return four ? 4 : 2;
  }

  // The inverse of BytesOf for four-byte units. A character that code page 936 also has is written
  // with its bytes there, so its GB18030 code is free for the character it swapped with: 83 36 CF
  // 39 reads as U+E863, whose FE 9F is U+4DAE in GB18030, and that is the answer.
  std::optional<char32_t> CharacterOfFourByteUnit(std::string_view unit) {
    if (const auto pinned = quellmar::gb18030_2005::CharacterOf(unit)) return pinned;
    const auto scalar = ReadOne(gb18030_.get(), unit);
    if (!scalar) return std::nullopt;
    const auto cp936 = Encode(cp936_.get(), *scalar);
    if (!cp936) return scalar;
    const auto swapped = ReadOne(gb18030_.get(), *cp936);
    // The swap counts only if encoding the partner gives this very unit back; otherwise no name
    // contains the unit and it becomes four U+FFFD.
    if (swapped && !Encode(cp936_.get(), *swapped) && BytesOf(*swapped) == unit) return swapped;
    return std::nullopt;
  }

  static std::optional<std::string> Encode(UConverter* converter, char32_t scalar) {
    const std::u16string units = Utf16(scalar);
    // Room for the longest code, four bytes, and ICU's terminating NUL.
    char bytes[8];
    UErrorCode error = U_ZERO_ERROR;
    ucnv_resetFromUnicode(converter);
    const int32_t length = ucnv_fromUChars(converter, bytes, sizeof bytes, units.data(),
                                           static_cast<int32_t>(units.size()), &error);
    if (U_FAILURE(error) || length == 0) return std::nullopt;
    return std::string(bytes, static_cast<std::size_t>(length));
  }

  static std::u16string Read(UConverter* converter, std::string_view bytes) {
    std::u16string text(bytes.size() * 2 + 2, u'\0');
    UErrorCode error = U_ZERO_ERROR;
    ucnv_resetToUnicode(converter);
    const int32_t count = ucnv_toUChars(converter, text.data(), static_cast<int32_t>(text.size()),
                                        bytes.data(), static_cast<int32_t>(bytes.size()), &error);
    // A text rather than an exception, so that an ICU failure shows up as a difference in the
    // comparison.
    if (U_FAILURE(error)) return u"(ICU failed)";
    text.resize(static_cast<std::size_t>(count));
    return text;
  }

  // The one character read, if the bytes name exactly one and no U+FFFD came of them.
  static std::optional<char32_t> ReadOne(UConverter* converter, std::string_view bytes) {
    UErrorCode error = U_ZERO_ERROR;
    UChar units[4];
    ucnv_resetToUnicode(converter);
    // With the usual callback a single bad byte would come back as one U+FFFD and pass for a
    // character. Stopping instead keeps it apart from GB18030's real code for U+FFFD, 84 31 A4 37.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    const int32_t count = ucnv_toUChars(converter, units, 4, bytes.data(),
                                        static_cast<int32_t>(bytes.size()), &error);
    // A fresh code is needed: given the failed `error`, ICU would skip the call and leave the
    // stopping callback on the shared converter, and later calls to Read would fail on bad bytes.
    UErrorCode restore = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter, OneReplacementPerByte, nullptr, nullptr, nullptr, &restore);
    if (U_FAILURE(error)) return std::nullopt;
    if (count == 1 && (units[0] < 0xD800 || units[0] > 0xDFFF)) return units[0];
    if (count == 2 && units[0] >= 0xD800 && units[0] <= 0xDBFF && units[1] >= 0xDC00 &&
        units[1] <= 0xDFFF) {
      return 0x10000 + ((char32_t{units[0]} - 0xD800) << 10) + (units[1] - 0xDC00);
    }
    // Nothing was read, or more than one character.
    return std::nullopt;
  }

  std::unique_ptr<UConverter, Closer> cp936_ = Open("windows-936-2000");
  std::unique_ptr<UConverter, Closer> gb18030_ = Open("gb18030");
};

// Stops a sweep after a few reported differences, counting the rest.
class Differences {
 public:
  // `describe` is a callable, so a message is built only for the first ten differences and not for
  // each passing input.
  template <typename Describe>
  void Check(bool same, Describe describe) {
    if (same) return;
    if (++count_ <= 10) ADD_FAILURE() << describe();
  }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

TEST(NameToGbkExactness, EveryUnitAloneAndEveryScalarBeyondTheBmp) {
  SlowRules rules;
  Differences differences;
  // The counter is wider than char16_t, which would wrap from 0xFFFF to 0 and never end the loop.
  for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
    const std::u16string text(1, static_cast<char16_t>(unit));
    const std::string expected = rules.BytesOfText(text);
    const std::string bytes = NameToGbk(text);
    differences.Check(bytes == expected, [&] {
      return Hex(bytes) + ", expected " + Hex(expected) + " for unit " + std::to_string(unit);
    });
  }
  for (char32_t scalar = 0x10000; scalar <= 0x10FFFF; scalar += kStride) {
    const std::string expected = rules.BytesOf(scalar);
    const std::string bytes = NameToGbk(Utf16(scalar));
    differences.Check(bytes == expected, [&] {
      return Hex(bytes) + ", expected " + Hex(expected) + " for U+" + std::to_string(scalar);
    });
  }
  EXPECT_EQ(differences.count(), 0);
}

TEST(GbkToNameExactness, EverySequenceOfOneTwoAndFourBytesAndEveryCutOffOne) {
  SlowRules rules;
  Differences differences;
  const auto check = [&](const std::string& bytes) {
    const std::u16string text = GbkToName(bytes);
    differences.Check(text == rules.TextOfBytes(bytes),
                      [&] { return "differs for bytes " + Hex(bytes); });
  };
  for (int first = 0; first < 256; ++first) {
    check(std::string(1, static_cast<char>(first)));
    for (int second = 0; second < 256; ++second) {
      check({static_cast<char>(first), static_cast<char>(second)});
    }
  }
  // Counts skipped units too, so the total checked below holds for either stride.
  std::size_t n = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (char digit = '0'; digit <= '9'; ++digit) {
      for (int third = 0x81; third <= 0xFE; ++third) {
        const std::string cut_off = {static_cast<char>(lead), digit, static_cast<char>(third)};
        check(cut_off);
        for (char fourth = '0'; fourth <= '9'; ++fourth) {
          // Seven shares no factor with ten, so even the thinned sweep meets every last digit as
          // the third byte moves on.
          if (n++ % kStride == 0) check(cut_off + fourth);
        }
      }
    }
  }
  EXPECT_EQ(n, 126u * 10 * 126 * 10);
  EXPECT_EQ(differences.count(), 0);
}

// Texts of every kind of unit side by side: each character's bytes must not
// depend on its neighbours, in either direction.
TEST(NameBytesExactness, RandomTextsAndBytes) {
  SlowRules rules;
  Differences differences;
  // A fixed seed and plain remainders give the same draws on each run, so a reported round can be
  // repeated.
  std::mt19937 random(20261230);
  const auto pick = [&](std::uint32_t below) {
    return static_cast<std::uint32_t>(random() % below);
  };
  for (int round = 0; round < 30000; ++round) {
    std::u16string text;
    // Now and then a text longer than the pieces that results are written in.
    const std::uint32_t pieces = round % 500 == 0 ? 3000 : 40;
    for (std::uint32_t k = pick(pieces); k > 0; --k) {
      switch (pick(6)) {
        case 0:  // a run of ASCII, NUL and U+0080 included, across the eight-unit words
          for (std::uint32_t n = pick(20); n > 0; --n) {
            text += static_cast<char16_t>(pick(50) == 0 ? pick(2) * 0x80 : 1 + pick(0x7F));
          }
          break;
        case 1:
          text += static_cast<char16_t>(0x4E00 + pick(0x5200));
          break;
        case 2:
          // Two such pieces in a row may happen to form a valid pair.
          text += static_cast<char16_t>(0xD800 + pick(0x800));
          break;  // halves of pairs
        case 3:
          text += Utf16(0x10000 + pick(0x100000));
          break;
        case 4:
          text += static_cast<char16_t>(0xE000 + pick(0x1FFE));
          break;
        default:
          text += static_cast<char16_t>(pick(0x10000));
          break;
      }
    }
    const std::string bytes = NameToGbk(text);
    differences.Check(bytes == rules.BytesOfText(text),
                      [&] { return "round " + std::to_string(round) + ": " + Hex(bytes); });

    std::string raw;
    for (std::uint32_t k = pick(pieces * 3 / 2); k > 0; --k) {
      // Lead bytes and digits often, so that four-byte units and cut-off ones
      // occur, and runs of ASCII.
      const std::uint32_t kind = pick(5);
      if (kind == 4) {
        for (std::uint32_t n = pick(20); n > 0; --n) raw += static_cast<char>(pick(0x81));
        continue;
      }
      raw += static_cast<char>(kind == 0   ? 0x81 + pick(0x7E)
                               : kind == 1 ? '0' + pick(10)
                                           : pick(256));
    }
    differences.Check(GbkToName(raw) == rules.TextOfBytes(raw),
                      [&] { return "differs for bytes " + Hex(raw); });
    // Without four-byte units, the reading is code page 936's of the whole text at once.
    for (std::size_t i = 1; i < raw.size(); ++i) {
      const auto previous = static_cast<unsigned char>(raw[i - 1]);
      // A four-byte unit needs a digit right after a lead byte, so none is left: 81 30 81 30
      // becomes 81 78 81 78, two double-byte units.
      if (previous >= 0x81 && previous <= 0xFE && raw[i] >= '0' && raw[i] <= '9') raw[i] = 'x';
    }
    differences.Check(GbkToName(raw) == rules.Cp936Reading(raw),
                      [&] { return "differs from a reading in one go for " + Hex(raw); });
  }
  EXPECT_EQ(differences.count(), 0);
}

}  // namespace
