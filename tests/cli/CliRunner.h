#pragma once
// Runs tessaline-cli as a separate process and collects what it printed.

#include <string>
#include <vector>

namespace tessaline::testing {

struct CliRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// `input` is fed to standard input; `locale`, when not empty, becomes LC_ALL.
CliRun RunTessalineCli(const std::vector<std::string>& args, const std::string& input = {},
                        const std::string& locale = {});

}  // namespace tessaline::testing
