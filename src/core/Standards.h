#pragma once
// The TV standards: the settings' value, the command line's name, the text of
// the window's standard list and the channel plan. The one table of them.

#include <span>
#include <string_view>
#include <vector>

#include "core/ChannelPlans.h"

namespace tessaline {

struct Standard {
  int TvStandard;        // the settings' value and the list index; -1: no value selects it
  const char* CliName;   // "ntsc", "pal-bg", "pal-dk", "pal-nl"
  const char* ListText;  // "NTSC", "PAL B/G", "PAL D/K"; nullptr when not in the list
  std::vector<TChannelEntry> TFrequencyCharts::*Plan;
};

// Every standard, the selectable ones first in the order of their values.
std::span<const Standard> Standards();

// The selectable standard with this value, or nullptr.
const Standard* StandardOfValue(int tvStandard);

// The standard with this command-line name, or nullptr.
const Standard* StandardNamed(std::string_view cliName);

}  // namespace tessaline
