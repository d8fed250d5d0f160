// Runs a Qt-free test suite under a decimal-comma locale, as the window would
// leave the process: no number text may depend on the locale's separator.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  // The same German locale under the names of the C libraries we build
  // with: glibc, then the Windows runtime's older and newer spellings.
  for (const char* name : {"de_DE.UTF-8", "German_Germany.1252", "de-DE"})
    if (std::setlocale(LC_ALL, name) != nullptr) break;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
