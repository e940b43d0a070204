// The bytes of a name, checked against references other than ICU, which the
// code uses: Perl's reading of Microsoft's code page 936 (checked in as data)
// and glibc's GB18030.
#include "score/name_encoding.h"

#include "encoding_test_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

using quellmar::GbkToName;
using quellmar::NameToGbk;
using quellmar::testing::Hex;
using quellmar::testing::Utf16;

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

std::string Where(char32_t scalar) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(scalar));
  return text;
}

// Code page 936 as Windows has it: bytes to character and back.
struct Cp936Table {
  std::map<std::string, char32_t> character_of;
  std::unordered_map<char32_t, std::string> bytes_of;
};

const Cp936Table& Cp936() {
  static const Cp936Table table = [] {
    Cp936Table t;
    std::ifstream file(QUELLMAR_CP936_TABLE);
    std::string line;
    while (std::getline(file, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      std::string bytes;
      std::string code_point;
      fields >> bytes >> code_point;
      const auto scalar = static_cast<char32_t>(std::stoul(code_point, nullptr, 16));
      t.character_of[FromHex(bytes)] = scalar;
      t.bytes_of[scalar] = FromHex(bytes);
    }
    return t;
  }();
  return table;
}

// glibc's GB18030 (the 2005 table) for one character, or nothing.
class GlibcGb18030 {
 public:
  GlibcGb18030() : handle_(iconv_open("GB18030", "UTF-32LE")) {}
  ~GlibcGb18030() { iconv_close(handle_); }
  GlibcGb18030(const GlibcGb18030&) = delete;
  GlibcGb18030& operator=(const GlibcGb18030&) = delete;

  std::optional<std::string> Encode(char32_t scalar) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char in_bytes[4];
    std::memcpy(in_bytes, &scalar, 4);
    char out_bytes[8];
    char* in = in_bytes;
    char* out = out_bytes;
    std::size_t in_left = 4;
    std::size_t out_left = sizeof out_bytes;
    if (iconv(handle_, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) ||
        out_left == sizeof out_bytes) {
      return std::nullopt;
    }
    return std::string(out_bytes, sizeof out_bytes - out_left);
  }

 private:
  iconv_t handle_;
};

// The four-byte position of a GB18030 four-byte code: such codes count up
// through the code points that have no two-byte code.
int FourBytePosition(std::string_view code) {
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(code[k]); };
  return (((at(0) - 0x81) * 10 + (at(1) - 0x30)) * 126 + (at(2) - 0x81)) * 10 + (at(3) - 0x30);
}

// GB18030-2022 gave these 18 characters the two-byte codes that Windows
// reads as private-use characters (and glibc 2.36 already does); a name keeps
// their codes of the 2005 edition's table, written here from that table.
const std::map<char32_t, std::string>& FourByteCodesOf2005() {
  static const std::map<char32_t, std::string> codes = {
      {0x9FB4, "82359037"}, {0x9FB5, "82359038"}, {0x9FB6, "82359039"}, {0x9FB7, "82359130"},
      {0x9FB8, "82359131"}, {0x9FB9, "82359132"}, {0x9FBA, "82359133"}, {0x9FBB, "82359134"},
      {0xFE10, "84318236"}, {0xFE11, "84318237"}, {0xFE12, "84318238"}, {0xFE13, "84318239"},
      {0xFE14, "84318330"}, {0xFE15, "84318331"}, {0xFE16, "84318332"}, {0xFE17, "84318333"},
      {0xFE18, "84318334"}, {0xFE19, "84318335"},
  };
  return codes;
}

// What the bytes of `scalar` must be, derived from the references alone.
std::string ExpectedBytes(char32_t scalar, GlibcGb18030& gb18030) {
  const Cp936Table& cp936 = Cp936();
  if (const auto it = cp936.bytes_of.find(scalar); it != cp936.bytes_of.end()) return it->second;
  if (const auto it = FourByteCodesOf2005().find(scalar); it != FourByteCodesOf2005().end()) {
    return FromHex(it->second);
  }
  const std::string bytes = gb18030.Encode(scalar).value_or("");
  const auto taken = cp936.character_of.find(bytes);
  if (taken == cp936.character_of.end()) return bytes;
  // The bytes belong to a character of code page 936: take that one's
  // GB18030 code, which it never uses.
  if (const auto partner = gb18030.Encode(taken->second)) return *partner;
  // glibc 2.36 gives six characters beyond the BMP two-byte codes and their
  // private-use partners none; their four-byte codes count up from 90308130
  // for U+10000, like every character's there.
  EXPECT_GE(scalar, 0x10000u) << Where(scalar);
  const int position = FourBytePosition("\x90\x30\x81\x30") + static_cast<int>(scalar - 0x10000);
  const std::string digits = {
      static_cast<char>(0x81 + position / 12600), static_cast<char>(0x30 + position / 1260 % 10),
      static_cast<char>(0x81 + position / 10 % 126), static_cast<char>(0x30 + position % 10)};
  return digits;
}

