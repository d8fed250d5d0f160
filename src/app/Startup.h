#pragma once
// The window program from its command line to its end, shared by the shipped
// entry (main.cpp) and the test build's entry, which adds its hooks.

#include <functional>

class QWidget;

namespace tessaline {

struct StartupHooks {
  // Runs once this process is the user's running copy, before the window is made.
  std::function<void()> BeforeWindow;
  // Runs once the window exists, before it is first shown.
  std::function<void(QWidget& form)> WindowMade;
};

// Returns the process's exit code.
int RunWindowProgram(int argc, char* argv[], const StartupHooks& startup = {});

}  // namespace tessaline
