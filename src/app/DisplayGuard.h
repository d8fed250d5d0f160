#pragma once

namespace tessaline {

// Qt ends the process with an abort when the display it is given does not
// answer. While a guard lives (around the making of the application object),
// such an end becomes one line on stderr and exit code 1, as a start without
// a display ends; Qt's other messages wait and are passed on afterwards.

class DisplayGuard {
 public:
  DisplayGuard();
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace tessaline
