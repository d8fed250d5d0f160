#include "core/Standards.h"

#include <algorithm>
#include <iterator>

namespace tessaline {

namespace {
constexpr Standard Table[] = {
    {0, "ntsc", "NTSC", &TFrequencyCharts::Ntsc},
    {1, "pal-bg", "PAL B/G", &TFrequencyCharts::Pal7},
    {2, "pal-dk", "PAL D/K", &TFrequencyCharts::Pal8},
    {-1, "pal-nl", nullptr, &TFrequencyCharts::PalNl},
};
}  // namespace

std::span<const Standard> Standards() { return Table; }

const Standard* StandardOfValue(int tvStandard) {
  if (tvStandard < 0) return nullptr;
  const auto found =
      std::find_if(std::begin(Table), std::end(Table), [&](const Standard& s) { return s.TvStandard == tvStandard; });
  return found == std::end(Table) ? nullptr : found;
}

const Standard* StandardNamed(std::string_view cliName) {
  const auto found =
      std::find_if(std::begin(Table), std::end(Table), [&](const Standard& s) { return cliName == s.CliName; });
  return found == std::end(Table) ? nullptr : found;
}

}  // namespace tessaline
