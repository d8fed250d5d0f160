#include "StandardArgument.h"

#include <string>
#include <vector>

#include "CliContext.h"

namespace tessaline::cli {

std::string StandardNames(bool selectableOnly) {
  std::vector<std::string> names;
  for (const Standard& standard : Standards()) {
    if (!selectableOnly || standard.TvStandard >= 0) names.emplace_back(standard.CliName);
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  }
  return text;
}

const Standard& StandardArgument(std::string_view name) {
  const Standard* standard = StandardNamed(name);
  if (standard == nullptr) {
    throw CliError(ExitBadInput, "unknown STANDARD '" + std::string(name) + "': use " + StandardNames(false));
  }
  return *standard;
}

const Standard& SelectableStandardArgument(std::string_view name) {
  const Standard* standard = StandardNamed(name);
  if (standard == nullptr || standard->TvStandard < 0) {
    const std::string problem = standard == nullptr ? "unknown STANDARD '" : "STANDARD '";
    throw CliError(ExitBadInput, problem + std::string(name) + (standard == nullptr ? "'" : "' has no band lists") +
                                     ": use " + StandardNames(true));
  }
  return *standard;
}

}  // namespace tessaline::cli
