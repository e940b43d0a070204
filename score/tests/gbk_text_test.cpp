#include "score/gbk_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quellmar {
namespace {

TEST(ToHalfWidthTest, MapsFullWidthFormsAndKeepsEverythingElse) {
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
  const struct {
    const char* row;
    std::string in;
    std::string out;
  } cases[] = {
      {"Letters", "abcXYZz", "ABCXYZZ"},
      {"NotLetters", "09 @[`{", "09 @[`{"},
      {"TrailByteLetter", "\x81" "ab", "\x81" "aB"},
      {"LoneLeadAtEnd", "a\xFF", "A\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToUpperAscii(c.in), c.out) << c.row;
}

}  // namespace
}  // namespace quellmar
