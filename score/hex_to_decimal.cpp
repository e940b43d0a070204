// Every byte of the text is a base-16 digit whose value lies in -176..79.
// Instead of adding value * 16^i one power at a time, one carry pass from the
// least significant digit turns the digits into ordinary nibbles 0..15 plus a
// small signed carry out of the top:
//   sum = nibbles + carry * 16^n
// GMP reads the packed nibbles in linear time, so the decimal output, done by
// GMP itself, is nearly the whole cost. Short texts that fit 64 bits skip GMP.
#include <gmp.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "score/gbk_text.h"
#include "score/score.h"

namespace quellmar {
namespace {

constexpr int DigitValue(char byte) {
  const int code = static_cast<signed char>(byte);
  return (code >= 'A' && code <= 'F') ? code - 55 : code - 48;
}

// 176 * (16^14 - 1) / 15 < 2^63, so up to 14 digits of any value fit.
constexpr std::size_t kMaxInt64Digits = 14;

// Inlined, as the helpers of the short path below are: a score's whole
// conversion is a few dozen instructions, and calls would be a good part of it.
[[gnu::always_inline]] inline Text Int64ToText(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Text(buffer, result.ptr);
}

Text SumDigitsInInt64(std::string_view digits) {
  std::int64_t sum = 0;
  for (const char byte : digits) sum = sum * 16 + DigitValue(byte);
  return Int64ToText(sum);
}

// What an ASCII byte counts once upper-cased; the half-width forms are all
// double-byte, so ASCII text needs no normalising pass of its own.
constexpr std::array<std::int8_t, 0x80> kAsciiDigitValues = [] {
  std::array<std::int8_t, 0x80> values{};
  for (std::size_t byte = 0; byte < values.size(); ++byte) {
    const char ascii = static_cast<char>(byte);
    const char upper =
        (ascii >= 'a' && ascii <= 'z') ? static_cast<char>(ascii - 'a' + 'A') : ascii;
    values[byte] = static_cast<std::int8_t>(DigitValue(upper));
  }
  return values;
}();

// The sum of a short text's digits read where they lie, or nothing when a
// byte is not ASCII and the text must be normalised first.
[[gnu::always_inline]] inline std::optional<std::int64_t> SumAsciiDigits(std::string_view hex) {
  std::int64_t sum = 0;
  for (const char byte : hex) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= kAsciiDigitValues.size()) return std::nullopt;
    sum = sum * 16 + kAsciiDigitValues[code];
  }
  return sum;
}

class BigInteger {
 public:
  BigInteger() { mpz_init(value_); }
  ~BigInteger() { mpz_clear(value_); }
  BigInteger(const BigInteger&) = delete;
  BigInteger& operator=(const BigInteger&) = delete;
  mpz_ptr get() { return value_; }

 private:
  mpz_t value_;
};

Text DecimalText(mpz_srcptr value) {
  // mpz_sizeinbase may overstate by one; the sign and the terminator need two more.
  Text text(mpz_sizeinbase(value, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, value);
  text.resize(std::char_traits<char>::length(text.data()));
  return text;
}

Text SumDigitsInBigInteger(std::string_view digits) {
  const std::size_t n = digits.size();
  // Two nibbles per byte, most significant byte first, as mpz_import reads them.
  std::vector<unsigned char> packed((n + 1) / 2);
  int carry = 0;  // stays within -12..4
  std::size_t byte = packed.size();
  for (std::size_t i = n; i > 0;) {
    const int low_sum = DigitValue(digits[--i]) + carry;
    int nibbles = low_sum & 0xF;
    carry = low_sum >> 4;  // floor division by 16, also for negative sums
    if (i > 0) {
      const int high_sum = DigitValue(digits[--i]) + carry;
      nibbles |= (high_sum & 0xF) << 4;
      carry = high_sum >> 4;
    }
    packed[--byte] = static_cast<unsigned char>(nibbles);
  }

  BigInteger sum;
  mpz_import(sum.get(), packed.size(), 1, 1, 0, 0, packed.data());
  packed = {};
  if (carry != 0) {
    BigInteger top;
    mpz_set_si(top.get(), carry);
    // A shift count is an unsigned long, 32 bits on Windows: a longer shift goes in steps.
    constexpr std::size_t kLongestShift = std::numeric_limits<mp_bitcnt_t>::max();
    for (std::size_t bits = 4 * n; bits > 0;) {
      const std::size_t step = std::min(bits, kLongestShift);
      mpz_mul_2exp(top.get(), top.get(), static_cast<mp_bitcnt_t>(step));
      bits -= step;
    }
    mpz_add(sum.get(), sum.get(), top.get());
  }
  return DecimalText(sum.get());
}

// Kept out of line, so that the short path below needs no stack frame of its own.
[[gnu::noinline]] Text NormalisedDigitsToText(std::string_view hex) {
  // Normalising never lengthens the text, so a short one fits on the stack.
  if (hex.size() <= 2 * kMaxInt64Digits) {
    char digits[2 * kMaxInt64Digits];
    const std::size_t length = WriteUpperHalfWidth(hex, digits);
    if (length <= kMaxInt64Digits) return SumDigitsInInt64({digits, length});
  }
  std::string digits(hex.size(), '\0');
  digits.resize(WriteUpperHalfWidth(hex, digits.data()));
  return SumDigitsInBigInteger(digits);
}

}  // namespace

Text HexTextToDecimalText(const Text& hex) {
  if (hex.size() <= kMaxInt64Digits) {
    if (const auto sum = SumAsciiDigits(hex)) return Int64ToText(*sum);
  }
  return NormalisedDigitsToText(hex);
}

}  // namespace quellmar
