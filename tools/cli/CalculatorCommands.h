#pragma once
// The commands of tessaline-cli that need no device: channel plans, band
// lists, pilot and level arithmetic, report images.

#include <CLI/CLI.hpp>
#include <string>

#include "CliContext.h"

namespace tessaline::cli {

void RegisterCalculatorCommands(CLI::App& app, CliContext& context);

// The text of FILE, or of standard input for "-"; CliError (bad input) when
// it cannot be read.
std::string ReadInput(const std::string& path);

}  // namespace tessaline::cli
