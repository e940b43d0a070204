// The one place where ICU releases differ in what a name's bytes are.
//
// GB18030-2022 gave 18 characters the two-byte codes that GB18030-2005 had
// mapped to private-use characters, and ICU 73 and later follow it: U+9FB4
// became FE59, U+FE10 became A6D9. Those are the bytes that code page 936
// gives U+E81E and U+E78D, so the newer table would make two names share
// bytes, and names with these characters would score differently from one
// Debian release to the next. A name keeps the 2005 codes instead, on every
// ICU release, in both directions: four-byte codes that no other character
// has, consecutive over U+9FB4..U+9FBB from 82359037 and over U+FE10..U+FE19
// from 84318236.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quellmar::gb18030_2005 {

struct FourByteCode {
  char32_t scalar;
  std::string_view bytes;
};

inline constexpr std::array<FourByteCode, 18> kMovedBy2022 = {{
    {U'\u9FB4', "\x82\x35\x90\x37"},
    {U'\u9FB5', "\x82\x35\x90\x38"},
    {U'\u9FB6', "\x82\x35\x90\x39"},
    {U'\u9FB7', "\x82\x35\x91\x30"},
    {U'\u9FB8', "\x82\x35\x91\x31"},
    {U'\u9FB9', "\x82\x35\x91\x32"},
    {U'\u9FBA', "\x82\x35\x91\x33"},
    {U'\u9FBB', "\x82\x35\x91\x34"},
    {U'\uFE10', "\x84\x31\x82\x36"},
    {U'\uFE11', "\x84\x31\x82\x37"},
    {U'\uFE12', "\x84\x31\x82\x38"},
    {U'\uFE13', "\x84\x31\x82\x39"},
    {U'\uFE14', "\x84\x31\x83\x30"},
    {U'\uFE15', "\x84\x31\x83\x31"},
    {U'\uFE16', "\x84\x31\x83\x32"},
    {U'\uFE17', "\x84\x31\x83\x33"},
    {U'\uFE18', "\x84\x31\x83\x34"},
    {U'\uFE19', "\x84\x31\x83\x35"},
}};

// The 2005 code of `scalar`, if it is one of the 18.
constexpr std::optional<std::string_view> BytesOf(char32_t scalar) {
  for (const FourByteCode& code : kMovedBy2022) {
    if (code.scalar == scalar) return code.bytes;
  }
  return std::nullopt;
}

// The character whose 2005 code is this four-byte unit, if it is one of the 18.
constexpr std::optional<char32_t> CharacterOf(std::string_view unit) {
  for (const FourByteCode& code : kMovedBy2022) {
    if (code.bytes == unit) return code.scalar;
  }
  return std::nullopt;
}

}  // namespace quellmar::gb18030_2005
