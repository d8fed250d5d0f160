#pragma once
// The commands of tessaline-cli that need no device: channel plans, band
// lists, pilot and level arithmetic, report images.

#include <CLI/CLI.hpp>

#include "CliContext.h"

namespace tessaline::cli {

void RegisterCalculatorCommands(CLI::App& app, TCliContext& context);

}  // namespace tessaline::cli
