#include <clocale>
#include <iostream>

#include "Cli.h"

int main(int argc, char** argv) {
  // Take the user's locale as any tool would; every number the commands
  // print or read must come out the same under it.
  std::setlocale(LC_ALL, "");
  return tessaline::cli::RunCli(argc, argv, std::cout, std::cerr);
}
