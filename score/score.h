// The character score of a name, and the calculate action that reports it.
//
// How one calculation flows:
//
//   window (ui/) ──implements──> ResultView
//        │ click or Enter
//        ▼
//   RunCalculateAction(view)
//        │ view.ReadName()           empty  → warning in the field and a message box
//        │                           reserved → the "infinite" report
//        ▼
//   ComputeCharacterScore(name)      MD5 of the name's GBK bytes
//        │                           → first two hex digits → HexTextToDecimalText
//        │                           → 0..255 → rescaled and rounded to 0..100
//        ▼
//   view.SetResultText / AppendResultText: name, score and the verdict for its range
//
// MakeReport (report.h) gives the same report in its parts, for views that
// show the name, the score and the verdict each in their own way.
//
// Every text here is a GBK byte string; this library knows no window toolkit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quellmar {

using Text = std::string;  // GBK bytes, no NUL
using CharacterScore = std::int32_t;

// 0..100 for every name, the same for the same bytes.
CharacterScore ComputeCharacterScore(std::string_view name);

// Reads `hex` as digits of base 16, the last byte least significant, after
// full-width forms become half-width and ASCII letters upper case. Bytes that
// are not A-F count as `byte - 48`, so any text gives a (possibly negative)
// exact decimal answer; there is no validation and no length limit.
Text HexTextToDecimalText(const Text& hex);

// What the calculate action needs of the window.
class ResultView {
 public:
  virtual ~ResultView() = default;
  virtual Text ReadName() = 0;
  virtual void SetResultText(const Text& text) = 0;
  virtual void AppendResultText(const Text& text) = 0;
  virtual void ShowInformation(const Text& text) = 0;
};

// Reads the name from `view` and writes its report back into it.
void RunCalculateAction(ResultView& view);

}  // namespace quellmar
