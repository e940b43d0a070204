#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gbk_literal.h"
#include "recording_result_view.h"
#include "score/score.h"

namespace quellmar {
namespace {

using testing::Gbk;
using testing::RecordingResultView;
using testing::ViewCall;
using Kind = ViewCall::Kind;

std::vector<ViewCall> CallsFor(const std::string& name) {
  RecordingResultView view(name);
  RunCalculateAction(view);
  EXPECT_EQ(view.read_count(), 1);
  return view.calls();
}

std::vector<ViewCall> ScoredReport(const std::string& name, const char* score,
                                   const char* verdict) {
  return {{Kind::kSetResultText, ""},
          {Kind::kAppendResultText,
           Gbk("姓名：") + name + Gbk("\r\n\r\n人品得分：") + score + Gbk("\r\n\r\n评价：")},
          {Kind::kAppendResultText, Gbk(verdict)}};
}

std::vector<ViewCall> InfiniteReport(const std::string& name) {
  return {{Kind::kSetResultText, ""},
          {Kind::kAppendResultText, Gbk("姓名：") + name +
                                        Gbk("\r\n\r\n人品得分：正无穷\r\n\r\n评价：") + name +
                                        Gbk("想要多少人品就多少人品。")}};
}

TEST(RunCalculateActionTest, OrdinaryNamesGetScoreAndVerdict) {
  EXPECT_EQ(CallsFor("abc"), ScoredReport("abc", "56", "嗯。。。你的人品不是很差，也不是很好。"));
  EXPECT_EQ(CallsFor("Alice"), ScoredReport("Alice", "39", "说，Marivel和你什么关系。。"));
  EXPECT_EQ(CallsFor(Gbk("张三")),
            ScoredReport(Gbk("张三"), "54", "嗯。。。你的人品不是很差，也不是很好。"));
}

TEST(RunCalculateActionTest, ReservedNamesGetTheInfiniteScore) {
  for (const char* name : {"Somm哥", "Wessom哥", "Wessom", "Dalmerik"}) {
    EXPECT_EQ(CallsFor(Gbk(name)), InfiniteReport(Gbk(name))) << name;
  }
}

TEST(RunCalculateActionTest, NearMissesOfReservedNamesAreScored) {
  EXPECT_EQ(CallsFor("wessom"), ScoredReport("wessom", "73", "你的人品还有提升的空间。"));
  EXPECT_EQ(CallsFor(" Wessom"),
            ScoredReport(" Wessom", "25", "你的人品这么差，干坏事了没？老实交代！"));
  EXPECT_EQ(CallsFor("Wessom "),
            ScoredReport("Wessom ", "51", "嗯。。。你的人品不是很差，也不是很好。"));
  EXPECT_EQ(CallsFor("Somm"), ScoredReport("Somm", "18", "唉，你人品真差，每天都掉进粪池吧？"));
}

TEST(RunCalculateActionTest, EmptyNameWarnsInTheFieldAndInAMessageBox) {
  const std::string warning = Gbk("你还没写姓名吧？");
  EXPECT_EQ(CallsFor(""), (std::vector<ViewCall>{{Kind::kSetResultText, warning},
                                                 {Kind::kShowInformation, warning}}));
}

TEST(RunCalculateActionTest, SingleSpaceIsScoredNotEmpty) {
  EXPECT_EQ(CallsFor(" "), ScoredReport(" ", "45", "继续努力，你的人品还差一点。。"));
}

TEST(RunCalculateActionTest, RunsInARowLeaveOnlyTheLastReport) {
  RecordingResultView view("abc");
  RunCalculateAction(view);
  RunCalculateAction(view);
  EXPECT_EQ(
      view.field(),
      Gbk("姓名：abc\r\n\r\n人品得分：56\r\n\r\n评价：嗯。。。你的人品不是很差，也不是很好。"));

  view.set_name("");
  RunCalculateAction(view);
  EXPECT_EQ(view.field(), Gbk("你还没写姓名吧？"));

  view.set_name("Wessom");
  RunCalculateAction(view);
  EXPECT_EQ(
      view.field(),
      Gbk("姓名：Wessom\r\n\r\n人品得分：正无穷\r\n\r\n评价：Wessom想要多少人品就多少人品。"));
}

}  // namespace
}  // namespace quellmar
