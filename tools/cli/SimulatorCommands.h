#pragma once
// tessaline-cli simulator: shows and sets up the user's simulated bench.

#include <CLI/CLI.hpp>

#include "CliContext.h"

namespace tessaline::cli {

void RegisterSimulatorCommands(CLI::App& app, CliContext& context);

}  // namespace tessaline::cli
