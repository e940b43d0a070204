#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string_view>

#include "score/report_texts.h"
#include "score/score.h"
#include "score/verdict.h"

namespace quellmar {
namespace {

bool IsReservedName(const Text& name) {
  return std::ranges::find(report_texts::ReservedNames, name) != report_texts::ReservedNames.end();
}

Text DecimalText(CharacterScore score) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, score);
  return Text(buffer, result.ptr);
}

Text Concatenate(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (const auto part : parts) size += part.size();
  Text text;
  text.reserve(size);
  for (const auto part : parts) text.append(part);
  return text;
}

}  // namespace

void RunCalculateAction(ResultView& view) {
  using namespace report_texts;
  const Text name = view.ReadName();

  if (name.empty()) {
    const Text warning(kEmptyNameWarning);
    view.SetResultText(warning);
    view.ShowInformation(warning);
    return;
  }

  if (IsReservedName(name)) {
    view.SetResultText(Text());
    view.AppendResultText(Concatenate(
        {kNameLabel, name, kInfiniteScoreAndVerdictLabel, name, kReservedNameCompliment}));
    return;
  }

  const CharacterScore score = ComputeCharacterScore(name);
  view.SetResultText(Text());
  view.AppendResultText(
      Concatenate({kNameLabel, name, kScoreLabel, DecimalText(score), kVerdictLabel}));
  if (const std::string_view verdict = VerdictForScore(score); !verdict.empty()) {
    view.AppendResultText(Text(verdict));
  }
}

}  // namespace quellmar
