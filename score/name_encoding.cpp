#include "score/name_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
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

// The converters one thread uses: whole blocks of characters or bytes at
// once, which fill the tables below, and the single-character look-ups that
// the rules need for the rest.
class Codecs {
 public:
  Codecs()
      : bulk_cp936_(Open("windows-936-2000")),
        bulk_gb18030_(Open("gb18030")),
        cp936_(Open("windows-936-2000")),
        gb18030_(Open("gb18030")) {
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setFromUCallBack(bulk_cp936_.get(), SkipCharacter, nullptr, nullptr, nullptr, &error);
    ucnv_setFromUCallBack(bulk_gb18030_.get(), SkipCharacter, nullptr, nullptr, nullptr, &error);
    ucnv_setToUCallBack(bulk_cp936_.get(), WriteReplacements, nullptr, nullptr, nullptr, &error);
    if (U_FAILURE(error)) throw std::runtime_error("ICU refused a conversion callback");
  }

  // Code page 936's or GB18030's bytes for `text` in one go, each with the
  // index of the unit it came from in `sources`; a character that the code
  // page lacks gives none.
  std::string Cp936BytesOfText(std::u16string_view text, std::vector<int32_t>& sources) {
    return BytesOfText(bulk_cp936_.get(), text, sources);
  }
  std::string Gb18030BytesOfText(std::u16string_view text, std::vector<int32_t>& sources) {
    return BytesOfText(bulk_gb18030_.get(), text, sources);
  }

