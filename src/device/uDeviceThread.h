#pragma once
// The transfer worker (TReadWriteDevice), the event that hands its answers to
// the main thread (TransferEvent) and CurrentDevice as the worker sees it.
//
// Who touches what:
// - Main thread: Post, ClearPending, Terminate, WaitStopped, the destructor;
//   TransferEvent::WaitFor and Reset; CurrentDeviceSlot::Set.
// - Worker thread: the run loop and TransferReport; TransferEvent::Set and
//   SetAbandoned; CurrentDeviceSlot::Get.
// - WorkerState::mutex guards Pending, the posted request and its sequence,
//   which request was written or withdrawn, whether a drain runs, and the
//   worker's lifecycle (Running, Stopping once Terminate is asked,
//   Stopped once the worker has left its loop). TransferEvent's own mutex guards its signal,
//   sequence, answer and abandoned flag; CurrentDeviceSlot's guards the
//   device reference. Wakeups is an atomic counter read by anyone. The
//   clock, the link's, is set at creation and read by both threads.
// - The worker's state, the event and the slot are held by shared ownership:
//   a worker that outlives its close bound (a write the device never takes)
//   is left to finish on its own and then frees what it still holds.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/SettingsReport.h"
#include "device/HidController.h"
#include "device/TransferClock.h"

namespace tessaline {

// Signalled: answered. WriteFailed: the write failed (the event's failure
// says why). Settling: the wait ran out while the worker was still draining
// an out-of-step link; the request was withdrawn unwritten.
enum class WaitOutcome { Signalled, TimedOut, Abandoned, Failed, WriteFailed, Settling };

// A manual-reset event that carries the sequence number and the answer of
// the transfer that set it, so that a late answer to an abandoned request
// never ends the wait for a later one.
class TransferEvent {
 public:
  explicit TransferEvent(std::shared_ptr<const TransferClock> clock);
  void Set(std::uint64_t sequence, const ReportImage& answer);
  // The write of `sequence` failed; `why` is the system's reason.
  void SetWriteFailed(std::uint64_t sequence, const std::string& why);
  void Reset();
  // The worker has left its loop: waits for a posted request end at once.
  void SetAbandoned(bool abandoned);
  // Waits for the answer to `sequence` (0: nothing was posted, so only the
  // timeout can end it); signals of other sequences are discarded. On
  // Signalled the answer is copied into `answer`, on WriteFailed the reason
  // into `failure`.
  WaitOutcome WaitFor(std::uint64_t sequence, std::chrono::milliseconds timeout, ReportImage& answer,
                      std::string& failure);

 private:
  const std::shared_ptr<const TransferClock> clock_;  // set at creation, then only read
  // Guards every member below. The worker sets (Set, SetAbandoned); the
  // main thread waits and resets (WaitFor, Reset).
  mutable std::mutex mutex_;
  std::condition_variable changed_;  // notified by the worker, waited on by the main thread
  bool signalled_ = false;
  bool abandoned_ = false;
  std::uint64_t sequence_ = 0;
  ReportImage answer_{};
  std::optional<std::string> failure_;  // set instead of an answer when the write failed
};

// CurrentDevice: set by the main thread, read by the worker at every transfer.
class CurrentDeviceSlot {
 public:
  void Set(HidDeviceRef device);
  HidDeviceRef Get() const;
  // The opened device of CurrentDevice, or nullptr.
  std::shared_ptr<HidDevice> Opened() const;

 private:
  mutable std::mutex mutex_;  // guards device_: written by the main thread, read by the worker
  HidDeviceRef device_;
};

// The transfer worker: takes a posted request, writes it to the current
// device and reads one answer back. It sleeps until a request is posted.
class TReadWriteDevice {
 public:
  // `clock` tells the time of its limits; it is the poster's clock.
  TReadWriteDevice(std::shared_ptr<TransferEvent> event, std::shared_ptr<const CurrentDeviceSlot> currentDevice,
                   std::shared_ptr<const TransferClock> clock);
  // Requests termination. A worker that has left its loop is joined; one
  // still inside a transfer is left to finish on its own.
  ~TReadWriteDevice();

  void Start();
  // Sets Pending; `wait` is how long the poster waits for the answer.
  void Post(std::uint64_t sequence, const ReportImage& request, std::chrono::milliseconds wait);
  // What became of a request whose wait ran out.
  enum class Fate { Written, Settling, NotWritten };
  // Called when the wait for `sequence` has run out: a request not yet
  // written never will be (its poster has gone), so nothing is sent that
  // the operator was told was not.
  Fate Withdraw(std::uint64_t sequence);
  void ClearPending();
  void Terminate();
  // Waits, at most until `until` on the worker's clock, for the worker to
  // leave its loop.
  bool WaitStopped(TransferClock::TimePoint until);
  // How often the worker thread has woken up; idle it should not.
  std::uint64_t Wakeups() const;

  TReadWriteDevice(const TReadWriteDevice&) = delete;
  TReadWriteDevice& operator=(const TReadWriteDevice&) = delete;

  // A read is done in slices of this length so that a stop request or a
  // check-in is noticed while the device stays silent.
  static constexpr int ReadSliceMs = 20;
  // How long an out-of-step device must stay silent before the link counts
  // as in step again. Reports carry no request tag, so only silence proves
  // that no late answer is still on its way. A generator answers within a
  // few milliseconds; the bench's late fault answers 500 ms late, and
  // `simulator fault late --ms` is tried up to 1.5 s: 2 s of silence since
  // the unanswered request (or the last report dropped) covers all of them,
  // and is over by the time an operator has read the time-out message.
  static constexpr std::chrono::milliseconds QuietPeriod{2000};
  // Input reports dropped at most before a write; bounds a chattering device.
  static constexpr int MaxStaleReports = 64;

 private:
  struct WorkerState;
  static void Execute(const std::shared_ptr<WorkerState>& state);
  struct Transfer {
    std::optional<ReportImage> Answer;
    std::optional<std::string> WriteFailure;
  };
  // One write and one read: the answer, the write's failure, or neither
  // when the request was not written or its answer was not read. `deadline`:
  // when its poster stops waiting.
  static Transfer TransferReport(WorkerState& state, std::uint64_t sequence, const ReportImage& request,
                                 TransferClock::TimePoint deadline);
  // Reads and drops input until the out-of-step device has been silent for
  // QuietPeriod, then counts the link in step. False when it was given up
  // (a failed read, a stop, the device checked in): the link stays out of step.
  static bool Drain(WorkerState& state, HidControllerDevice& owner, const std::shared_ptr<HidDevice>& device,
                    std::size_t length);
  // The first input report after the write, or nothing when the read failed,
  // was given up or the poster's `deadline` passed.
  static std::optional<ReportImage> ReadAnswer(WorkerState& state, const std::shared_ptr<HidDevice>& device,
                                               std::size_t length, TransferClock::TimePoint deadline);
  // Tells the controller's device when a failed transfer means it is gone.
  static void MarkIfGone(WorkerState& state, const std::shared_ptr<HidDevice>& device);
  static bool ShouldAbandonRead(WorkerState& state, const std::shared_ptr<HidDevice>& device);

  // Shared with the worker thread, which holds its own reference; see WorkerState.
  std::shared_ptr<WorkerState> state_;
  std::thread thread_;  // main thread only: started, joined or detached there
};

}  // namespace tessaline
