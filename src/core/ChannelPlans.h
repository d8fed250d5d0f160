#pragma once
// The four channel plans, read from the channel-plan string table.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

// Numbered strings; an ID without a string reads as empty.
using StringTable = std::map<int, std::string>;

// The table compiled into the program from resources/channel-plans.txt.
const StringTable& ChannelPlanStrings();

// A table written as text, one "ID<TAB>text" line per string (the form of
// resources/channel-plans.txt). Lines without a tab after a whole-number ID,
// comments ("#...") and blank lines are skipped; a later line for the same ID
// wins.
StringTable ParseStringTable(std::string_view text);

// The text at `id`, or the empty text.
std::string LoadStr(const StringTable& table, int id);

struct TChannelEntry {
  std::string Name;  // at most 5 characters
  double FreqMHz = 0.0;
};

struct TFrequencyCharts {
  std::vector<TChannelEntry> Ntsc;   // "[NTSC]", base 1000
  std::vector<TChannelEntry> Pal7;   // "[PAL 7]", base 2000
  std::vector<TChannelEntry> Pal8;   // "[PAL 8]", base 3000
  std::vector<TChannelEntry> PalNl;  // "[PAL NL]", base 4000
};

// Replaces `charts` with the plans read from `table`.
void LoadFrequencyCharts(TFrequencyCharts& charts, const StringTable& table);

// The plans of the built-in table, read once on first use (safe from any thread).
const TFrequencyCharts& FrequencyCharts();

}  // namespace tessaline
