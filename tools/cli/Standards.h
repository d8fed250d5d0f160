#pragma once
// The STANDARD names of the command line.

#include <string_view>
#include <vector>

#include "core/ChannelPlans.h"

namespace tessaline::cli {

struct TStandard {
  const char* Name;                                   // "ntsc", "pal-bg", "pal-dk", "pal-nl"
  std::vector<TChannelEntry> TFrequencyCharts::*Plan;
  int TvStandard;                                     // the settings' value; -1: none selects it
};

// The standard called `name`; CliError (bad input) for an unknown name.
const TStandard& StandardNamed(std::string_view name);

// As StandardNamed, but only the three that a TV standard selects (they have
// band lists); pal-nl is refused.
const TStandard& SelectableStandardNamed(std::string_view name);

}  // namespace tessaline::cli
