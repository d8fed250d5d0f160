#pragma once
// Shared pieces of the device tests: polling with a generous deadline for
// things the worker thread finishes on its own time, and the waits.

#include <chrono>
#include <functional>
#include <thread>

#include "device/DeviceLink.h"

namespace tessaline::testing {

// Waits for a condition the worker thread brings about; false when it has
// not come true after a long while (sanitized builds on a loaded machine
// are slow, so the deadline is far away).
inline bool Eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Long enough that an answering device is never timed out, even under a
// sanitizer; the wait ends as soon as the answer is in.
inline constexpr std::chrono::milliseconds AnsweredWait{5000};
// For waits that are meant to run out.
inline constexpr std::chrono::milliseconds ShortWait{100};

}  // namespace tessaline::testing
