#pragma once
// The TV standards: the settings' value, the command line's short name, the
// text of the window's standard list and the channel plan. The one table of
// them.

#include <span>
#include <string_view>
#include <vector>

#include "core/ChannelPlans.h"

namespace tessaline {

struct Standard {
  int TvStandard;       // the settings' value and the list index; -1: no value selects it
  const char* CliName;  // "ntsc", "pal-bg", "pal-dk", "pal-nl": typed without quotes
  // "NTSC", "PAL B/G", "PAL D/K": as the window lists it and as every file
  // and output names it; nullptr when not in the list.
  const char* ListText;
  std::vector<TChannelEntry> TFrequencyCharts::*Plan;
};

// Every standard, the selectable ones first in the order of their values.
std::span<const Standard> Standards();

// The selectable standard with this value, or nullptr.
const Standard* StandardOfValue(int tvStandard);

// The standard with this name, or nullptr. Either spelling is taken, the
// short one or the list's, in any case and with any blanks, hyphens or
// slashes ("pal-bg", "PAL-BG", "PAL B/G", "pal b/g"), so that what one output
// printed can be typed back.
const Standard* StandardNamed(std::string_view name);

}  // namespace tessaline
