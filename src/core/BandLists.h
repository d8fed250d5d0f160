#pragma once
// The two band lists (below and from 300 MHz) and the band limits built from a plan.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ChannelPlans.h"

namespace tessaline {

struct BandLimits {
  double LowMinMHz = 0.0;
  double LowMaxMHz = 0.0;
  double HighMinMHz = 0.0;
  double HighMaxMHz = 0.0;
  std::int32_t TopChannelMHz = 0;

  bool operator==(const BandLimits&) const = default;
};

// Item texts; item 0 of each list is "- Customized -".
struct BandLists {
  std::vector<std::string> Low;
  std::vector<std::string> High;
};

// The plan that a TV standard value selects (see Standards.h); nullptr for none.
const std::vector<TChannelEntry>* PlanForStandard(const TFrequencyCharts& charts, int standard);

// "Name/123MHz".
std::string BandItemText(const TChannelEntry& entry);

// Builds both lists from `plan` and updates `limits` in place; a limit that
// the plan does not set keeps its previous value.
BandLists BuildBandLists(const std::vector<TChannelEntry>& plan, BandLimits& limits);

}  // namespace tessaline
