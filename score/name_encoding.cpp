#include "score/name_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "score/gb18030_2005_codes.h"

namespace quellmar {
namespace {

constexpr char32_t kReplacementCharacter = U'\uFFFD';
constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// ICU's own callbacks skip default-ignorable characters (U+00AD, U+200B, the
// tag characters, ...) without a word when a code page lacks them; these
// report every character instead.
void StopFromUnicode(const void*, UConverterFromUnicodeArgs*, const UChar*, int32_t, UChar32,
                     UConverterCallbackReason, UErrorCode*) {}
void StopToUnicode(const void*, UConverterToUnicodeArgs*, const char*, int32_t,
                   UConverterCallbackReason, UErrorCode*) {}

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter Open(const char* name) {
  UErrorCode error = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &error));
  if (U_FAILURE(error)) throw std::runtime_error(std::string("ICU has no converter ") + name);
  ucnv_setFromUCallBack(converter.get(), StopFromUnicode, nullptr, nullptr, nullptr, &error);
  ucnv_setToUCallBack(converter.get(), StopToUnicode, nullptr, nullptr, nullptr, &error);
  return converter;
}

// ICU's UTF-16 macros do not pass this project's sign-conversion warnings.
constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Writes one scalar value at `out` as one or two units; returns how many.
std::size_t PutUtf16(char32_t scalar, char16_t* out) {
  if (scalar < 0x10000) {
    out[0] = static_cast<char16_t>(scalar);
    return 1;
  }
  out[0] = static_cast<char16_t>(0xD800 + ((scalar - 0x10000) >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + ((scalar - 0x10000) & 0x3FF));
  return 2;
}

// The bytes `converter` gives one character, or nothing.
std::optional<std::string> EncodeOne(UConverter* converter, char32_t scalar) {
  UChar units[2];
  const auto count = static_cast<int32_t>(PutUtf16(scalar, units));
  char bytes[8];
  UErrorCode error = U_ZERO_ERROR;
  ucnv_resetFromUnicode(converter);
  const int32_t length = ucnv_fromUChars(converter, bytes, sizeof bytes, units, count, &error);
  if (U_FAILURE(error) || length == 0) return std::nullopt;
  return std::string(bytes, static_cast<std::size_t>(length));
}

// The one character that `converter` reads from `bytes`, or nothing.
std::optional<char32_t> DecodeOne(UConverter* converter, std::string_view bytes) {
  UChar units[4];
  UErrorCode error = U_ZERO_ERROR;
  ucnv_resetToUnicode(converter);
  const int32_t count =
      ucnv_toUChars(converter, units, 4, bytes.data(), static_cast<int32_t>(bytes.size()), &error);
  if (U_FAILURE(error) || count == 0) return std::nullopt;
  const bool is_pair = count == 2 && IsHighSurrogate(units[0]) && IsLowSurrogate(units[1]);
  if (is_pair) return 0x10000 + ((char32_t{units[0]} - 0xD800) << 10) + (units[1] - 0xDC00);
  if (count == 1 && !IsHighSurrogate(units[0]) && !IsLowSurrogate(units[0])) return units[0];
  return std::nullopt;
}

// GB18030's structure: a lead byte, a digit, a lead byte, a digit.
bool StartsFourByteUnit(std::string_view bytes, std::size_t i) {
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
  auto is_lead = [](unsigned char b) { return b >= 0x81 && b <= 0xFE; };
  auto is_digit = [](unsigned char b) { return b >= 0x30 && b <= 0x39; };
  return i + 4 <= bytes.size() && is_lead(at(0)) && is_digit(at(1)) && is_lead(at(2)) &&
         is_digit(at(3));
}

// The converters one thread uses: code page 936 for the bulk of a name, and
// the single-character look-ups that the rule for every other character needs.
class Codecs {
 public:
  Codecs()
      : bulk_cp936_(Open("windows-936-2000")),
        cp936_(Open("windows-936-2000")),
        gb18030_(Open("gb18030")) {
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setFromUCallBack(bulk_cp936_.get(), WriteOtherCharacter, this, nullptr, nullptr, &error);
    ucnv_setToUCallBack(bulk_cp936_.get(), WriteReplacements, nullptr, nullptr, nullptr, &error);
    if (U_FAILURE(error)) throw std::runtime_error("ICU refused a conversion callback");
  }

  UConverter* bulk_cp936() { return bulk_cp936_.get(); }

  // Rules 2 and 3 for a character that code page 936 lacks. A pasted name
  // repeats its few emoji or rare ideographs many times, and one look-up in
  // ICU costs far more than a code page conversion per character, so the
  // answers of both directions are kept in small caches.
  std::string_view OtherCharacterBytesCached(char32_t scalar) {
    CachedBytes& entry = bytes_cache_[scalar % bytes_cache_.size()];
    if (entry.scalar != scalar) {
      const std::string bytes = OtherCharacterBytes(scalar);
      entry.scalar = scalar;
      entry.size = static_cast<std::uint8_t>(std::min(bytes.size(), sizeof entry.bytes));
      std::memcpy(entry.bytes, bytes.data(), entry.size);
    }
    return {entry.bytes, entry.size};
  }

  // The character of a four-byte unit, or U+FFFD's stand-in kNoCharacter.
  char32_t DecodeFourByteUnitCached(std::string_view unit) {
    std::uint32_t key;
    std::memcpy(&key, unit.data(), 4);
    CachedScalar& entry = scalar_cache_[key % scalar_cache_.size()];
    if (entry.key != key || !entry.valid) {
      entry.key = key;
      entry.valid = true;
      entry.scalar = DecodeFourByteUnit(unit).value_or(kNoCharacter);
    }
    return entry.scalar;
  }

  std::string OtherCharacterBytes(char32_t scalar) {
    if (const auto pinned = gb18030_2005::BytesOf(scalar)) return std::string(*pinned);
    std::string bytes = EncodeOne(gb18030_.get(), scalar).value_or(std::string());
    if (bytes.size() < 4) {
      if (const auto taken_by = DecodeOne(cp936_.get(), bytes)) {
        bytes = EncodeOne(gb18030_.get(), *taken_by).value_or(std::string());
      }
    }
    return bytes;
  }

  // The character whose bytes are this four-byte unit, or nothing.
  std::optional<char32_t> DecodeFourByteUnit(std::string_view unit) {
    if (const auto pinned = gb18030_2005::CharacterOf(unit)) return pinned;
    const auto scalar = DecodeOne(gb18030_.get(), unit);
    if (!scalar) return std::nullopt;
    const auto cp936_bytes = EncodeOne(cp936_.get(), *scalar);
    if (!cp936_bytes) return scalar;
    // A character of code page 936 never uses its GB18030 bytes; they belong
    // to the one that GB18030 gave its code page 936 bytes, if any.
    const auto swapped = DecodeOne(gb18030_.get(), *cp936_bytes);
    if (swapped && !EncodeOne(cp936_.get(), *swapped) && OtherCharacterBytes(*swapped) == unit) {
      return swapped;
    }
    return std::nullopt;
  }

 private:
  static void WriteOtherCharacter(const void* context, UConverterFromUnicodeArgs* args,
                                  const UChar*, int32_t, UChar32 code_point,
                                  UConverterCallbackReason reason, UErrorCode* error) {
    if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL) return;
    // Illegal means half of a surrogate pair.
    const char32_t scalar =
        reason == UCNV_ILLEGAL ? kReplacementCharacter : static_cast<char32_t>(code_point);
    auto* codecs = static_cast<Codecs*>(const_cast<void*>(context));
    const std::string_view bytes = codecs->OtherCharacterBytesCached(scalar);
    *error = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, bytes.data(), static_cast<int32_t>(bytes.size()), 0, error);
  }

  static void WriteReplacements(const void*, UConverterToUnicodeArgs* args, const char*,
                                int32_t length, UConverterCallbackReason reason,
                                UErrorCode* error) {
    if (reason > UCNV_IRREGULAR) return;
    *error = U_ZERO_ERROR;
    const UChar replacement = static_cast<UChar>(kReplacementCharacter);
    for (int32_t i = 0; i < length && U_SUCCESS(*error); ++i) {
      ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
    }
  }

  struct CachedBytes {
    char32_t scalar = kNoCharacter;
    std::uint8_t size = 0;
    char bytes[4] = {};
  };
  struct CachedScalar {
    std::uint32_t key = 0;
    bool valid = false;
    char32_t scalar = kNoCharacter;
  };

  Converter bulk_cp936_;
  Converter cp936_;
  Converter gb18030_;
  std::array<CachedBytes, 1024> bytes_cache_;
  std::array<CachedScalar, 1024> scalar_cache_;
};

