/*
 * Turns a name into a finished report, then plays that report to a view. MakeReport chooses
 * between an empty, a reserved and a scored name, and ReportWriter collects the bytes, the spans
 * that say which part stands where, and the steps that say which view calls to make. Spans and
 * steps hold offsets into the same bytes, so those bytes must not change once written. TellReport
 * alone touches the view's output, repeating the steps in order.
 */
#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "score/report.h"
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
  // to_chars writes no terminator, so result.ptr marks the end of the digits.
  return Text(buffer, result.ptr);
}

// Writes a report one part after another, remembering where each stands.
class ReportWriter {
 public:
  ReportWriter(Report::Kind kind, std::size_t size) {
    report_.kind = kind;
    report_.bytes.reserve(size);
  }

  void Add(Report::Part part, std::string_view text) {
    if (text.empty()) return;
    auto& spans = report_.spans;
    // Neighbouring texts of the same part share one span: a reserved name and its compliment
    // become a single verdict. Empty text leaves no span.
    if (!spans.empty() && spans.back().part == part) {
      spans.back().size += text.size();
    } else {
      // The size before the append is where the new part begins, so the append has to come last.
      spans.push_back({part, report_.bytes.size(), text.size()});
    }
    report_.bytes.append(text);
  }

  std::size_t size() const { return report_.bytes.size(); }

  void Step(Report::Step::Call call, std::size_t begin, std::size_t end) {
    report_.steps.push_back({call, begin, end - begin});
  }

  Report Take() { return std::move(report_); }

 private:
  Report report_;
};

}  // namespace

std::string_view Report::Find(Part part) const {
  // Finds the first span only; for kLabel that is the name's label, though a full report has
  // three.
  const auto span = std::ranges::find(spans, part, &Span::part);
  return span == spans.end() ? std::string_view() : Bytes(span->begin, span->size);
}

std::string_view LabelWord(std::string_view label) {
  if (label.ends_with(report_texts::kLabelEnd)) label.remove_suffix(report_texts::kLabelEnd.size());
  return label;
}

Report MakeReport(const Text& name) {
  using namespace report_texts;
  using Part = Report::Part;
  using Call = Report::Step::Call;

  if (name.empty()) {
    ReportWriter writer(Report::Kind::kEmptyName, kEmptyNameWarning.size());
    writer.Add(Part::kWarning, kEmptyNameWarning);
    writer.Step(Call::kSetResultText, 0, writer.size());
    writer.Step(Call::kShowInformation, 0, writer.size());
    return writer.Take();
  }

  const bool reserved = IsReservedName(name);
  // A reserved name is never scored; the 0 is not shown.
  const CharacterScore value = reserved ? 0 : ComputeCharacterScore(name);
  const Text score = reserved ? Text(kInfiniteScore) : DecimalText(value);
  const std::string_view verdict = reserved ? kReservedNameCompliment : VerdictForScore(value);
  // The exact final size, so the bytes are allocated once. A reserved name counts twice because
  // its verdict repeats it.
  const std::size_t size = kNameLabel.size() + name.size() + 2 * kPartBreak.size() +
                           kScoreLabel.size() + score.size() + kVerdictLabel.size() +
                           (reserved ? name.size() : 0) + verdict.size();
  ReportWriter writer(reserved ? Report::Kind::kReservedName : Report::Kind::kScoredName, size);
  writer.Add(Part::kLabel, kNameLabel);
  writer.Add(Part::kName, name);
  writer.Add(Part::kBreak, kPartBreak);
  writer.Add(Part::kLabel, kScoreLabel);
  writer.Add(Part::kScore, score);
  writer.Add(Part::kBreak, kPartBreak);
  writer.Add(Part::kLabel, kVerdictLabel);
  const std::size_t verdict_begin = writer.size();
  // A reserved name's verdict is the name followed by the compliment.
  if (reserved) writer.Add(Part::kVerdict, name);
  writer.Add(Part::kVerdict, verdict);

  // An empty range: the first call clears the old result, and the appends then fill it. A reserved
  // name arrives in one append, a scored one in two, split where the verdict begins.
  writer.Step(Call::kSetResultText, 0, 0);
  if (reserved) {
    writer.Step(Call::kAppendResultText, 0, writer.size());
  } else {
    writer.Step(Call::kAppendResultText, 0, verdict_begin);
    if (!verdict.empty()) writer.Step(Call::kAppendResultText, verdict_begin, writer.size());
  }
  return writer.Take();
}

void TellReport(const Report& report, ResultView& view) {
  using Call = Report::Step::Call;
  for (const Report::Step& step : report.steps) {
    const Text text(report.Bytes(step.begin, step.size));
    switch (step.call) {
      case Call::kSetResultText:
        view.SetResultText(text);
        break;
      case Call::kAppendResultText:
        view.AppendResultText(text);
        break;
      case Call::kShowInformation:
        view.ShowInformation(text);
        break;
    }
  }
}

// The name is read once, before any output reaches the view.
void RunCalculateAction(ResultView& view) { TellReport(MakeReport(view.ReadName()), view); }

}  // namespace quellmar
