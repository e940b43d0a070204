// The verdict sentence for each score range.
#pragma once

#include <string_view>

#include "score/score.h"

namespace quellmar {

// The GBK verdict for `score`; empty for a score outside 0..100.
std::string_view VerdictForScore(CharacterScore score);

}  // namespace quellmar
