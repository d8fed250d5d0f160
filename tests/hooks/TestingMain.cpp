// Entry of tessaline-testing: the shipped start-up with the behaviour hooks
// of the process tests and the start-up benchmark.

#include "app/Startup.h"
#include "hooks/TestHooks.h"

int main(int argc, char* argv[]) {
  tessaline::StartupHooks hooks;
  hooks.BeforeWindow = DelayWindowForTests;
  hooks.WindowMade = InstallTestHooks;
  return tessaline::RunWindowProgram(argc, argv, hooks);
}
