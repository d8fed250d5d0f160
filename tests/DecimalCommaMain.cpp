// Runs a Qt-free test suite under a decimal-comma locale, as the window would
// leave the process: no number text may depend on the locale's separator.
// Each run has a user folder of its own (the simulated bench, the
// generators' locks), so that test programs run side by side never wait for
// one another's generators.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

int main(int argc, char** argv) {
  // The same German locale under the names of the C libraries we build
  // with: glibc, then the Windows runtime's older and newer spellings.
  for (const char* name : {"de_DE.UTF-8", "German_Germany.1252", "de-DE"})
    if (std::setlocale(LC_ALL, name) != nullptr) break;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tessaline-test-user-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
#ifdef _WIN32
  _putenv_s("LOCALAPPDATA", folder.string().c_str());
#else
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
#endif
  testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
