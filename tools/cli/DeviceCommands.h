#pragma once
// The commands of tessaline-cli that talk to a generator.

#include <CLI/CLI.hpp>

#include "CliContext.h"

namespace tessaline::cli {

void RegisterDeviceCommands(CLI::App& app, CliContext& context);

}  // namespace tessaline::cli
