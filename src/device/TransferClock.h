#pragma once
// The clock the transfer waits run on: the exchange's wait for its answer,
// the worker's limits on a read still waiting for a late answer, and the
// close's bound. The product runs on the steady clock; a fuzz target or a
// test hands in a clock whose time passes faster, so that a device that
// never answers costs no real time there.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace tessaline {

class TransferClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~TransferClock() = default;
  virtual TimePoint Now() const = 0;
  // Waits on `changed`, whose mutex `lock` holds, until it is notified or
  // `deadline` has come on this clock; it may also end early, as a
  // condition variable's wait may.
  virtual void WaitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock,
                         TimePoint deadline) const = 0;
};

// The steady clock: real time, as the product runs.
std::shared_ptr<const TransferClock> SteadyTransferClock();

}  // namespace tessaline
