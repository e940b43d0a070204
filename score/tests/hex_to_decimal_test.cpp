#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "encoding_test_text.h"
#include "plain_hex_sum.h"
#include "score/score.h"

namespace quellmar {
namespace {

struct HexCase {
  const char* row;
  std::string hex;
  std::string decimal;
};

// A failing row shows its name and its input's bytes, not the struct's memory.
void PrintTo(const HexCase& c, std::ostream* out) {
  *out << c.row << " (hex bytes " << testing::Hex(c.hex) << ")";
}

class HexTextToDecimalTextTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexTextToDecimalTextTest, ConvertsExactly) {
  EXPECT_EQ(HexTextToDecimalText(GetParam().hex), GetParam().decimal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexTextToDecimalTextTest,
    ::testing::Values(
        HexCase{"LowerCase", "ff", "255"}, HexCase{"UpperCase", "FF", "255"},
        HexCase{"MixedCase", "fF", "255"}, HexCase{"LeadingZero", "0f", "15"},
        HexCase{"Zeros", "00", "0"}, HexCase{"Empty", "", "0"},
        HexCase{"FullWidthFF", "\xA3\xC6\xA3\xC6", "255"},
        HexCase{"FullWidthLowerA", "\xA3\xE1", "10"},
        HexCase{"IdeographicSpace", "\xA1\xA1", "-16"}, HexCase{"G", "g", "23"},
        HexCase{"OneG", "1g", "39"}, HexCase{"Space", " ", "-16"},
        HexCase{"BeyondSixtyFourBits", "123456789abcdef0123", "5373003642731685151011"},
        HexCase{"HighByte", "\x80", "-176"}, HexCase{"LoneLeadByte", "\x81", "-175"},
        HexCase{"DigitThenHighByte", "1\xB0", "-112"},
        // The trail byte 'a' of a double-byte character is not a letter and stays lower case.
        HexCase{"TrailByteIsNotUpperCased",
                "\x81"
                "a",
                "-2751"},
        // 14 digits are the most the 64-bit path takes; 15 of the lowest value overflow it.
        HexCase{"FourteenLowestDigits", std::string(14, '\x80'), "-845475770045021104"},
        HexCase{"FifteenLowestDigits", std::string(15, '\x80'), "-13527612320720337840"},
        HexCase{"FifteenHighestDigits", std::string(15, '\x7F'), "6072053257596060735"},
        HexCase{"TwentyFF", std::string(20, '\xFF'), "-3949157677407788637373505"}),
    [](const auto& row_info) { return std::string(row_info.param.row); });

// Both sides of where the 64-bit path ends, at 14 digits, for the highest
// and lowest digit values and for plain hex; full-width digits that shrink
// to 14 or fewer, or not; a high byte that sends a short text to the
// normalising path; results on both sides of the 64-bit and of the in-place
// text's limits. Expected values: Python ints summing value * 16**i.
TEST(HexTextToDecimalTextTest, BothSidesOfTheSixtyFourBitPath) {
  const std::string full_width_f = "\xA3\xC6";
  auto repeated = [](const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
  };
  const struct {
    std::string hex;
    const char* decimal;
  } cases[] = {
      {std::string(13, '\x7F'), "23718958037484607"},
      {std::string(14, '\x7F'), "379503328599753791"},
      {std::string(15, '\x7F'), "6072053257596060735"},
      {std::string(16, '\x7F'), "97152852121536971839"},
      {std::string(13, '\x80'), "-52842235627813808"},
      {std::string(14, '\x80'), "-845475770045021104"},
      {std::string(15, '\x80'), "-13527612320720337840"},
      {std::string(16, '\x80'), "-216441797131525405616"},
      {std::string(13, 'f'), "4503599627370495"},
      {std::string(14, 'f'), "72057594037927935"},
      {std::string(15, 'f'), "1152921504606846975"},
      {std::string(16, 'f'), "18446744073709551615"},
      {"7fffffffffffffff", "9223372036854775807"},
      {"8000000000000000", "9223372036854775808"},
      {std::string(13, 'f') + "\x80", "72057594037927744"},
      {repeated(full_width_f, 14), "72057594037927935"},
      {repeated(full_width_f, 15), "1152921504606846975"},
      {std::string(13, 'f') + full_width_f, "72057594037927935"},
      {std::string(14, 'f') + full_width_f, "1152921504606846975"},
      {"38d7ea4c67fff", "999999999999999"},
      {"38d7ea4c68000", "1000000000000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexTextToDecimalText(c.hex), c.decimal) << c.hex.size() << " bytes: " << c.hex;
  }
}

// Mixed bytes of every kind, lengths across the fast path, the limb sizes
// and into the thousands, against the slow obvious sum.
TEST(HexTextToDecimalTextTest, MatchesThePlainSumOnRandomTexts) {
  std::mt19937 random(20261230);
  const char kHexish[] = "0123456789abcdefABCDEF";
  for (int round = 0; round < 300; ++round) {
    const std::size_t length = round < 200
                                   ? static_cast<std::size_t>(round)
                                   : std::uniform_int_distribution<std::size_t>(200, 4000)(random);
    std::string hex(length, '\0');
    const bool mostly_hex = round % 3 == 0;
    for (auto& byte : hex) {
      byte = mostly_hex ? kHexish[random() % (sizeof kHexish - 1)]
                        : static_cast<char>(random() % 255 + 1);  // no NUL in a Text
    }
    ASSERT_EQ(HexTextToDecimalText(hex), testing::PlainHexSum(hex))
        << "length " << length << ", bytes " << testing::Hex(hex);
  }
}

}  // namespace
}  // namespace quellmar
