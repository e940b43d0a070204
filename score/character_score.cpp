#include <nettle/base16.h>
#include <nettle/md5.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "score/score.h"
#include "score/score_steps.h"

namespace quellmar {
namespace {

constexpr bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The score reads the digest text's first two characters: the lowercase
// hex digits of the digest's first byte, high nibble first.
constexpr std::size_t kPrefixBytes = 2;

// Only the digest bytes under the prefix are written out as text: the whole
// text of 32 digits would cost a third of the MD5 itself, for characters
// nothing reads.
Text DigestTextPrefix(std::string_view name) {
  md5_ctx context;
  md5_init(&context);
  // The name's bytes are hashed where they lie, with no copy of a long name.
  md5_update(&context, name.size(), reinterpret_cast<const std::uint8_t*>(name.data()));
  std::uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&context, sizeof digest, digest);
  static_assert(kPrefixBytes == BASE16_ENCODE_LENGTH(1));
  char text[kPrefixBytes];
  base16_encode_single(text, digest[0]);
  return Text(text, kPrefixBytes);
}

// Inlined into the score, where a call would cost more than the parse.
[[gnu::always_inline]] inline std::int32_t LeadingInt32(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLimit + 1);
  }
  if (negative) return static_cast<std::int32_t>(-magnitude);
  return static_cast<std::int32_t>(std::min(magnitude, kLimit));
}

// Constant-evaluated for the table below, which then needs no code at start-up.
constexpr double RoundedHalfAwayFromZero(double x) {
  if (x == 0) return 0;
  const double a = (x < 0 ? -x : x) + 1e-12;
  // Truncation is floor for a > 0, and every double from 2^52 up is already whole.
  constexpr double kAllWhole = 4503599627370496.0;  // 2^52
  const double integer_part = a < kAllWhole ? static_cast<double>(static_cast<std::int64_t>(a)) : a;
  const double rounded = (a - integer_part >= 0.5) ? integer_part + 1 : integer_part;
  return x < 0 ? -rounded : rounded;
}

// |value / 2.55| stays far inside the int32 range, so the cast is exact truncation.
constexpr CharacterScore RescaleAndRound(std::int32_t value) {
  return static_cast<CharacterScore>(RoundedHalfAwayFromZero(value / 2.55));
}

// The same steps done once for every value a digest byte can have, which
// spares each score a floating-point division. Built by the compiler: a
// consumer's global initialised with a score before this library's own
// start-up code ran still finds it filled.
constexpr std::array<CharacterScore, 256> kScoreOfByteValue = [] {
  std::array<CharacterScore, 256> scores{};
  for (std::int32_t v = 0; v < 256; ++v) scores[static_cast<std::size_t>(v)] = RescaleAndRound(v);
  return scores;
}();

// The score of the value read back from the converter's decimal text.
[[gnu::always_inline]] inline CharacterScore ScoreOfValue(std::int32_t value) {
  if (value >= 0 && value < 256) return kScoreOfByteValue[static_cast<std::size_t>(value)];
  return RescaleAndRound(value);
}

}  // namespace

std::int32_t ParseLeadingInt32(std::string_view text) { return LeadingInt32(text); }

double RoundHalfAwayFromZero(double x) { return RoundedHalfAwayFromZero(x); }

CharacterScore ScoreFromByteValue(std::int32_t byte_value) { return ScoreOfValue(byte_value); }

CharacterScore ComputeCharacterScore(std::string_view name) {
  return ScoreOfValue(LeadingInt32(HexTextToDecimalText(DigestTextPrefix(name))));
}

}  // namespace quellmar
