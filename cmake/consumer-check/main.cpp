#include <cstdio>

#include "score/name_encoding.h"
#include "score/score.h"

namespace {

// Initialised before main, perhaps before any of the library's own globals:
// the score must not depend on the order.
const quellmar::CharacterScore kZhangSanAtStartUp =
    quellmar::ComputeCharacterScore(quellmar::NameToGbk(u"张三"));

}  // namespace

int main() {
  const quellmar::CharacterScore score = quellmar::ComputeCharacterScore("abc");
  const quellmar::CharacterScore zhang_san =
      quellmar::ComputeCharacterScore(quellmar::NameToGbk(u"张三"));
  std::printf("consumer: score of abc is %d, of 张三 %d (%d in a global)\n", score, zhang_san,
              kZhangSanAtStartUp);
  return score == 56 && zhang_san == 54 && kZhangSanAtStartUp == 54 ? 0 : 1;
}
