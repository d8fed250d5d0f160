/*
 * Supplies real time through a stateless clock that is built once and shared by its callers.
 */
#include "device/TransferClock.h"

namespace tessaline {
namespace {

class SteadyClock final : public TransferClock {
 public:
  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
  void WaitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock,
                 TimePoint deadline) const override {
    changed.wait_until(lock, deadline);
  }
};

}  // namespace

std::shared_ptr<const TransferClock> SteadyTransferClock() {
  // Built at the first call, which the language keeps thread-safe.
  static const auto clock = std::make_shared<const SteadyClock>();
  return clock;
}

}  // namespace tessaline
