/*
 * Splits a channel plan at 300 MHz into two lists of item texts and derives the band limits from
 * the same pass.
 */
#include "core/BandLists.h"

#include "core/Numbers.h"
#include "core/Standards.h"
#include "core/uConst.h"

namespace tessaline {

namespace {
constexpr double BandSplitMHz = 300.0;
constexpr double LowMaxLimitMHz = 300.0;
constexpr double HighMinLimitMHz = 300.005;
}  // namespace

// Plan is a pointer to member, so the result points into `charts` and is valid only as long as
// that object.
const std::vector<TChannelEntry>* PlanForStandard(const TFrequencyCharts& charts, int standard) {
  const Standard* found = StandardOfValue(standard);
  return found == nullptr ? nullptr : &(charts.*found->Plan);
}

std::string BandItemText(const TChannelEntry& entry) {
  return entry.Name + "/" + FormatFixed(entry.FreqMHz, 0) + "MHz";
}

BandLists BuildBandLists(const std::vector<TChannelEntry>& plan, BandLimits& limits) {
  BandLists lists;
  lists.Low.emplace_back(CustomizedItemText);
  lists.High.emplace_back(CustomizedItemText);
  for (std::size_t row = 0; row < plan.size(); ++row) {
    const TChannelEntry& entry = plan[row];
    // Exactly 300.0 goes to the high list. For rows 48.25, 295.25 and 855.25, LowMinMHz becomes
    // 48.25 from row 0 and HighMaxMHz 855.25 from the last high row, so the plan must be in
    // ascending order.
    if (entry.FreqMHz < BandSplitMHz) {
      if (row == 0) limits.LowMinMHz = entry.FreqMHz;
      lists.Low.push_back(BandItemText(entry));
    } else {
      limits.HighMaxMHz = entry.FreqMHz;
      lists.High.push_back(BandItemText(entry));
    }
  }
  // An empty plan has no top; the previous one stays, as the other limits do.
  if (!plan.empty()) limits.TopChannelMHz = TruncToInt32(plan.back().FreqMHz);
  limits.LowMaxMHz = LowMaxLimitMHz;
  limits.HighMinMHz = HighMinLimitMHz;
  return lists;
}

}  // namespace tessaline
