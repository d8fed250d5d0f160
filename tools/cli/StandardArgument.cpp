/*
 * Turns the standard and channel words of a command line into table entries and list positions,
 * and words the errors and help for them. Everything is driven by the shared Standards() table,
 * where a negative TvStandard marks an entry without band lists. Lookups raise CliError with the
 * accepted names, so callers get a valid reference or no return at all.
 */
#include "StandardArgument.h"

#include <algorithm>
#include <string>
#include <vector>

#include "CliContext.h"
#include "core/BandLists.h"

namespace tessaline::cli {

std::string StandardNames(bool selectableOnly) {
  std::vector<std::string> names;
  for (const Standard& standard : Standards()) {
    if (!selectableOnly || standard.TvStandard >= 0) names.emplace_back(standard.CliName);
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The first name gets no separator and the last gets " or ": two names read "a or b", three
    // read "a, b or c", and a single name stands alone.
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  }
  return text;
}

CLI::Option* AddStandardOption(CLI::App& command, const std::string& name, std::string& value, bool selectableOnly,
                               const std::string& more) {
  std::string choices;
  std::string printed;
  for (const Standard& standard : Standards()) {
    if (selectableOnly && standard.TvStandard < 0) continue;
    choices += (choices.empty() ? "" : "|") + std::string(standard.CliName);
    // Each later entry closes the previous quote and opens its own; the help text below closes the
    // last one. A standard without ListText still appears among the choices.
    if (standard.ListText != nullptr) printed += (printed.empty() ? "\"" : "\", \"") + std::string(standard.ListText);
  }
  return command.add_option(name, value, "the TV standard, in any case, also as printed (" + printed + "\")" + more)
      ->type_name(choices);
}

const Standard& StandardArgument(std::string_view name) {
  const Standard* standard = StandardNamed(name);
  if (standard == nullptr) {
    throw CliError(ExitBadInput, "unknown STANDARD '" + std::string(name) + "': use " + StandardNames(false));
  }
  return *standard;
}

// Unknown names and known ones without band lists fail alike but with different wording, both
// followed by the selectable names only.
const Standard& SelectableStandardArgument(std::string_view name) {
  const Standard* standard = StandardNamed(name);
  if (standard == nullptr || standard->TvStandard < 0) {
    const std::string problem = standard == nullptr ? "unknown STANDARD '" : "STANDARD '";
    throw CliError(ExitBadInput, problem + std::string(name) + (standard == nullptr ? "'" : "' has no band lists") +
                                     ": use " + StandardNames(true));
  }
  return *standard;
}

int FindChannelItem(const std::vector<std::string>& list, std::string_view item) {
  const auto found = std::find_if(list.begin(), list.end(), [&](const std::string& text) {
    const auto slash = text.find('/');
    // The whole part before the slash must match: "14" finds "14/123MHz", but "1" does not. An
    // item without a slash is found only by its full text, and the first match wins.
    return text == item || (slash != std::string::npos && std::string_view(text).substr(0, slash) == item);
  });
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void CheckChannelArgument(Band band, const std::string& item, std::optional<int> standard) {
  for (const Standard& s : Standards()) {
    // Without a given standard, one selectable standard that lists the channel is enough to accept
    // it.
    if (s.TvStandard < 0 || (standard && *standard != s.TvStandard)) continue;
    // BuildBandLists needs somewhere to put the limits; this check does not use them.
    BandLimits limits;
    const BandLists lists = BuildBandLists(FrequencyCharts().*s.Plan, limits);
    if (FindChannelItem(band == Band::Low ? lists.Low : lists.High, item) >= 0) return;
  }
  const std::string name = band == Band::Low ? "low" : "high";
  throw CliError(ExitBadInput, "channel '" + item + "' is not in the " + name + " band list of " +
                                   (standard ? std::string(StandardOfValue(*standard)->ListText) : "any standard") +
                                   " (see: tessaline-cli lists STANDARD)");
}

}  // namespace tessaline::cli
