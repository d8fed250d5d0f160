#pragma once
// Shared pieces of the device tests: polling with a generous deadline for
// things the worker thread finishes on its own time, and the waits.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/DeviceLink.h"
#include "device/DeviceLog.h"
#include "device/GeneratorSession.h"
#include "device/TransferClock.h"

namespace tessaline::testing {

// What every front-end does with a change: collect it, commit it, and let
// the model take the result.
inline SessionResult CommitChange(GeneratorSession& session, SettingsEditor& editor) {
  return session.CommitModel(editor);
}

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

// A clock whose waits pass at once: each moves its time on to the wait's
// deadline, and a test moves it on by hand. Shows how long the link would
// wait, without waiting.
class SteppingClock final : public TransferClock {
 public:
  TimePoint Now() const override {
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::nanoseconds(nanoseconds_.load())));
  }
  void WaitUntil(std::condition_variable&, std::unique_lock<std::mutex>&, TimePoint deadline) const override {
    if (BeforeJump) BeforeJump();
    const std::int64_t until =
        std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
    std::int64_t now = nanoseconds_.load();
    while (now < until && !nanoseconds_.compare_exchange_weak(now, until)) {}
  }
  void Advance(std::chrono::nanoseconds by) { nanoseconds_ += by.count(); }
  // Runs before each wait passes (on the waiting thread, which the main
  // thread is): lets the worker reach a point first.
  std::function<void()> BeforeJump;

 private:
  // Read by the worker too. Starts an hour in, as a steady clock would.
  mutable std::atomic<std::int64_t> nanoseconds_{std::chrono::nanoseconds(std::chrono::hours(1)).count()};
};

// Collects the device layer's lines (details, and warnings apart) while it
// lives; the worker thread writes too.
class LogCapture {
 public:
  LogCapture() {
    SetDeviceLogWriter([this](const std::string& line) { Add(lines_, line); });
    SetDeviceWarningWriter([this](const std::string& line) { Add(warnings_, line); });
  }
  ~LogCapture() {
    SetDeviceLogWriter({});
    SetDeviceWarningWriter({});
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const { return Copy(lines_); }
  std::vector<std::string> Warnings() const { return Copy(warnings_); }
  // Where `line` first stands among the detail lines, or -1.
  int IndexOf(const std::string& line) const {
    const std::vector<std::string> lines = Lines();
    const auto at = std::find(lines.begin(), lines.end(), line);
    return at == lines.end() ? -1 : static_cast<int>(at - lines.begin());
  }

 private:
  void Add(std::vector<std::string>& to, const std::string& line) {
    std::lock_guard lock(mutex_);
    to.push_back(line);
  }
  std::vector<std::string> Copy(const std::vector<std::string>& from) const {
    std::lock_guard lock(mutex_);
    return from;
  }

  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<std::string> warnings_;
};

}  // namespace tessaline::testing
