#pragma once
// What the commands of tessaline-cli share: the global flags, the buffered
// output and the way a command fails.

#include <ostream>
#include <stdexcept>
#include <string>

namespace tessaline::cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;    // the operation failed
inline constexpr int ExitBadInput = 2;  // bad arguments or bad input
// provision: the log could not be written, its record is incomplete.
inline constexpr int ExitRecordIncomplete = 6;
// provision: stopped by Ctrl+C after a generator failed.
inline constexpr int ExitStoppedAfterFailure = 6;
// verify: the generator does not hold the profile.
inline constexpr int ExitDiffers = 7;

struct CliContext {
  // --simulate: device commands talk to the simulated generator.
  bool Simulate = false;
  // The command's standard output; written out only when the command
  // succeeds, so that a failure leaves nothing half-printed.
  std::string Out;
  // Standard output as it goes, for a command that reports while it runs
  // (each line then stands for something done).
  std::ostream* Live = nullptr;
  // Standard error, for a note beside a command's output that a script
  // reading the output should not have to skip.
  std::ostream* Notes = nullptr;
};

// Ends a command with `exitCode`. The message goes to stderr, `out` (usually
// empty) to stdout.
class CliError : public std::runtime_error {
 public:
  CliError(int exitCode, const std::string& message, std::string out = {})
      : std::runtime_error(message), exitCode_(exitCode), out_(std::move(out)) {}
  int ExitCode() const { return exitCode_; }
  const std::string& Out() const { return out_; }

 private:
  int exitCode_;
  std::string out_;
};

}  // namespace tessaline::cli
