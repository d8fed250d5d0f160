#pragma once
// Runs tessaline-cli as a separate process and collects what it printed.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tessaline::testing {

struct CliRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// The folder that holds the running test's own simulated bench (and its
// other files); made, and handed to every tool the runner starts, at the
// first call in each test, so that no test meets another's bench or records
// however the tests are run.
std::filesystem::path PrivateBenchRoot();

// Puts this process's bench back to its first use: SIM-0001 plugged in with
// factory settings, no fault.
void ResetBench();

// `input` is fed to standard input; `locale`, when not empty, becomes LC_ALL.
// The tool works on this process's own simulated bench.
CliRun RunTessalineCli(const std::vector<std::string>& args, const std::string& input = {},
                       const std::string& locale = {});

#ifndef _WIN32
// Runs the tool, calls `meanwhile` once it started, then interrupts it as
// Ctrl+C in a terminal does, and collects what it printed.
CliRun RunTessalineCliInterrupted(const std::vector<std::string>& args, const std::function<void()>& meanwhile);
#endif

}  // namespace tessaline::testing
