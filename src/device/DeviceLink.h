#pragma once
// The exchanges run from the main thread: reading the generator's settings,
// sending CurrentSettings and checking its echo. The link owns ReportBuffer,
// the worker, TransferEvent and CurrentDevice.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "device/ExchangeSink.h"
#include "device/HidController.h"
#include "device/uDeviceThread.h"
#include "core/SettingsReport.h"

namespace tessaline {

// The operator's dialog for a wait that did not end signalled (all three
// exchanges react alike).
void ShowWaitFailure(WaitOutcome outcome, ExchangeSink& sink);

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
  // while waiting, at most `bound`. True when it ended in time; otherwise
  // the worker is left to end on its own once its transfer is over. From
  // the stop request on, an exchange ends at once as abandoned.
  bool StopWorker(const std::function<void()>& processMessages,
                  std::chrono::milliseconds bound = std::chrono::milliseconds(2000));
  // False before the start and from the stop request on.
  bool HasWorker() const;

  void SetCurrentDevice(HidDeviceRef device);
  HidDeviceRef CurrentDevice() const;
  void ClearPending();  // withdraws a request not yet taken

  void RequestDeviceSettings();
  void SendDeviceSettings();  // runs VerifyDeviceEcho after a signalled write
  void VerifyDeviceEcho();

  // The read exchange on a device that is yet to prove it is a generator:
  // its failures are not shown. True when it answered with settings (0x10),
  // which are then shown as by RequestDeviceSettings.
  bool ProbeDeviceSettings();

  void SetTransferWait(std::chrono::milliseconds wait);

  // Worker wake-ups so far (0 without a worker); for the idle test and benchmark.
  std::uint64_t WorkerWakeups() const;

 private:
  // Posts ReportBuffer (when a worker exists) and waits for its answer,
  // which then stands in ReportBuffer.
  WaitOutcome PostAndWait(const char* exchange);
  bool ReadSettings(bool showFailures);

  ExchangeSink& sink_;
  std::chrono::milliseconds transferWait_;
  ReportImage ReportBuffer{};
  const std::shared_ptr<TransferEvent> transferEvent_ = std::make_shared<TransferEvent>();
  const std::shared_ptr<CurrentDeviceSlot> currentDevice_ = std::make_shared<CurrentDeviceSlot>();
  std::unique_ptr<TReadWriteDevice> Worker;
  bool workerStopped_ = false;  // stopped at close: nothing waits any more
  std::uint64_t lastSequence_ = 0;
};

}  // namespace tessaline
