#pragma once
// The STANDARD argument of the command line.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SettingsReport.h"
#include "core/Standards.h"

namespace tessaline::cli {

// The standard called `name`; CliError (bad input) for an unknown name.
const Standard& StandardArgument(std::string_view name);

// As StandardArgument, but only the standards that a settings record can
// select (they have band lists); the message lists only those.
const Standard& SelectableStandardArgument(std::string_view name);

// The index of a band-list item given by its text ("14/123MHz", "- Customized -")
// or its channel name ("14"); -1 when the list has no such item.
int FindChannelItem(const std::vector<std::string>& list, std::string_view item);

// Refuses, before any device is opened, a channel that is in the band's list
// of no selectable standard (of `standard` alone when it is given).
void CheckChannelArgument(Band band, const std::string& item, std::optional<int> standard);

// "ntsc, pal-bg or pal-dk", of all standards or of the selectable ones.
std::string StandardNames(bool selectableOnly);

// A STANDARD argument or option: its help shows the choices.
CLI::Option* AddStandardOption(CLI::App& command, const std::string& name, std::string& value, bool selectableOnly,
                               const std::string& more = {});

}  // namespace tessaline::cli