// A set of converters serves one thread at a time: each conversion borrows
// one of those made so far, or a new one, and gives it back; they last for
// the run. (Not thread_local: MinGW frees a thread's thread_local storage
// before it runs their destructors, so converters kept that way crashed
// when a thread other than the first ended.)
class BorrowedCodecs {
 public:
  BorrowedCodecs() {
    {
      const std::lock_guard lock(Pool().mutex);
      if (!Pool().idle.empty()) {
        codecs_ = std::move(Pool().idle.back());
        Pool().idle.pop_back();
      }
    }
    if (!codecs_) codecs_ = std::make_unique<Codecs>();
  }
  ~BorrowedCodecs() {
    const std::lock_guard lock(Pool().mutex);
    try {
      Pool().idle.push_back(std::move(codecs_));
    } catch (const std::bad_alloc&) {
      // Out of memory: this set goes, the next conversion makes another.
    }
  }
  BorrowedCodecs(const BorrowedCodecs&) = delete;
  BorrowedCodecs& operator=(const BorrowedCodecs&) = delete;

  Codecs& operator*() const { return *codecs_; }

 private:
  struct Sets {
    std::mutex mutex;
    std::vector<std::unique_ptr<Codecs>> idle;
  };
  static Sets& Pool() {
    static Sets sets;
    return sets;
  }

