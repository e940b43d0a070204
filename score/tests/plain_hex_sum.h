// The digit sum done the slow, obvious way, one power of 16 after another;
// the reference the fast converter is checked against.
#pragma once

#include <gmp.h>

#include <string>

#include "score/gbk_text.h"
#include "two_pass_gbk_text.h"

namespace quellmar::testing {

inline std::string PlainHexSum(const std::string& hex) {
  const std::string digits = ToUpperAscii(ToHalfWidth(hex));
  mpz_t sum, power, term;
  mpz_inits(sum, power, term, nullptr);
  mpz_set_ui(power, 1);
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const int code = static_cast<signed char>(*it);
    const long value = (code >= 65 && code <= 70) ? code - 55 : code - 48;
    mpz_mul_si(term, power, value);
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
