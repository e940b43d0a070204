// The digit sum done the slow, obvious way, one power of 16 after another;
// the reference the fast converter is checked against. Each character's
// digits are read off the converter's definition directly, with none of the
// text conversions the program (or its other tests) use.
#pragma once

#include <gmp.h>

#include <string>
#include <vector>

namespace quellmar::testing {

namespace plain_hex_sum_detail {

// A digit as the sum reads it: A-F count 10-15, any other byte its signed
// code minus 48.
inline long DigitValue(unsigned char byte) {
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return static_cast<signed char>(byte) - 48;
}

// A single byte is upper-cased first: a-f count 10-15 as well, and g-z as
// G-Z (g 23, not 55).
inline long SingleByteValue(unsigned char byte) {
  if (byte >= 'a' && byte <= 'z') return DigitValue(static_cast<unsigned char>(byte - 'a' + 'A'));
  return DigitValue(byte);
}

// The digits of `hex`, most significant first. A byte of 0x80 or above takes
// the next byte with it; a full-width form counts as its one single-byte
// twin (then upper-cased like any single byte); every other double-byte
// character counts as two digits, its bytes as they are: a trail byte that
// looks like 'a' is not upper-cased and counts 97 - 48, while one like 'A'
// counts 10.
inline std::vector<long> Digits(const std::string& hex) {
  std::vector<long> digits;
  for (std::size_t i = 0; i < hex.size(); ++i) {
    const auto lead = static_cast<unsigned char>(hex[i]);
    if (lead < 0x80 || i + 1 == hex.size()) {
      digits.push_back(SingleByteValue(lead));
      continue;
    }
    const auto trail = static_cast<unsigned char>(hex[++i]);
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
      digits.push_back(SingleByteValue(static_cast<unsigned char>(trail - 0x80)));
    } else if (lead == 0xA1 && trail == 0xA1) {
      digits.push_back(' ' - 48);
    } else if (lead == 0xA1 && trail == 0xAB) {
      digits.push_back('~' - 48);
    } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
      digits.push_back('*' - 48);
    } else {
      digits.push_back(DigitValue(lead));
      digits.push_back(DigitValue(trail));
    }
  }
  return digits;
}

}  // namespace plain_hex_sum_detail

inline std::string PlainHexSum(const std::string& hex) {
  const std::vector<long> digits = plain_hex_sum_detail::Digits(hex);
  mpz_t sum, power, term;
  mpz_inits(sum, power, term, nullptr);
  mpz_set_ui(power, 1);
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    mpz_mul_si(term, power, *it);
    mpz_add(sum, sum, term);
    mpz_mul_ui(power, power, 16);
  }
  char* text = mpz_get_str(nullptr, 10, sum);
  std::string result(text);
  void (*free_function)(void*, size_t);
  mp_get_memory_functions(nullptr, nullptr, &free_function);
  free_function(text, result.size() + 1);
  mpz_clears(sum, power, term, nullptr);
  return result;
}

}  // namespace quellmar::testing