  // What code page 936 reads from `bytes` in one go, one U+FFFD for each byte
  // of a sequence that names no character; each unit's source in `sources`.
  std::u16string ReadAsCp936(std::string_view bytes, std::vector<int32_t>& sources) {
    UConverter* converter = bulk_cp936_.get();
    ucnv_resetToUnicode(converter);
    // Code page 936 never writes more than one unit per byte.
    std::u16string units(bytes.size(), u'\0');
    sources.resize(bytes.size());
    UChar* target = units.data();
    const char* source = bytes.data();
    UErrorCode error = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &target, units.data() + units.size(), &source,
                   bytes.data() + bytes.size(), sources.data(), true, &error);
    CheckConversion(error);
    units.resize(static_cast<std::size_t>(target - units.data()));
    sources.resize(units.size());
    return units;
  }

  // A pasted name repeats its few emoji or rare ideographs many times, and
  // one look-up in ICU costs far more than a conversion per character, so
  // the reading of each four-byte unit is kept in a small cache: the
  // character of the unit, or U+FFFD's stand-in kNoCharacter.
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
    return OtherCharacterBytes(scalar, EncodeOne(gb18030_.get(), scalar).value_or(std::string()));
  }

  // The same, given the character's GB18030 bytes.
  std::string OtherCharacterBytes(char32_t scalar, std::string bytes) {
    if (const auto pinned = gb18030_2005::BytesOf(scalar)) return std::string(*pinned);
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
  static std::string BytesOfText(UConverter* converter, std::u16string_view text,
                                 std::vector<int32_t>& sources) {
    ucnv_resetFromUnicode(converter);
    std::string bytes(text.size() * 4, '\0');
    sources.resize(bytes.size());
    char* target = bytes.data();
    const UChar* source = text.data();
    UErrorCode error = U_ZERO_ERROR;
    ucnv_fromUnicode(converter, &target, bytes.data() + bytes.size(), &source,
                     text.data() + text.size(), sources.data(), true, &error);
    CheckConversion(error);
    bytes.resize(static_cast<std::size_t>(target - bytes.data()));
    sources.resize(bytes.size());
    return bytes;
  }

  static void CheckConversion(UErrorCode error) {
    if (U_FAILURE(error)) throw std::runtime_error(std::string("ICU: ") + u_errorName(error));
  }

  static void SkipCharacter(const void*, UConverterFromUnicodeArgs*, const UChar*, int32_t, UChar32,
                            UConverterCallbackReason reason, UErrorCode* error) {
    if (reason <= UCNV_IRREGULAR) *error = U_ZERO_ERROR;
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

  struct CachedScalar {
    std::uint32_t key = 0;
    bool valid = false;
    char32_t scalar = kNoCharacter;
  };

  Converter bulk_cp936_;
  Converter bulk_gb18030_;
  Converter cp936_;
  Converter gb18030_;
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

// Tables of what the rules give, filled from the converters in blocks on
// first use, so that a short name's first conversion looks up no more than
// its own few blocks. They last for the run and are never freed: a thread
// still converting while the program ends never finds one gone.
template <typename Entry, std::size_t kBlockCount, std::size_t kBlockSize = 256>
class LazyTable {
 public:
  using Block = std::array<Entry, kBlockSize>;

  // `fill(index, block)` fills block `index` the first time it is needed.
  template <typename Fill>
  const Block& BlockAt(std::size_t index, Fill&& fill) {
    if (const Block* block = blocks_[index].load(std::memory_order_acquire)) [[likely]] {
      return *block;
    }
    const std::lock_guard lock(mutex_);
    if (const Block* block = blocks_[index].load(std::memory_order_acquire)) return *block;
    auto block = std::make_unique<Block>();
    fill(index, *block);
    blocks_[index].store(block.get(), std::memory_order_release);
    return *block.release();
  }

 private:
  std::array<std::atomic<const Block*>, kBlockCount> blocks_{};
  std::mutex mutex_;
};

// One character's bytes: `length` of the four, the rest unused.
struct CharacterBytes {
  std::array<char, 4> bytes{};
  std::uint8_t length = 0;
};

// What a one- or two-byte unit reads as: `count` UTF-16 units of the two.
struct UnitReading {
  std::array<char16_t, 2> units{};
  std::uint8_t count = 0;
};

constexpr std::size_t kScalarBlocks = 0x110000 / 256;

CharacterBytes MakeCharacterBytes(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > 4) throw std::logic_error("a character without bytes");
  CharacterBytes entry;
  std::memcpy(entry.bytes.data(), bytes.data(), bytes.size());
  entry.length = static_cast<std::uint8_t>(bytes.size());
  return entry;
}

// The rules for the 256 scalar values of block `index`: code page 936's
// bytes from one conversion of the whole block, the rules for the rest one
// character at a time. NUL and each half of a surrogate pair get the bytes of
// U+FFFD.
void FillEncodingBlock(std::size_t index, LazyTable<CharacterBytes, kScalarBlocks>::Block& block) {
  const BorrowedCodecs borrowed;
  Codecs& codecs = *borrowed;
  const auto first = static_cast<char32_t>(index * 256);
  const auto replacement = [&] {
    return MakeCharacterBytes(codecs.OtherCharacterBytes(kReplacementCharacter));
  };
  if (first >= 0xD800 && first <= 0xDFFF) {
    block.fill(replacement());
    return;
  }
  const std::size_t width = first < 0x10000 ? 1 : 2;  // units a character
  std::u16string text(block.size() * width, u'\0');
  for (std::size_t k = 0; k < block.size(); ++k) {
    PutUtf16(first + static_cast<char32_t>(k), text.data() + k * width);
  }
  std::vector<int32_t> sources;
  // Each character's bytes, none for one that the converter lacks.
  const auto each_character = [&](const std::string& bytes,
                                  LazyTable<CharacterBytes, kScalarBlocks>::Block& of) {
    for (std::size_t j = 0; j < bytes.size(); ++j) {
      CharacterBytes& entry = of.at(static_cast<std::size_t>(sources[j]) / width);
      if (entry.length == entry.bytes.size()) throw std::logic_error("a character of five bytes");
      entry.bytes[entry.length++] = bytes[j];
    }
  };
  block.fill(CharacterBytes{});
  each_character(codecs.Cp936BytesOfText(text, sources), block);
  if (std::ranges::any_of(block, [](const CharacterBytes& entry) { return entry.length == 0; })) {
    LazyTable<CharacterBytes, kScalarBlocks>::Block gb18030{};
    each_character(codecs.Gb18030BytesOfText(text, sources), gb18030);
    for (std::size_t k = 0; k < block.size(); ++k) {
      if (block[k].length > 0) continue;
      const std::string bytes(gb18030[k].bytes.data(), gb18030[k].length);
      block[k] =
          MakeCharacterBytes(codecs.OtherCharacterBytes(first + static_cast<char32_t>(k), bytes));
    }
  }
  if (index == 0) block[0] = replacement();
}

LazyTable<CharacterBytes, kScalarBlocks>& EncodingTable() {
  static auto* table = new LazyTable<CharacterBytes, kScalarBlocks>();
  return *table;
}

constexpr bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// Code page 936's reading of units of one or two bytes, as it reads them in a
// longer text, in blocks of 64 second bytes: a lead byte's pairs with second
// bytes that lead no character's code, which only garbage has, each take a
// callback of ICU to read and are rarely needed. Blocks 0-3 hold every byte
// alone (a lead byte alone ends a text); block 4 * (lead - 0x80) + second /
// 64 holds the lead byte with those 64 second bytes, all read in one go (no
// reading of such a pair reaches into the next).
constexpr std::size_t kReadingBlockSize = 64;
constexpr std::size_t kReadingBlocks = 4 * (1 + 0xFE - 0x80);
using ReadingTableType = LazyTable<UnitReading, kReadingBlocks, kReadingBlockSize>;

constexpr std::size_t ReadingBlockOf(unsigned char lead, unsigned char second) {
  return 4 * (lead - 0x80u) + second / kReadingBlockSize;
}

void FillReadingBlock(std::size_t index, ReadingTableType::Block& block) {
  const BorrowedCodecs borrowed;
  Codecs& codecs = *borrowed;
  std::vector<int32_t> sources;
  block.fill(UnitReading{});
  const auto put = [](UnitReading& entry, char16_t unit) {
    if (entry.count == entry.units.size()) throw std::logic_error("a unit read as three");
    entry.units[entry.count++] = unit;
  };
  const std::size_t lead = index / 4 == 0 ? 0 : 0x80 + index / 4;
  const std::size_t first = index % 4 * kReadingBlockSize;
  if (lead == 0) {
    // The bytes that lead no pair read in one go, each lead byte alone.
    std::string singles;
    std::string byte(1, '\0');
    for (std::size_t k = 0; k < block.size(); ++k) {
      byte[0] = static_cast<char>(first + k);
      if (!IsLeadByte(static_cast<unsigned char>(first + k))) {
        singles += byte;
      } else {
        for (const char16_t unit : codecs.ReadAsCp936(byte, sources)) put(block[k], unit);
      }
    }
    const std::u16string units = codecs.ReadAsCp936(singles, sources);
    for (std::size_t j = 0; j < units.size(); ++j) {
      const auto byte_read =
          static_cast<unsigned char>(singles.at(static_cast<std::size_t>(sources[j])));
      put(block.at(byte_read - first), units[j]);
    }
  } else {
    std::string pairs;
    for (std::size_t k = 0; k < block.size(); ++k) {
      pairs.push_back(static_cast<char>(lead));
      pairs.push_back(static_cast<char>(first + k));
    }
    const std::u16string units = codecs.ReadAsCp936(pairs, sources);
    for (std::size_t j = 0; j < units.size(); ++j) {
      put(block.at(static_cast<std::size_t>(sources[j]) / 2), units[j]);
    }
  }
  if (std::ranges::any_of(block, [](const UnitReading& entry) { return entry.count == 0; })) {
    throw std::logic_error("a unit read as nothing");
  }
}

ReadingTableType& ReadingTable() {
  static auto* table = new ReadingTableType();
  return *table;
}

// Results go out in pieces through a small buffer, so that the result is
// written once and never zero-filled first.
constexpr std::size_t kPiece = 4096;

// Runs of ASCII, the most common text, go eight characters at a time where
// the tables show that code page 936 gives each its own code as one byte
// (NUL aside). Both loops read little-endian words.
constexpr bool kWordsAreLittleEndian = std::endian::native == std::endian::little;

// Whether all of the word's units, or bytes, lie in 1..0x7F: no bit above
// the seventh, and each lane plus (its top bit - 1) reaches its top bit.
constexpr std::uint64_t kUnitTops = 0x8000'8000'8000'8000;   // bit 15 of each unit
constexpr std::uint64_t kUnitHighs = 0xFF80'FF80'FF80'FF80;  // what ASCII units never have
constexpr std::uint64_t kByteTops = 0x8080'8080'8080'8080;

constexpr bool UnitsAreAsciiWithoutNul(std::uint64_t units) {
  return (units & kUnitHighs) == 0 &&
         ((units + (kUnitTops - 0x0001'0001'0001'0001)) & kUnitTops) == kUnitTops;
}

constexpr bool BytesAreAsciiWithoutNul(std::uint64_t bytes) {
  return (bytes & kByteTops) == 0 &&
         ((bytes + (kByteTops - 0x0101'0101'0101'0101)) & kByteTops) == kByteTops;
}

// The low bytes of four units, packed into four bytes.
constexpr std::uint32_t LowBytes(std::uint64_t units) {
  return static_cast<std::uint32_t>((units & 0xFF) | ((units >> 8) & 0xFF00) |
                                    ((units >> 16) & 0xFF0000) | ((units >> 24) & 0xFF000000));
}

// Four bytes, each widened to a unit.
constexpr std::uint64_t Widened(std::uint32_t bytes) {
  std::uint64_t x = bytes;
  x = (x | (x << 16)) & 0x0000'FFFF'0000'FFFF;
  return (x | (x << 8)) & 0x00FF'00FF'00FF'00FF;
}

static_assert(UnitsAreAsciiWithoutNul(0x007F'0041'0001'0020));
static_assert(!UnitsAreAsciiWithoutNul(0x007F'0041'0000'0020));
static_assert(!UnitsAreAsciiWithoutNul(0x0080'0041'0001'0020));
static_assert(!UnitsAreAsciiWithoutNul(0x4E00'0041'0001'0020));
static_assert(BytesAreAsciiWithoutNul(0x7F41'0120'3031'3233));
static_assert(!BytesAreAsciiWithoutNul(0x7F41'0020'3031'3233));
static_assert(!BytesAreAsciiWithoutNul(0x7F41'8120'3031'3233));
static_assert(LowBytes(0x0044'0043'0042'0041) == 0x4443'4241);
static_assert(Widened(0x4443'4241) == 0x0044'0043'0042'0041);

// Whether code page 936 writes U+0001..U+007F as the bytes 01..7F, and reads
// them back, each on its own.
bool KeepsAscii() {
  std::u16string units;
  std::string bytes;
  std::vector<int32_t> in_order;
  for (int32_t k = 1; k < 0x80; ++k) {
    units.push_back(static_cast<char16_t>(k));
    bytes.push_back(static_cast<char>(k));
    in_order.push_back(k - 1);
  }
  const BorrowedCodecs borrowed;
  std::vector<int32_t> sources;
  const bool written = (*borrowed).Cp936BytesOfText(units, sources) == bytes && sources == in_order;
  const bool read = (*borrowed).ReadAsCp936(bytes, sources) == units && sources == in_order;
  return written && read && kWordsAreLittleEndian;
}

}  // namespace

Text NameToGbk(std::u16string_view name) {
  auto& table = EncodingTable();
  const auto fill = [](std::size_t index, auto& block) { FillEncodingBlock(index, block); };
  static const bool ascii_as_itself = KeepsAscii();
  Text out;
  out.reserve(name.size() * 2);  // enough unless many characters take four bytes
  char piece[kPiece + 8];
  for (std::size_t i = 0; i < name.size();) {
    // A unit gives at most four bytes.
    const std::size_t stop = std::min(name.size(), i + kPiece / 4);
    std::size_t used = 0;
    while (i < stop) {
      if (name[i] < 0x80 && ascii_as_itself) {
        std::uint64_t words[2];
        while (i + 8 <= stop) {
          std::memcpy(words, name.data() + i, sizeof words);
          if (!UnitsAreAsciiWithoutNul(words[0]) || !UnitsAreAsciiWithoutNul(words[1])) break;
          const std::uint32_t packed[2] = {LowBytes(words[0]), LowBytes(words[1])};
          std::memcpy(piece + used, packed, sizeof packed);
          used += 8;
          i += 8;
        }
        if (i == stop) break;
      }
      char32_t scalar = name[i++];
      if (IsHighSurrogate(static_cast<char16_t>(scalar)) && i < name.size() &&
          IsLowSurrogate(name[i])) {
        scalar = 0x10000 + ((scalar - 0xD800) << 10) + (name[i++] - 0xDC00);
      }
      const CharacterBytes& entry = table.BlockAt(scalar >> 8, fill)[scalar & 0xFF];
      std::memcpy(piece + used, entry.bytes.data(), entry.bytes.size());
      used += entry.length;
    }
    out.append(piece, used);
  }
  return out;
}

std::u16string GbkToName(std::string_view bytes) {
  auto& table = ReadingTable();
  const auto fill = [](std::size_t index, auto& block) { FillReadingBlock(index, block); };
  static const bool ascii_as_itself = KeepsAscii();
  // Four-byte units are rare: their converters are borrowed at the first one.
  std::optional<BorrowedCodecs> borrowed;
  std::u16string out;
  out.reserve(bytes.size());  // no unit reads as more characters than it has bytes
  char16_t piece[kPiece + 8];
  for (std::size_t i = 0; i < bytes.size();) {
    // A byte gives at most one unit, and the last unit begun may take three more.
    const std::size_t stop = std::min(bytes.size(), i + kPiece);
    std::size_t used = 0;
    while (i < stop) {
      auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte < 0x80 && ascii_as_itself) {
        std::uint64_t word;
        while (i + 8 <= stop) {
          std::memcpy(&word, bytes.data() + i, sizeof word);
          if (!BytesAreAsciiWithoutNul(word)) break;
          const std::uint64_t units[2] = {Widened(static_cast<std::uint32_t>(word)),
                                          Widened(static_cast<std::uint32_t>(word >> 32))};
          std::memcpy(piece + used, units, sizeof units);
          used += 8;
          i += 8;
        }
        if (i == stop) break;
        byte = static_cast<unsigned char>(bytes[i]);
      }
      const UnitReading* reading;
      if (!IsLeadByte(byte) || i + 1 == bytes.size()) {
        reading = &table.BlockAt(byte / kReadingBlockSize, fill)[byte % kReadingBlockSize];
        i += 1;
      } else if (StartsFourByteUnit(bytes, i)) {
        if (!borrowed) borrowed.emplace();
        const char32_t scalar = (**borrowed).DecodeFourByteUnitCached(bytes.substr(i, 4));
        i += 4;
        if (scalar == kNoCharacter) {
          std::fill_n(piece + used, 4, static_cast<char16_t>(kReplacementCharacter));
          used += 4;
        } else {
          used += PutUtf16(scalar, piece + used);
        }
        continue;
      } else {
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        reading = &table.BlockAt(ReadingBlockOf(byte, second), fill)[second % kReadingBlockSize];
        i += 2;
      }
      std::memcpy(piece + used, reading->units.data(), sizeof reading->units);
      used += reading->count;
    }
    out.append(piece, used);
  }
  return out;
}

}  // namespace quellmar
