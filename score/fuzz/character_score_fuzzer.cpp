// Any name scores 0..100, and the same name always scores the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "score/score.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  const quellmar::CharacterScore score = quellmar::ComputeCharacterScore(name);
  if (score < 0 || score > 100) std::abort();
  if (quellmar::ComputeCharacterScore(std::string(name)) != score) std::abort();
  return 0;
}
