#pragma once
// The command line of tessaline-cli, apart from the process's own streams so
// that it can run in tests.

#include <ostream>

namespace tessaline::cli {

// Parses and runs one command line; returns the exit code.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace tessaline::cli
