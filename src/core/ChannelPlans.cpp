#include "core/ChannelPlans.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

#include "core/Numbers.h"
#include "core/TextUtil.h"

namespace tessaline {

namespace {

constexpr int FirstBase = 1000;
constexpr int LastBase = 4000;

struct Section {
  const char* Header;
  int Base;
  std::vector<TChannelEntry> TFrequencyCharts::*Plan;
};

constexpr Section Sections[] = {
    {"[NTSC]", 1000, &TFrequencyCharts::Ntsc},
    {"[PAL 7]", 2000, &TFrequencyCharts::Pal7},
    {"[PAL 8]", 3000, &TFrequencyCharts::Pal8},
    {"[PAL NL]", 4000, &TFrequencyCharts::PalNl},
};

const Section& SectionAt(int base) { return Sections[base / 1000 - 1]; }

TChannelEntry ParseRow(std::string text) {
  // Both marks serve as the decimal point, in the name too.
  std::replace(text.begin(), text.end(), ',', '.');
  TChannelEntry entry;
  std::string_view frequency = text;
  if (const auto slash = text.find('/'); slash != std::string::npos) {
    entry.Name = text.substr(0, std::min<std::size_t>(slash, 5));
    frequency.remove_prefix(slash + 1);
  }
  entry.FreqMHz = ParseDecimal(frequency).value_or(0.0);
  return entry;
}

}  // namespace

std::string LoadStr(const StringTable& table, int id) {
  const auto found = table.find(id);
  return found == table.end() ? std::string() : found->second;
}

StringTable ParseStringTable(std::string_view text) {
  StringTable table;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    if (const auto id = ParseInteger(line.substr(0, tab))) {
      table[*id] = std::string(line.substr(tab + 1));
    }
  }
  return table;
}

void LoadFrequencyCharts(TFrequencyCharts& charts, const StringTable& table) {
  charts = TFrequencyCharts{};
  int base = FirstBase;
  std::int64_t row = 0;
  // A header inside a section can send the walk back to a section it has
  // walked already, which would repeat forever. The walk's next step depends
  // only on (base, row), so a pair seen before can only mean such a cycle:
  // it ends the section instead.
  std::set<std::pair<int, std::int64_t>> visited;
  while (true) {
    const std::int64_t id = base + row;
    const bool repeated = !visited.emplace(base, row).second;
    const std::string raw =
        repeated || id > std::numeric_limits<int>::max() ? std::string() : LoadStr(table, static_cast<int>(id));
    const std::string text(TrimBlanks(raw));
    if (text.empty()) {
      if (base == LastBase) return;
      base += 1000;
      row = 0;
      continue;
    }
    const auto header =
        std::find_if(std::begin(Sections), std::end(Sections), [&](const Section& s) { return text == s.Header; });
    if (header != std::end(Sections)) {
      base = header->Base;
      row = 1;
      continue;
    }
    (charts.*SectionAt(base).Plan).push_back(ParseRow(text));
    ++row;
  }
}

const TFrequencyCharts& FrequencyCharts() {
  static const TFrequencyCharts charts = [] {
    TFrequencyCharts loaded;
    LoadFrequencyCharts(loaded, ChannelPlanStrings());
    return loaded;
  }();
  return charts;
}

}  // namespace tessaline
