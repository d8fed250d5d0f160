// Runs a Qt-free test suite under a decimal-comma locale, as the window would
// leave the process: no number text may depend on the locale's separator.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
