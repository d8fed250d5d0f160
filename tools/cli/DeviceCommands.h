#pragma once
// The commands of tessaline-cli that talk to a generator.

#include <CLI/CLI.hpp>

#include <string>

#include "CliContext.h"
#include "core/SettingsReport.h"

namespace tessaline::cli {

// The settings as `read` prints them: as the window would show them
// (standard and both bands), or as the settings JSON.
std::string Render(const TDeviceSettings& settings, bool json);

void RegisterDeviceCommands(CLI::App& app, CliContext& context);

}  // namespace tessaline::cli
