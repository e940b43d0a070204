#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "encoding_test_text.h"
#include "gbk_literal.h"
#include "score/score.h"
#include "score/score_steps.h"

namespace quellmar {
namespace {

using testing::Gbk;

struct NameCase {
  const char* row;
  std::string name;
  CharacterScore score;
};

// A failing row shows its name and the name's bytes, not the struct's memory.
void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.row << " (bytes " << testing::Hex(c.name) << ")";
}

class NameScoreTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameScoreTest, ScoresTheNameBytesAsTyped) {
  EXPECT_EQ(ComputeCharacterScore(GetParam().name), GetParam().score) << GetParam().row;
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameScoreTest,
    ::testing::Values(NameCase{"abc", "abc", 56},                // digest 90.., v = 144
                      NameCase{"ZhangSan", Gbk("张三"), 54},     // digest 89.., v = 137
                      NameCase{"Alice", "Alice", 39},            // digest 64.., v = 100
                      NameCase{"AliceUpperCase", "ALICE", 71},   // digest b6.., v = 182
                      NameCase{"LeadingSpace", " abc", 7},       // digest 12.., v = 18
                      NameCase{"TrailingSpace", "abc ", 16},     // digest 28.., v = 40
                      NameCase{"SingleSpace", " ", 45},          // digest 72.., v = 114
                      NameCase{"Empty", "", 83},                 // digest d4.., v = 212
                      NameCase{"HighBytes", "\xFF\xFE\x80", 27}  // digest 45.., v = 69
                      ),
    [](const auto& row_info) { return std::string(row_info.param.row); });

// One name for each value the digest's first byte can take (digests made by
// Python's hashlib): its score is the value of the digest's first two hex
// digits rescaled and rounded, round(v / 2.55) = floor((200 v + 255) / 510),
// and the converter reads those two digits as that value.
TEST(NameScoreTest, EveryFirstDigestByteGivesTheScoreOfItsTwoHexDigits) {
  std::ifstream file(QUELLMAR_DIGEST_NAMES);
  std::string line;
  int rows = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string hex;
    std::string name;
    fields >> hex >> name;
    const int value = std::stoi(hex, nullptr, 16);
    EXPECT_EQ(HexTextToDecimalText(hex), std::to_string(value)) << hex;
    EXPECT_EQ(ComputeCharacterScore(name), (200 * value + 255) / 510) << name << " " << hex;
    ++rows;
  }
  EXPECT_EQ(rows, 256);
}

TEST(ByteValueScoreTest, ListedByteValues) {
  const struct {
    std::int32_t value;
    CharacterScore score;
  } cases[] = {{0, 0},    {1, 0},    {2, 1},    {3, 1},     {22, 9},   {23, 9},
               {24, 9},   {25, 10},  {26, 10},  {48, 19},   {49, 19},  {50, 20},
               {51, 20},  {52, 20},  {124, 49}, {125, 49},  {126, 49}, {127, 50},
               {128, 50}, {252, 99}, {253, 99}, {254, 100}, {255, 100}};
  for (const auto& c : cases) EXPECT_EQ(ScoreFromByteValue(c.value), c.score) << c.value;
}

// Values no two-digit prefix gives still follow the same rounding.
TEST(ByteValueScoreTest, ValuesOutsideAByte) {
  EXPECT_EQ(ScoreFromByteValue(256), 100);  // 100.39
  EXPECT_EQ(ScoreFromByteValue(300), 118);  // 117.65
  EXPECT_EQ(ScoreFromByteValue(-1), 0);     // -0.39
  EXPECT_EQ(ScoreFromByteValue(-3), -1);    // -1.18
  EXPECT_EQ(ScoreFromByteValue(2147483647), 842150450);
}

// Every score 0..100 occurs, each for exactly the values with s - 0.5 < v / 2.55 < s + 0.5.
TEST(ByteValueScoreTest, EveryByteValueGoesToTheNearestScore) {
  int count_per_score[101] = {};
  for (std::int32_t v = 0; v <= 255; ++v) {
    const CharacterScore score = ScoreFromByteValue(v);
    ASSERT_GE(score, 0);
    ASSERT_LE(score, 100);
    EXPECT_LT(std::fabs(v / 2.55 - score), 0.5) << v;
    ++count_per_score[score];
  }
  for (int s = 0; s <= 100; ++s) {
    EXPECT_GE(count_per_score[s], 2) << s;
    EXPECT_LE(count_per_score[s], 3) << s;
  }
}

TEST(RoundingTest, HalvesGoAwayFromZeroInBothDirections) {
  EXPECT_EQ(RoundHalfAwayFromZero(0.0), 0.0);
  EXPECT_EQ(RoundHalfAwayFromZero(2.5), 3.0);
  EXPECT_EQ(RoundHalfAwayFromZero(-2.5), -3.0);
  EXPECT_EQ(RoundHalfAwayFromZero(2.4999999999995), 3.0);  // within the 1e-12 nudge
  EXPECT_EQ(RoundHalfAwayFromZero(2.49), 2.0);
  EXPECT_EQ(RoundHalfAwayFromZero(-0.4), -0.0);
}

TEST(ParseLeadingInt32Test, ReadsLikeAtoiWithoutLocaleOrOverflow) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"144", 144},
      {"", 0},
      {"abc", 0},
      {"  \t\n42x", 42},
      {"-16", -16},
      {"+7", 7},
      {"-", 0},
      {"0012", 12},
      {"2147483647", 2147483647},
      {"99999999999999999999", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-99999999999999999999", -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLeadingInt32(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace quellmar
