/*
 * Runs the calculate action against a recording view and compares its calls, in order, with those
 * derived from a table of expected reports. CallsFor does the run and ExpectedCalls builds the
 * list to match. The table is looked up by UTF-8 name while the action takes GBK bytes, so names
 * pass through Gbk on their way to the view. MakeReport's parts are checked against the same
 * table.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gbk_literal.h"
#include "score/report.h"
#include "score/score.h"
#include "tests/expected_reports.h"
#include "view_call_log.h"

namespace quellmar {
namespace {

using testing::ExpectedReport;
using testing::ExpectedReportFor;
using testing::ExpectedReports;
using testing::Gbk;
using testing::ViewCall;
using testing::ViewCallLog;
using testing::WithCrLf;
using Kind = ViewCall::Kind;

// Takes `name` as GBK bytes, unlike ExpectedCalls, which takes UTF-8. The count check holds the
// action to a single ReadName per run.
std::vector<ViewCall> CallsFor(const std::string& name) {
  ViewCallLog view(name);
  RunCalculateAction(view);
  EXPECT_EQ(view.read_count(), 1);
  return view.calls();
}

// The calls that write the table's report for `name`: a reserved name's in
// one piece, any other name's with its verdict on its own.
std::vector<ViewCall> ExpectedCalls(const std::string& name) {
  const ExpectedReport& expected = ExpectedReportFor(name);
  const std::string report = Gbk(WithCrLf(expected.report));
  if (expected.score == testing::kInfiniteScore)
    return {{Kind::kSetResultText, ""}, {Kind::kAppendResultText, report}};
  const std::string verdict = Gbk(expected.verdict);
  // The split below relies on the verdict being the report's tail: with a 60-byte report and a
  // 20-byte verdict, the first append gets bytes 0 to 39 and the second 40 to 59.
  EXPECT_TRUE(report.ends_with(verdict)) << name;
  return {{Kind::kSetResultText, ""},
          {Kind::kAppendResultText, report.substr(0, report.size() - verdict.size())},
          {Kind::kAppendResultText, verdict}};
}

TEST(RunCalculateActionTest, OrdinaryNamesGetScoreAndVerdict) {
  for (const char* name : {"abc", "Alice", "张三", "--help"}) {
    EXPECT_EQ(CallsFor(Gbk(name)), ExpectedCalls(name)) << name;
  }
}

TEST(RunCalculateActionTest, ReservedNamesGetTheInfiniteScore) {
  for (const char* name : {"Somm哥", "Wessom哥", "Wessom", "Dalmerik"}) {
    EXPECT_EQ(CallsFor(Gbk(name)), ExpectedCalls(name)) << name;
  }
}

TEST(RunCalculateActionTest, NearMissesOfReservedNamesAreScored) {
  // Reserved names match byte for byte, so another case, a space at either end or a missing 哥 (B8
  // E7) makes an ordinary name.
  for (const char* name : {"wessom", " Wessom", "Wessom ", "Somm"}) {
    EXPECT_EQ(CallsFor(Gbk(name)), ExpectedCalls(name)) << name;
  }
}

TEST(RunCalculateActionTest, EmptyNameWarnsInTheFieldAndInAMessageBox) {
  const std::string warning = Gbk("你还没写姓名吧？");
  EXPECT_EQ(CallsFor(""), (std::vector<ViewCall>{{Kind::kSetResultText, warning},
                                                 {Kind::kShowInformation, warning}}));
}

TEST(RunCalculateActionTest, SingleSpaceIsScoredNotEmpty) {
  EXPECT_EQ(CallsFor(" "), ExpectedCalls(" "));
}

TEST(RunCalculateActionTest, RunsInARowLeaveOnlyTheLastReport) {
  ViewCallLog view("abc");
  RunCalculateAction(view);
  // Passes only if the second run clears the field first; otherwise its appends would leave the
  // report there twice.
  RunCalculateAction(view);
  EXPECT_EQ(view.field(), Gbk(WithCrLf(ExpectedReportFor("abc").report)));

  view.set_name("");
  RunCalculateAction(view);
  EXPECT_EQ(view.field(), Gbk("你还没写姓名吧？"));

  view.set_name("Wessom");
  RunCalculateAction(view);
  EXPECT_EQ(view.field(), Gbk(WithCrLf(ExpectedReportFor("Wessom").report)));
}

// The parts stand where the report holds them, and cover it without a gap.
TEST(MakeReportTest, PartsAreWhereTheReportHoldsThem) {
  for (const ExpectedReport& expected : ExpectedReports()) {
    std::string name;
    std::string bytes;
    try {
      name = Gbk(expected.name);
      bytes = Gbk(WithCrLf(expected.report));
    } catch (const std::runtime_error&) {
      continue;  // beyond GBK, or shown otherwise than written: the window's tests take these
    }
    const Report report = MakeReport(name);
    EXPECT_EQ(report.bytes, bytes) << expected.name;
    EXPECT_EQ(report.Find(Report::Part::kName), name);
    EXPECT_EQ(report.Find(Report::Part::kScore), Gbk(expected.score));
    EXPECT_EQ(report.Find(Report::Part::kVerdict), Gbk(expected.verdict));
    // Each span must begin where the one before it ended, from 0 on, so a gap, an overlap or a
    // wrong order fails. The check after the loop catches bytes left uncovered at the end.
    std::size_t end = 0;
    for (const Report::Span& span : report.spans) {
      EXPECT_EQ(span.begin, end) << expected.name;
      end = span.begin + span.size;
    }
    EXPECT_EQ(end, report.bytes.size()) << expected.name;
  }
  const Report warning = MakeReport("");
  EXPECT_EQ(warning.kind, Report::Kind::kEmptyName);
  EXPECT_EQ(warning.Find(Report::Part::kWarning), Gbk("你还没写姓名吧？"));
  EXPECT_TRUE(warning.Find(Report::Part::kName).empty());
}

}  // namespace
}  // namespace quellmar
