#pragma once
// tessaline-cli provision: the production line. Waits for generators and
// gives each one newly plugged in a profile, one line and one record each.

#include <CLI/CLI.hpp>

#include "CliContext.h"

namespace tessaline::cli {

void RegisterProvisionCommand(CLI::App& app, CliContext& context);

}  // namespace tessaline::cli
