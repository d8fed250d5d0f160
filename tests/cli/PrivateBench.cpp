// Every test process works on a simulated bench of its own, so that tests
// running side by side never share generators, nor meet the developer's own
// bench: the runner's children inherit the redirected per-user folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "CliRunner.h"

namespace tessaline::testing {

namespace {

// The folder lives as long as the process and goes with it.
struct PrivateFolder {
  PrivateFolder() {
    std::mt19937_64 random(std::random_device{}() ^
                           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Path = std::filesystem::temp_directory_path() / ("tessaline-cli-test-" + std::to_string(random() % 1000000000));
    std::filesystem::create_directory(Path);
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all);
#ifdef _WIN32
    SetEnvironmentVariableA("LOCALAPPDATA", Path.string().c_str());
#else
    setenv("XDG_RUNTIME_DIR", Path.c_str(), 1);
#endif
  }
  ~PrivateFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  std::filesystem::path Path;
};

}  // namespace

const std::filesystem::path& PrivateBenchRoot() {
  static const PrivateFolder folder;
  return folder.Path;
}

void ResetBench() {
  const CliRun run = RunTessalineCli({"simulator", "reset"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
}

}  // namespace tessaline::testing
