/*
 * Compares the program's GBK texts byte for byte with literals that Gbk converts. The first test
 * covers the fixed messages and the reserved names in their order, the second the verdict for each
 * score range.
 */
#include "score/report_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "gbk_literal.h"
#include "score/verdict.h"

namespace quellmar {
namespace {

using testing::Gbk;

TEST(ReportTextsTest, FixedTextsAreTheirGbkBytes) {
  using namespace report_texts;
  EXPECT_EQ(kEmptyNameWarning, Gbk("你还没写姓名吧？"));
  EXPECT_EQ(kReservedNameCompliment, Gbk("想要多少人品就多少人品。"));
  EXPECT_EQ(kInformationCaption, Gbk("信息："));
  // An ASSERT, since the indexing below would run past the end of a shorter list.
  ASSERT_EQ(ReservedNames.size(), 4u);
  EXPECT_EQ(ReservedNames[0], Gbk("Somm哥"));
  EXPECT_EQ(ReservedNames[1], Gbk("Wessom哥"));
  EXPECT_EQ(ReservedNames[2], Gbk("Wessom"));
  EXPECT_EQ(ReservedNames[3], Gbk("Dalmerik"));
}

// Each range is checked at both of its ends and just outside the table.
TEST(VerdictTest, EachRangeFromEndToEnd) {
  // Each low is the previous high plus one, so the rows cover 0 to 100 without a gap.
  const struct {
    CharacterScore low, high;
    const char* verdict;
  } rows[] = {
      {0, 0, "弱弱的问一句：你还有人品吗？"},
      {1, 9, "你的人品前所未有的低，我已经对你无语了。"},
      {10, 19, "唉，你人品真差，每天都掉进粪池吧？"},
      {20, 29, "你的人品这么差，干坏事了没？老实交代！"},
      {30, 39, "说，Marivel和你什么关系。。"},
      {40, 49, "继续努力，你的人品还差一点。。"},
      {50, 59, "嗯。。。你的人品不是很差，也不是很好。"},
      {60, 69, "哟，昨天在马路边捡到一块钱了吧，赶快去交给警察叔叔。"},
      {70, 79, "你的人品还有提升的空间。"},
      {80, 89, "不错，不错，你考试作弊应该不会被发现。"},
      {90, 99, "黑，你开车闯红灯不会被罚款啦！"},
      {100, 100, "哇！快去买彩票，包你中奖。"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(VerdictForScore(row.low), Gbk(row.verdict)) << row.low;
    EXPECT_EQ(VerdictForScore(row.high), Gbk(row.verdict)) << row.high;
  }
  EXPECT_TRUE(VerdictForScore(-1).empty());
  EXPECT_TRUE(VerdictForScore(101).empty());
  // The lowest 32-bit int, written as a difference because 2147483648 does not itself fit in one.
  EXPECT_TRUE(VerdictForScore(-2147483647 - 1).empty());
}

}  // namespace
}  // namespace quellmar