// The rows above sit in the four-byte sequence just where glibc leaves a gap
// between the characters before and after each run, whichever edition it has.
TEST(Gb18030Reference, CodesOf2005FillTheGapsBetweenGlibcsNeighbours) {
  GlibcGb18030 gb18030;
  for (const auto& [first, last] :
       {std::pair{U'\u9FB4', U'\u9FBB'}, std::pair{U'\uFE10', U'\uFE19'}}) {
    const int before = FourBytePosition(gb18030.Encode(first - 1).value());
    const int after = FourBytePosition(gb18030.Encode(last + 1).value());
    EXPECT_EQ(after - before, static_cast<int>(last - first) + 2) << Where(first);
    for (char32_t scalar = first; scalar <= last; ++scalar) {
      EXPECT_EQ(FourBytePosition(FromHex(FourByteCodesOf2005().at(scalar))),
                before + static_cast<int>(scalar - first) + 1)
          << Where(scalar);
    }
  }
}

struct Case {
  const char* name;
  std::u16string text;
  std::string bytes;
};

std::string CaseName(const testing::TestParamInfo<Case>& row) { return row.param.name; }

// A failing row shows its name, its UTF-16 units and the bytes it should
// have, not the struct's memory.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name << " (";
  for (const char16_t unit : c.text) *out << Where(unit) << ' ';
  *out << "to " << Hex(c.bytes) << ")";
}

class NamedCharacter : public testing::TestWithParam<Case> {};

TEST_P(NamedCharacter, HasItsBytesAndComesBack) {
  const Case& c = GetParam();
  EXPECT_EQ(Hex(NameToGbk(c.text)), Hex(c.bytes));
  EXPECT_EQ(GbkToName(c.bytes), c.text);
}

