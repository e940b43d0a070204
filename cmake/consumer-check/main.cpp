#include <cstdio>

#include "score/name_encoding.h"
#include "score/score.h"

int main() {
  const quellmar::CharacterScore score = quellmar::ComputeCharacterScore("abc");
  const quellmar::CharacterScore zhang_san =
      quellmar::ComputeCharacterScore(quellmar::NameToGbk(u"张三"));
  std::printf("consumer: score of abc is %d, of 张三 %d\n", score, zhang_san);
  return score == 56 && zhang_san == 54 ? 0 : 1;
}
