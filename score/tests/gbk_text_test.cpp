/*
 * Checks the half-width and upper-case conversions of GBK text on listed cases, then uses the two
 * helpers as the reference for WriteUpperHalfWidth on random bytes. All three must step through
 * the text by pairs, since a trail byte can look like a letter or a lead.
 */
#include "score/gbk_text.h"
#include "two_pass_gbk_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quellmar {
namespace {

using testing::ToHalfWidth;
using testing::ToUpperAscii;

TEST(ToHalfWidthTest, MapsFullWidthFormsAndKeepsEverythingElse) {
  // For A3 pairs the result is the trail byte minus 0x80: A3 C1 gives 41, 'A'. A3 A0 would give a
  // space by that sum, yet stays as it is.
  const struct {
    const char* row;
    std::string in;
    std::string out;
  } cases[] = {
      {"FullWidthBang", "\xA3\xA1", "!"},
      {"FullWidthTilde", "\xA3\xFE", "~"},
      {"FullWidthLetters", "\xA3\xC1\xA3\xE2", "Ab"},
      {"IdeographicSpace", "\xA1\xA1", " "},
      {"WaveDash", "\xA1\xAB", "~"},
      {"Asterisks", "\xA1\xEE\xA1\xEF", "**"},
      {"OtherDoubleByte", "\xD5\xC5\xA1\xA2", "\xD5\xC5\xA1\xA2"},
      {"A3OutsideRange", "\xA3\xA0", "\xA3\xA0"},
      // The pair boundary decides: A3 here is the trail of D5A3, not a lead.
      {"TrailByteA3", "\xD5\xA3\xC1", "\xD5\xA3\xC1"},
      {"LoneLeadAtEnd", "a\xA3", "a\xA3"},
      {"Ascii", "abc 123", "abc 123"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToHalfWidth(c.in), c.out) << c.row;
}

TEST(ToUpperAsciiTest, UpperCasesOnlySingleByteLetters) {
  // In 81 61 62 the 61 is a trail byte and stays, while the 62 stands alone and becomes 'B'.
  const struct {
    const char* row;
    std::string in;
    std::string out;
  } cases[] = {
      {"Letters", "abcXYZz", "ABCXYZZ"},
      {"NotLetters", "09 @[`{", "09 @[`{"},
      {"TrailByteLetter",
       "\x81"
       "ab",
       "\x81"
       "aB"},
      {"LoneLeadAtEnd", "a\xFF", "A\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToUpperAscii(c.in), c.out) << c.row;
}

// The one-pass form must agree with the two helpers applied in turn, on
// texts dense in lead bytes, full-width forms and letters.
TEST(WriteUpperHalfWidthTest, EqualsUpperCaseOfHalfWidth) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(5);
  const unsigned char kBytes[] = {'a',  'f',  'z',  'A',  '0',  ' ',  0x80, 0x81, 0xA1,
                                  0xA3, 0xAB, 0xC6, 0xE1, 0xEE, 0xEF, 0xFE, 0xFF};
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 12, '\0');
    for (auto& byte : text) byte = static_cast<char>(kBytes[random() % sizeof kBytes]);
    // The input's size is enough room, because a pair either shrinks to one byte or stays two.
    std::string out(text.size(), '\0');
    out.resize(WriteUpperHalfWidth(text, out.data()));
    ASSERT_EQ(out, ToUpperAscii(ToHalfWidth(text))) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace quellmar
