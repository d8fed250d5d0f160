/*
 * Looks up TV standards in one constant table, by settings value or by name. The returned pointers
 * lead into that table, so they stay valid for the whole run and must not be freed.
 */
#include "core/Standards.h"

#include <algorithm>
#include <iterator>
#include <string>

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
  // Without this, -1 would match the pal-nl row, which only a name may select.
  if (tvStandard < 0) return nullptr;
  const auto found =
      std::find_if(std::begin(Table), std::end(Table), [&](const Standard& s) { return s.TvStandard == tvStandard; });
  return found == std::end(Table) ? nullptr : found;
}

namespace {
// The letters and digits of a name, lower case: "PAL B/G" and "pal-bg" are both "palbg".
std::string Folded(std::string_view name) {
  std::string folded;
  for (const char c : name) {
    if (c >= 'A' && c <= 'Z') {
      folded += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      folded += c;
    } else if (c != ' ' && c != '-' && c != '/' && c != '_') {
      // Drops what was gathered so far: "pal-bg!" folds to nothing, not to "palbg".
      return {};  // anything else names no standard
    }
  }
  return folded;
}
}  // namespace

const Standard* StandardNamed(std::string_view name) {
  const std::string wanted = Folded(name);
  if (wanted.empty()) return nullptr;
  // Only CliName is compared; a ListText is found because it folds alike: "PAL D/K" and "pal-dk"
  // both give "paldk".
  const auto found =
      std::find_if(std::begin(Table), std::end(Table), [&](const Standard& s) { return wanted == Folded(s.CliName); });
  return found == std::end(Table) ? nullptr : found;
}

}  // namespace tessaline
