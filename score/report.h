// A name's report in its parts: the bytes the result field holds afterwards,
// where in them the name, the score and the verdict stand, and the view calls
// that write it. The window and the terminal show a report from these parts;
// none of them reads a report back.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "score/score.h"

namespace quellmar {

struct Report {
  enum class Kind { kEmptyName, kReservedName, kScoredName };

  // What a run of bytes in a report is.
  enum class Part {
    kBreak,    // the empty line between two parts (CR LF CR LF)
    kLabel,    // the label in front of a part
    kName,     // the name exactly as read
    kScore,    // decimal digits, or 正无穷 for a reserved name
    kVerdict,  // the verdict sentence; a reserved name's starts with the name
    kWarning,  // the empty name's warning, the whole report
  };

  struct Span {
    Part part;
    std::size_t begin;
    std::size_t size;
  };

  // One view call of the calculate action, with the bytes [begin, begin + size).
  struct Step {
    enum class Call { kSetResultText, kAppendResultText, kShowInformation };
    Call call;
    std::size_t begin;
    std::size_t size;
  };

  Kind kind = Kind::kEmptyName;
  Text bytes;               // the whole report
  std::vector<Span> spans;  // in order, covering `bytes` without gaps
  std::vector<Step> steps;  // what RunCalculateAction tells its view, in order

  std::string_view Bytes(std::size_t begin, std::size_t size) const {
    return std::string_view(bytes).substr(begin, size);
  }
  // The bytes of the first span of `part`; empty when the report has none.
  std::string_view Find(Part part) const;
};

// The report for `name`, as the calculate action writes it.
Report MakeReport(const Text& name);

// Makes the calls of `report.steps` on `view`.
void TellReport(const Report& report, ResultView& view);

// A label without its closing colon (人品得分 of 人品得分：), for texts that
// name the report's parts.
std::string_view LabelWord(std::string_view label);

}  // namespace quellmar
