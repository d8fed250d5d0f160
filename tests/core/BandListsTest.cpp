/*
 * Pins how a channel plan becomes two item lists split at 300 MHz, and how the same call updates
 * the caller's BandLimits. Plans come either from the built-in string table, picked by standard
 * index, or from small hand-made rows that isolate one rule. The limits object is both input and
 * output: fields that the plan does not determine keep what the caller passed in, so some tests
 * reuse or pre-fill it on purpose.
 */
#include "core/BandLists.h"

#include <gtest/gtest.h>

#include "core/uConst.h"

namespace tessaline {
namespace {

TEST(BandLists, ListsAndLimitsPerStandard) {
  TFrequencyCharts charts;
  LoadFrequencyCharts(charts, ChannelPlanStrings());
  struct Case {
    int standard;
    std::size_t lowCount;
    const char *lowFirst, *lowLast;
    std::size_t highCount;
    const char *highFirst, *highLast;
    double lowMin, highMax;
    std::int32_t top;
  } cases[] = {
      {0, 30, "14/123MHz", "36/297MHz", 134, "37/303MHz", "175/1101MHz", 123.0, 1101.0, 1101},
      {1, 26, "S3/122MHz", "S20/297MHz", 91, "S21/306MHz", "E90/1026MHz", 122.0, 1026.0, 1026},
      {2, 24, "S1/114MHz", "S17/298MHz", 91, "S18/306MHz", "90/1026MHz", 114.0, 1026.0, 1026},
  };
  for (const auto& c : cases) {
    const auto* plan = PlanForStandard(charts, c.standard);
    ASSERT_NE(plan, nullptr);
    BandLimits limits;
    const BandLists lists = BuildBandLists(*plan, limits);
    // The counts leave out the customized item at index 0, hence the + 1. For standard 0, 30 low
    // and 134 high rows add up to the plan's 164.
    ASSERT_EQ(lists.Low.size(), c.lowCount + 1) << c.standard;
    ASSERT_EQ(lists.High.size(), c.highCount + 1) << c.standard;
    EXPECT_EQ(lists.Low[0], CustomizedItemText);
    EXPECT_EQ(lists.High[0], CustomizedItemText);
    EXPECT_EQ(lists.Low[1], c.lowFirst);
    EXPECT_EQ(lists.Low.back(), c.lowLast);
    EXPECT_EQ(lists.High[1], c.highFirst);
    EXPECT_EQ(lists.High.back(), c.highLast);
    EXPECT_EQ(limits.LowMinMHz, c.lowMin);
    EXPECT_EQ(limits.LowMaxMHz, 300.0);
    EXPECT_EQ(limits.HighMinMHz, 300.005);
    EXPECT_EQ(limits.HighMaxMHz, c.highMax);
    EXPECT_EQ(limits.TopChannelMHz, c.top);
  }
  // Indexes outside 0 to 2 have no plan, so callers must test the pointer before use.
  EXPECT_EQ(PlanForStandard(charts, -1), nullptr);
  EXPECT_EQ(PlanForStandard(charts, 3), nullptr);
}

TEST(BandLists, SwitchingPlansAndBackGivesTheSameResult) {
  TFrequencyCharts charts;
  LoadFrequencyCharts(charts, ChannelPlanStrings());
  BandLimits fresh;
  const BandLists ntsc = BuildBandLists(charts.Ntsc, fresh);
  BandLimits limits;
  // Leaves 122 and 1026 MHz in the limits, which the second NTSC build has to overwrite to match a
  // fresh object.
  BuildBandLists(charts.Pal7, limits);
  const BandLists again = BuildBandLists(charts.Ntsc, limits);
  EXPECT_EQ(again.Low, ntsc.Low);
  EXPECT_EQ(again.High, ntsc.High);
  EXPECT_EQ(limits.LowMinMHz, fresh.LowMinMHz);
  EXPECT_EQ(limits.HighMaxMHz, fresh.HighMaxMHz);
  EXPECT_EQ(limits.TopChannelMHz, fresh.TopChannelMHz);
}

TEST(BandLists, SplitAtThreeHundredAndItemTexts) {
  BandLimits limits;
  // Item texts round half to even, so 122.5 prints as 122 and 123.5 as 124, while the split uses
  // the unrounded value.
  const BandLists lists = BuildBandLists({{"A", 299.999}, {"B", 300.0}, {"C", 122.5}, {"D", 123.5}}, limits);
  // The row below 300 MHz prints as 300: an item shows whole MHz only.
  EXPECT_EQ(lists.Low, (std::vector<std::string>{CustomizedItemText, "A/300MHz", "C/122MHz", "D/124MHz"}));
  EXPECT_EQ(lists.High, (std::vector<std::string>{CustomizedItemText, "B/300MHz"}));
  EXPECT_EQ(limits.LowMinMHz, 299.999);
  EXPECT_EQ(limits.HighMaxMHz, 300.0);
  // The top channel is the last row's frequency truncated, 123.5 to 123, not the highest one in
  // the plan.
  EXPECT_EQ(limits.TopChannelMHz, 123);
}

TEST(BandLists, LimitsThePlanDoesNotSetKeepTheirValues) {
  // Each field starts with a different value, so a kept one can be told from a written one:
  // without a high row HighMaxMHz stays 4.0.
  const BandLimits previous{1.0, 2.0, 3.0, 4.0, 5};
  struct Case {
    const char* what;
    std::vector<TChannelEntry> plan;
    BandLimits expected;
  } cases[] = {
      // Only the first row can set the low minimum, and only if it is low.
      {"first row high", {{"H", 310.0}, {"L", 120.0}}, {1.0, 300.0, 300.005, 310.0, 120}},
      {"no high row", {{"L", 120.0}, {"M", 250.9}}, {120.0, 300.0, 300.005, 4.0, 250}},
      {"empty plan", {}, {1.0, 300.0, 300.005, 4.0, 5}},
  };
  for (const auto& c : cases) {
    BandLimits limits = previous;
    const BandLists lists = BuildBandLists(c.plan, limits);
    EXPECT_EQ(limits.LowMinMHz, c.expected.LowMinMHz) << c.what;
    EXPECT_EQ(limits.LowMaxMHz, c.expected.LowMaxMHz) << c.what;
    EXPECT_EQ(limits.HighMinMHz, c.expected.HighMinMHz) << c.what;
    EXPECT_EQ(limits.HighMaxMHz, c.expected.HighMaxMHz) << c.what;
    EXPECT_EQ(limits.TopChannelMHz, c.expected.TopChannelMHz) << c.what;
    EXPECT_EQ(lists.Low.size() + lists.High.size(), c.plan.size() + 2) << c.what;
  }
}

}  // namespace
}  // namespace tessaline
