#pragma once
// The transfer worker and the three exchanges run from the main thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "HidController.h"
#include "../core/SettingsReport.h"

namespace tessaline {

enum class WaitOutcome { Signalled, TimedOut, Abandoned, Failed };

// Where the exchanges deliver what the operator is to see.
class ExchangeSink {
 public:
  virtual ~ExchangeSink() = default;
  virtual void ShowStatus(const std::string& text) = 0;       // the log line
  virtual void ShowErrorDialog(const std::string& text) = 0;  // modal, one OK button
  // An accepted answer of the read exchange (command 0x10), whole report.
  virtual void ShowDeviceSettings(const TReportBuffer& answer) = 0;
};

// The operator's dialog for a wait that did not end signalled (all three
// exchanges react alike).
void ShowWaitFailure(WaitOutcome outcome, ExchangeSink& sink);

// A manual-reset event that carries the sequence number and the answer of
// the transfer that set it, so that a late answer to an abandoned request
// never ends the wait for a later one.
class TransferEvent {
 public:
  void Set(std::uint64_t sequence, const TReportBuffer& answer);
  void Reset();
  // The worker has left its loop: waits for a posted request end at once.
  void SetAbandoned(bool abandoned);
  // Waits for the answer to `sequence` (0: nothing was posted, so only the
  // timeout can end it); signals of other sequences are discarded. On
  // Signalled the answer is copied into `answer`.
  WaitOutcome WaitFor(std::uint64_t sequence, std::chrono::milliseconds timeout,
                      TReportBuffer& answer);

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool signalled_ = false;
  bool abandoned_ = false;
  std::uint64_t sequence_ = 0;
  TReportBuffer answer_{};
};

// The transfer worker: takes a posted request, writes it to the current
// device and reads one answer back. It sleeps until a request is posted.
class TReadWriteDevice {
 public:
  // `currentDevice` gives the opened device of CurrentDevice (or nullptr);
  // called from the worker thread.
  TReadWriteDevice(TransferEvent& event, std::function<std::shared_ptr<HidDevice>()> currentDevice);
  ~TReadWriteDevice();  // requests termination and waits for the thread

  void Start();
  void Post(std::uint64_t sequence, const TReportBuffer& request);  // sets Pending
  void ClearPending();
  void Terminate();
  // Waits at most `timeout` for the worker to leave its loop.
  bool WaitStopped(std::chrono::milliseconds timeout);
  // How often the worker thread has woken up; idle it should not.
  std::uint64_t Wakeups() const;

  TReadWriteDevice(const TReadWriteDevice&) = delete;
  TReadWriteDevice& operator=(const TReadWriteDevice&) = delete;

  // A read is done in slices of this length so that a stop request, a
  // check-in or a newer request is noticed while the device stays silent.
  static constexpr int ReadSliceMs = 20;
  // How long a silent device may keep a newer request waiting. A late answer
  // that comes within this time is read (and discarded) here, instead of
  // being taken for the answer to the newer request.
  static constexpr std::chrono::milliseconds SupersededReadLimit{1000};
  // Input reports dropped at most before a write; bounds a chattering device.
  static constexpr int MaxStaleReports = 64;

 private:
  void Execute();
  // One write and one read; the answer, or nothing when a step failed.
  std::optional<TReportBuffer> TransferReport(const TReportBuffer& request);
  bool ShouldAbandonRead(const std::shared_ptr<HidDevice>& device,
                         std::chrono::steady_clock::time_point started);

  TransferEvent& event_;
  std::function<std::shared_ptr<HidDevice>()> currentDevice_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable stopped_;
  bool Pending = false;
  bool terminated_ = false;
  bool WorkerStopped = false;  // the worker has left its loop
  std::uint64_t pendingSequence_ = 0;
  TReportBuffer pendingRequest_{};
  std::atomic<std::uint64_t> wakeups_{0};
  std::thread thread_;
};

// Owns ReportBuffer, the worker (TReadWriteDevice), TransferEvent,
// WorkerStopped and CurrentDevice, and runs the exchanges.
class DeviceLink {
 public:
  // `transferWait` is how long each exchange waits for its answer.
  explicit DeviceLink(ExchangeSink& sink,
                      std::chrono::milliseconds transferWait = std::chrono::milliseconds(200));
  ~DeviceLink();  // stops the worker
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

  TDeviceSettings CurrentSettings;  // last read from or sent to the device

  void StartWorker();
  // Asks the worker to end and waits until it has, calling processMessages
  // while waiting, at most `bound`. True when it ended in time.
  bool StopWorker(const std::function<void()>& processMessages,
                  std::chrono::milliseconds bound = std::chrono::milliseconds(2000));
  bool HasWorker() const;

  void SetCurrentDevice(HidDeviceRef device);
  HidDeviceRef CurrentDevice() const;
  void ClearPending();  // withdraws a request not yet taken

  void RequestDeviceSettings();
  void SendDeviceSettings();  // runs VerifyDeviceEcho after a signalled write
  void VerifyDeviceEcho();

  void SetTransferWait(std::chrono::milliseconds wait);

  // Worker wake-ups so far (0 without a worker); for the idle benchmark.
  std::uint64_t WorkerWakeups() const;

 private:
  // Posts ReportBuffer (when a worker exists) and waits for its answer,
  // which then stands in ReportBuffer.
  WaitOutcome PostAndWait();

  ExchangeSink& sink_;
  std::chrono::milliseconds transferWait_;
  TReportBuffer ReportBuffer{};
  TransferEvent transferEvent_;
  std::unique_ptr<TReadWriteDevice> Worker;
  std::uint64_t lastSequence_ = 0;
  mutable std::mutex deviceMutex_;  // CurrentDevice is read by the worker
  HidDeviceRef currentDevice_;
};

}  // namespace tessaline
