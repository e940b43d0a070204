// The bytes of a name against Windows' own code page 936, under Wine or on
// Windows: a reference of its own beside the checked-in table, which Perl's
// reading of Microsoft's table gave.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "score/name_encoding.h"

#include "encoding_test_text.h"

namespace {

using quellmar::GbkToName;
using quellmar::NameToGbk;
using quellmar::testing::Hex;
using quellmar::testing::Utf16;

// Windows' bytes for one character, without best fit; empty when it has none.
std::string WindowsBytes(const std::u16string& text) {
  char bytes[8];
  BOOL lossy = FALSE;
  const int length =
      WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(text.data()),
                          static_cast<int>(text.size()), bytes, sizeof bytes, nullptr, &lossy);
  if (length <= 0 || lossy) return {};
  return std::string(bytes, static_cast<std::size_t>(length));
}

// Every character that Windows' code page 936 has gets exactly Windows' bytes.
TEST(WindowsCodePage936, EveryCharacterItHasGetsWindowsBytes) {
  ASSERT_TRUE(IsValidCodePage(936));
  int characters = 0;
  int differing = 0;
  for (char32_t scalar = 1; scalar <= 0x10FFFF; ++scalar) {
    if (scalar >= 0xD800 && scalar <= 0xDFFF) continue;
    const std::u16string text = Utf16(scalar);
    const std::string windows = WindowsBytes(text);
    if (windows.empty()) continue;
    ++characters;
    const std::string bytes = NameToGbk(text);
    if (bytes != windows && ++differing <= 20) {
      char where[16];
      std::snprintf(where, sizeof where, "U+%04X", static_cast<unsigned>(scalar));
      ADD_FAILURE() << where << ": " << Hex(bytes) << ", Windows gives " << Hex(windows);
    }
  }
  EXPECT_EQ(differing, 0);
  std::printf("code page 936 has %d characters here\n", characters);
  EXPECT_GT(characters, 20000);
}

// Every byte sequence that Windows reads reads the same way here.
TEST(WindowsCodePage936, EverySequenceItReadsReadsAlike) {
  int sequences = 0;
  int differing = 0;
  auto check = [&](const std::string& bytes) {
    wchar_t units[4];
    const int length = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes.data(),
                                           static_cast<int>(bytes.size()), units, 4);
    if (length <= 0) return;
    const std::u16string windows(reinterpret_cast<const char16_t*>(units),
                                 static_cast<std::size_t>(length));
    // Windows reads some bytes it never writes as U+F8xx or as the default '?'.
    if (WindowsBytes(windows) != bytes) return;
    ++sequences;
    if (GbkToName(bytes) != windows && ++differing <= 20) {
      ADD_FAILURE() << Hex(bytes) << " is not what Windows reads";
    }
  };
  for (int single = 1; single <= 0xFF; ++single) check(std::string(1, static_cast<char>(single)));
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      check({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  EXPECT_EQ(differing, 0);
  std::printf("Windows reads and writes %d sequences\n", sequences);
}

}  // namespace
