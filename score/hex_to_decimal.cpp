// Every byte of the text is a base-16 digit whose value lies in -176..79, so
// the sum of value * 16^i is computed without per-digit big arithmetic: the
// values shifted by +176 fall in 0..255 and split into a low and a high nibble,
// each nibble plane is a plain hex number that GMP reads in linear time, and
//   sum = low + 16 * high - 176 * (16^n - 1) / 15.
// Short texts that fit 64 bits skip GMP altogether.
#include <gmp.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "score/gbk_text.h"
#include "score/score.h"

namespace quellmar {
namespace {

constexpr int kDigitOffset = 176;  // makes the lowest digit value, -176, zero

constexpr int DigitValue(char byte) {
  const int code = static_cast<signed char>(byte);
  return (code >= 'A' && code <= 'F') ? code - 55 : code - 48;
}

// 176 * (16^14 - 1) / 15 < 2^63, so up to 14 digits of any value fit.
constexpr std::size_t kMaxInt64Digits = 14;

Text Int64ToText(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Text(buffer, result.ptr);
}

Text SumDigitsInInt64(const std::string& digits) {
  std::int64_t sum = 0;
  for (const char byte : digits) sum = sum * 16 + DigitValue(byte);
  return Int64ToText(sum);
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

// Reads nibbles (most significant first) as one number, two per byte.
void ImportNibbles(mpz_ptr out, const std::vector<unsigned char>& nibbles) {
  const std::size_t n = nibbles.size();
  std::vector<unsigned char> packed((n + 1) / 2);
  std::size_t in = 0;
  std::size_t byte = 0;
  if (n % 2 == 1) packed[byte++] = nibbles[in++];
  for (; in < n; in += 2) {
    packed[byte++] = static_cast<unsigned char>(nibbles[in] << 4 | nibbles[in + 1]);
  }
  mpz_import(out, packed.size(), 1, 1, 0, 0, packed.data());
}

Text DecimalText(mpz_srcptr value) {
  // mpz_sizeinbase may overstate by one; the sign and the terminator need two more.
  Text text(mpz_sizeinbase(value, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, value);
  text.resize(std::char_traits<char>::length(text.data()));
  return text;
}

Text SumDigitsInBigInteger(const std::string& digits) {
  const std::size_t n = digits.size();
  std::vector<unsigned char> low(n);
  std::vector<unsigned char> high(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto shifted = static_cast<unsigned>(DigitValue(digits[i]) + kDigitOffset);
    low[i] = static_cast<unsigned char>(shifted & 0xF);
    high[i] = static_cast<unsigned char>(shifted >> 4);
  }

  BigInteger sum;
  BigInteger high_part;
  ImportNibbles(sum.get(), low);
  ImportNibbles(high_part.get(), high);
  mpz_addmul_ui(sum.get(), high_part.get(), 16);
  low = {};
  high = {};

  BigInteger offset;  // 176 * (16^0 + 16^1 + ... + 16^(n-1))
  mpz_setbit(offset.get(), 4 * n);
  mpz_sub_ui(offset.get(), offset.get(), 1);
  mpz_divexact_ui(offset.get(), offset.get(), 15);
  mpz_submul_ui(sum.get(), offset.get(), kDigitOffset);
  return DecimalText(sum.get());
}

}  // namespace

Text HexTextToDecimalText(const Text& hex) {
  const std::string digits = ToUpperAscii(ToHalfWidth(hex));
  if (digits.size() <= kMaxInt64Digits) return SumDigitsInInt64(digits);
  return SumDigitsInBigInteger(digits);
}

}  // namespace quellmar
