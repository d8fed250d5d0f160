#pragma once
// The commands of tessaline-cli that talk to a generator.

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "CliContext.h"
#include "core/SettingsReport.h"
#include "device/HidBackend.h"

namespace tessaline::cli {

// The machine's HID devices, or with --simulate the user's simulated bench
// (a bench that cannot be read ends the command).
std::unique_ptr<HidBackend> DeviceBackend(const CliContext& context);

// The settings as `read` prints them: as the window would show them
// (standard and both bands), or as the settings JSON.
std::string Render(const TDeviceSettings& settings, bool json);

void RegisterDeviceCommands(CLI::App& app, CliContext& context);

}  // namespace tessaline::cli
