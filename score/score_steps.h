// The steps from a digest's decimal text to the score, exposed for tests.
#pragma once

#include <string_view>

#include "score/score.h"

namespace quellmar {

// Like C's atoi but independent of the locale and saturating at the int32
// limits: leading white space, an optional sign, then digits up to the first
// non-digit; no digits gives 0.
std::int32_t ParseLeadingInt32(std::string_view text);

// Rounds to 0 decimal places, halves away from zero, with the 1e-12 nudge
// that lets values just below a half round up.
double RoundHalfAwayFromZero(double x);

// The score for the value of the digest's first byte (0..255).
CharacterScore ScoreFromByteValue(std::int32_t byte_value);

}  // namespace quellmar