  std::unique_ptr<Codecs> codecs_;
};

void CheckConversion(UErrorCode error) {
  if (U_FAILURE(error)) throw std::runtime_error(std::string("ICU: ") + u_errorName(error));
}

// How many bytes the unit at `i` takes: four for GB18030's four-byte
// structure, two behind any lead byte, else one. Code page 936 reads a lead
// byte with a trail that is no trail as U+FFFD and the trail on its own, both
// inside the same two bytes, so its reading never straddles these units.
std::size_t UnitLength(std::string_view bytes, std::size_t i) {
  const auto byte = static_cast<unsigned char>(bytes[i]);
  if (byte < 0x81 || byte > 0xFE || i + 1 == bytes.size()) return 1;
  return StartsFourByteUnit(bytes, i) ? 4 : 2;
}

// Reads a stretch of whole units: code page 936 reads it in one go, noting
// where each unit it writes came from, and its reading of each four-byte unit
// is replaced by what the rules make of that unit.
void DecodeStretch(Codecs& codecs, std::string_view bytes, std::u16string& cp936_units,
                   std::vector<int32_t>& sources, std::u16string& out) {
  UConverter* converter = codecs.bulk_cp936();
  ucnv_resetToUnicode(converter);
  // Code page 936 never writes more than one unit per byte.
  cp936_units.resize(bytes.size());
  sources.resize(bytes.size());
  UChar* target = cp936_units.data();
  const char* source = bytes.data();
  UErrorCode error = U_ZERO_ERROR;
  ucnv_toUnicode(converter, &target, cp936_units.data() + cp936_units.size(), &source,
                 bytes.data() + bytes.size(), sources.data(), true, &error);
  CheckConversion(error);
  const auto count = static_cast<std::size_t>(target - cp936_units.data());

  std::size_t k = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = UnitLength(bytes, i);
    const auto unit_end = static_cast<int32_t>(i + length);
    if (length == 4) {
      while (k < count && sources[k] < unit_end) ++k;
      const char32_t scalar = codecs.DecodeFourByteUnitCached(bytes.substr(i, 4));
      if (scalar == kNoCharacter) {
        out.append(4, static_cast<char16_t>(kReplacementCharacter));
      } else {
        char16_t units[2];
        out.append(units, PutUtf16(scalar, units));
      }
    } else {
      const std::size_t first = k;
      while (k < count && sources[k] < unit_end) ++k;
      out.append(cp936_units.data() + first, k - first);
    }
    i += length;
  }
}

}  // namespace

Text NameToGbk(std::u16string_view name) {
  std::u16string without_nul;
  if (name.find(u'\0') != std::u16string_view::npos) {
    without_nul.assign(name);
    std::replace(without_nul.begin(), without_nul.end(), u'\0',
                 static_cast<char16_t>(kReplacementCharacter));
    name = without_nul;
  }

  const BorrowedCodecs codecs;
  UConverter* converter = (*codecs).bulk_cp936();
  ucnv_resetFromUnicode(converter);
  // Two bytes per unit is enough unless many characters need four.
  Text out(name.size() * 2 + 16, '\0');
  const UChar* source = name.data();
  const UChar* source_end = source + name.size();
  char* target = out.data();
  for (;;) {
    UErrorCode error = U_ZERO_ERROR;
    ucnv_fromUnicode(converter, &target, out.data() + out.size(), &source, source_end, nullptr,
                     true, &error);
    const auto written = static_cast<std::size_t>(target - out.data());
    if (error == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(out.size() + out.size() / 2 + 16);
      target = out.data() + written;
      continue;
    }
    CheckConversion(error);
    out.resize(written);
    return out;
  }
}

std::u16string GbkToName(std::string_view bytes) {
  const BorrowedCodecs borrowed;
  Codecs& codecs = *borrowed;
  std::u16string out;
  out.reserve(bytes.size());
  // In stretches, so that the notes of where each unit came from stay small.
  constexpr std::size_t kStretch = 64 * 1024;
  std::u16string cp936_units;
  std::vector<int32_t> sources;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = start;
    while (end < bytes.size() && end - start < kStretch) end += UnitLength(bytes, end);
    DecodeStretch(codecs, bytes.substr(start, end - start), cp936_units, sources, out);
    start = end;
  }
  return out;
}

}  // namespace quellmar
