// Every test process works on a simulated bench of its own, so that tests
// running side by side never share generators, nor meet the developer's own
// bench: the runner's children inherit the redirected per-user folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "CliRunner.h"

namespace tessaline::testing {

namespace {

// The folder lives as long as the process and goes with it; each test has
// a folder of its own in it.
struct PrivateFolder {
  PrivateFolder() {
    std::mt19937_64 random(std::random_device{}() ^
                           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Path = std::filesystem::temp_directory_path() / ("tessaline-cli-test-" + std::to_string(random() % 1000000000));
    std::filesystem::create_directory(Path);
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all);
  }
  ~PrivateFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  std::filesystem::path Path;
};

// The running test's name as a folder name.
std::string TestFolderName() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test == nullptr ? "outside-a-test" : std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name;
}

}  // namespace

std::filesystem::path PrivateBenchRoot() {
  static const PrivateFolder root;
  // Threads of one test may start tools at once: the environment is set
  // only when the test changes, which its first call (on the test's own
  // thread, before it starts others) does.
  static std::mutex mutex;
  static std::filesystem::path current;
  std::lock_guard lock(mutex);
  const std::filesystem::path folder = root.Path / TestFolderName();
  if (folder != current) {
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
#ifdef _WIN32
    SetEnvironmentVariableA("LOCALAPPDATA", folder.string().c_str());
#else
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
#endif
    current = folder;
  }
  return folder;
}

void ResetBench() {
  const CliRun run = RunTessalineCli({"simulator", "reset"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
}

}  // namespace tessaline::testing
