#pragma once
// The transfers of the main thread: one request posted to the worker and its
// answer awaited. The link owns ReportBuffer, the worker, TransferEvent and
// CurrentDevice; what a request means, and what its answer says, is the
// generator session's business.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "device/HidController.h"
#include "device/uDeviceThread.h"
#include "core/SettingsReport.h"

namespace tessaline {

// How one request ended; `Answer` holds the device's report when the wait
// ended signalled, `Failure` the system's reason when the write failed.
struct ExchangeAnswer {
  WaitOutcome Wait = WaitOutcome::Failed;
  ReportImage Answer{};
  std::string Failure;
};

class DeviceLink {
 public:
  // `transferWait` is how long each exchange waits for its answer; `clock`
  // tells the time of that wait, of the worker's limits and of the close.
  explicit DeviceLink(std::chrono::milliseconds transferWait = std::chrono::milliseconds(200),
                      std::shared_ptr<const TransferClock> clock = SteadyTransferClock());
  ~DeviceLink();  // stops the worker
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

  void StartWorker();
  // Asks the worker to end and waits until it has, at most `bound` in all,
  // calling processMessages(most) meanwhile: it may take `most` (at most
  // MessageTurn, never past the bound) to process the caller's messages.
  // True when the worker ended in time; otherwise it is left to end on its
  // own once its transfer is over. From the stop request on, an exchange
  // ends at once as abandoned.
  bool StopWorker(const std::function<void(std::chrono::milliseconds most)>& processMessages,
                  std::chrono::milliseconds bound = CloseBound);
  // How long the whole close may take.
  static constexpr std::chrono::milliseconds CloseBound{2000};
  // The longest turn processMessages gets during the close.
  static constexpr std::chrono::milliseconds MessageTurn{10};
  // False before the start and from the stop request on.
  bool HasWorker() const;

  void SetCurrentDevice(HidDeviceRef device);
  HidDeviceRef CurrentDevice() const;
  void ClearPending();  // withdraws a request not yet taken

  // Posts `request` (only when a worker exists: without one nothing is
  // posted and the wait runs out) and waits for its answer. `exchange`
  // names it in the log. A request whose wait ran out before it was written
  // is withdrawn, never written later; Settling when the link was still
  // draining after an answer that was not read. TransferEvent is reset when
  // this returns.
  ExchangeAnswer Exchange(const ReportImage& request, const char* exchange);

  void SetTransferWait(std::chrono::milliseconds wait);
  std::chrono::milliseconds TransferWait() const;
  const std::shared_ptr<const TransferClock>& Clock() const;

  // Worker wake-ups so far (0 without a worker); for the idle test and benchmark.
  std::uint64_t WorkerWakeups() const;

 private:
  // The link is driven from one thread, the program's main thread; only
  // transferEvent_ and currentDevice_ are shared with the worker thread,
  // each behind its own mutex.
  std::chrono::milliseconds transferWait_;  // the driving thread only
  // Shared with the worker and the event; never changed after construction.
  const std::shared_ptr<const TransferClock> clock_;
  // The driving thread only: the worker gets a copy of the request with
  // Post, and the answer is copied back under the event's mutex.
  ReportImage ReportBuffer{};
  // Shared with the worker thread, which signals it; its own mutex guards it.
  const std::shared_ptr<TransferEvent> transferEvent_;
  // Shared with the worker thread, which reads it per transfer; its own mutex guards it.
  const std::shared_ptr<CurrentDeviceSlot> currentDevice_ = std::make_shared<CurrentDeviceSlot>();
  // The driving thread only: started, posted to and stopped there.
  std::unique_ptr<TReadWriteDevice> Worker;
  bool workerStopped_ = false;      // the driving thread only; stopped at close: nothing waits any more
  std::uint64_t lastSequence_ = 0;  // the driving thread only
};

}  // namespace tessaline
