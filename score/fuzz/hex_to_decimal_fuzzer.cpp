// Any bytes without NUL, checked against the plain power-by-power sum.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "plain_hex_sum.h"
#include "score/score.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 2048) return -1;  // the reference is quadratic; long inputs are the tests' job
  std::string hex(reinterpret_cast<const char*>(data), size);
  if (hex.find('\0') != std::string::npos) return -1;
  if (quellmar::HexTextToDecimalText(hex) != quellmar::testing::PlainHexSum(hex)) std::abort();
  return 0;
}
