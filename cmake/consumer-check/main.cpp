#include <cstdio>

#include "score/score.h"

int main() {
  const quellmar::CharacterScore score = quellmar::ComputeCharacterScore("abc");
  std::printf("consumer: score of abc is %d\n", score);
  return score == 56 ? 0 : 1;
}
