/*
 * Maps command-line standard names to their channel plan and settings value through one fixed
 * table. Returned references point into that table, so they stay valid for the whole run.
 */
#include "Standards.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "CliContext.h"

namespace tessaline::cli {

namespace {
// The error messages below spell these names out, so a new row needs them updated too.
constexpr TStandard Standards[] = {
    {"ntsc", &TFrequencyCharts::Ntsc, 0},
    {"pal-bg", &TFrequencyCharts::Pal7, 1},
    {"pal-dk", &TFrequencyCharts::Pal8, 2},
    {"pal-nl", &TFrequencyCharts::PalNl, -1},
};
}  // namespace

const TStandard& StandardNamed(std::string_view name) {
  // The comparison is exact and case-sensitive: "ntsc" matches, "NTSC" does not.
  const auto found = std::find_if(std::begin(Standards), std::end(Standards),
                                  [&](const TStandard& s) { return name == s.Name; });
  if (found == std::end(Standards)) {
    throw CliError(ExitBadInput, "unknown STANDARD '" + std::string(name) +
                                     "': use ntsc, pal-bg, pal-dk or pal-nl");
  }
  return *found;
}

const TStandard& SelectableStandardNamed(std::string_view name) {
  const TStandard& standard = StandardNamed(name);
  if (standard.TvStandard < 0) {
    throw CliError(ExitBadInput, "STANDARD '" + std::string(name) +
                                     "' has no band lists: use ntsc, pal-bg or pal-dk");
  }
  return standard;
}

}  // namespace tessaline::cli