INSTANTIATE_TEST_SUITE_P(WindowsFacts, NamedCharacter,
                         testing::Values(Case{"euro_is_80", u"€", "\x80"},
                                         Case{"middle_dot_is_A1A4", u"\u00B7", "\xA1\xA4"},
                                         Case{"em_dash_is_A1AA", u"\u2014", "\xA1\xAA"},
                                         Case{"full_width_tilde_is_A1AB", u"\uFF5E", "\xA1\xAB"},
                                         Case{"double_vertical_line_is_A1AC", u"\u2016",
                                              "\xA1\xAC"},
                                         Case{"parallel_to_is_A1CE", u"\u2225", "\xA1\xCE"},
                                         Case{"horizontal_bar_is_A844", u"\u2015", "\xA8\x44"},
                                         Case{"user_defined_AAA1", u"\uE000", "\xAA\xA1"},
                                         Case{"user_defined_F8A1", u"\uE234", "\xF8\xA1"},
                                         Case{"user_defined_A140", u"\uE4C6", "\xA1\x40"},
                                         Case{"private_use_A2E3", u"\uE76C", "\xA2\xE3"},
                                         Case{"private_use_A6D9", u"\uE78D", "\xA6\xD9"},
                                         Case{"private_use_FE51", u"\uE816", "\xFE\x51"},
                                         Case{"private_use_FE9F", u"\uE863", "\xFE\x9F"},
                                         Case{"U_F8F5_is_FF", u"\uF8F5", "\xFF"},
                                         Case{"zhang_san", u"张三", "\xD5\xC5\xC8\xFD"}),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(
    OtherCharacters, NamedCharacter,
    testing::Values(
        // 䶮 has FE9F in GB18030, U+E863's bytes on Windows: it takes U+E863's GB18030 code.
        Case{"yan_swaps_with_U_E863", u"刘\u4DAE", "\xC1\xF5\x83\x36\xCF\x39"},
        Case{"U_20087_keeps_its_four_bytes", u"\U00020087", "\x95\x32\x90\x31"},
        // The 2005 codes of two characters that GB18030-2022 gave two-byte ones.
        Case{"U_9FB4_keeps_its_2005_code", u"张\u9FB4", "\xD5\xC5\x82\x35\x90\x37"},
        Case{"U_FE10_keeps_its_2005_code", u"张\uFE10", "\xD5\xC5\x84\x31\x82\x36"},
        Case{"emoji", u"😀", "\x94\x39\xFC\x36"},
        Case{"byte_order_mark", u"a\uFEFFb",
             "a\x84\x31\x95\x33"
             "b"},
        Case{"zero_width_space", u"\u200B", "\x81\x36\xA4\x37"},
        Case{"tag_character", u"a\U000E0041", "a\xD3\x36\x9C\x33"},
        Case{"replacement_character", u"\uFFFD", "\x84\x31\xA4\x37"}, Case{"empty", u"", ""}),
    CaseName);

TEST(NameToGbk, WritesWhatHasNoBytesAsTheReplacementCharacter) {
  const std::string replacement = "\x84\x31\xA4\x37";
  EXPECT_EQ(NameToGbk(std::u16string(1, u'\0')), replacement);
  EXPECT_EQ(NameToGbk(u"a\xD800"
                      u"b"),
            "a" + replacement + "b");
  EXPECT_EQ(NameToGbk(u"a\xDC00"), "a" + replacement);
  EXPECT_EQ(NameToGbk(u"\xDC00\xD800"), replacement + replacement);
}

TEST(GbkToName, ReadsBytesThatNoNameHasAsOneReplacementPerByte) {
  const std::u16string r = u"\uFFFD";
  EXPECT_EQ(GbkToName("a\xA1"), u"a" + r);             // lead byte at the end
  EXPECT_EQ(GbkToName("\x81\x30\x81"), r + u"0" + r);  // cut-off four-byte unit
  EXPECT_EQ(GbkToName("\xD5\xC5\xC8"), u"张" + r);
  EXPECT_EQ(GbkToName("\xA1\x7F"), r + u"\x7F");                    // a lead byte without a trail
  EXPECT_EQ(GbkToName("\x83\x39\xFE\x30"), r + r + r + r);          // U+F8F5's GB18030: it has FF
  EXPECT_EQ(GbkToName("\x83\x36\xC7\x39"), r + r + r + r);          // U+E76C's GB18030: it has A2E3
  EXPECT_EQ(GbkToName("\xFE\x39\xFE\x39x"), r + r + r + r + u"x");  // beyond U+10FFFF
}

// Every scalar value gets the bytes the references give it and comes back;
// the whole of Unicode in one name comes back too, so no two names share bytes.
TEST(NameToGbk, EveryScalarValueMatchesTheReferencesAndRoundTrips) {
  GlibcGb18030 gb18030;
  int differing = 0;
  std::u16string all;
  std::string all_bytes;
  for (char32_t scalar = 0; scalar <= 0x10FFFF; ++scalar) {
    if (scalar >= 0xD800 && scalar <= 0xDFFF) continue;
    if (scalar == 0) continue;  // NUL has no bytes in a name, see above
    const std::u16string text = Utf16(scalar);
    const std::string bytes = NameToGbk(text);
    const std::string expected = ExpectedBytes(scalar, gb18030);
    if (bytes != expected || GbkToName(bytes) != text) {
      if (++differing <= 20) {
        ADD_FAILURE() << Where(scalar) << ": " << Hex(bytes) << ", expected " << Hex(expected);
      }
    }
    all += text;
    all_bytes += bytes;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(NameToGbk(all), all_bytes);
  EXPECT_TRUE(GbkToName(all_bytes) == all);
}

// Every byte sequence that code page 936 reads reads the same way here.
TEST(GbkToName, ReadsEveryCp936SequenceAsWindowsDoes) {
  int differing = 0;
  for (const auto& [bytes, scalar] : Cp936().character_of) {
    if (scalar == 0) continue;
    if (GbkToName(bytes) != Utf16(scalar) && ++differing <= 20) {
      ADD_FAILURE() << Hex(bytes) << " is not " << Where(scalar);
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(Cp936().character_of.size(), 24070u);
}

}  // namespace
