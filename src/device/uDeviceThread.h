#pragma once
// The transfer worker and the three exchanges run from the main thread.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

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

// Owns ReportBuffer, the worker (TReadWriteDevice), TransferEvent,
// WorkerStopped and CurrentDevice, and runs the exchanges.
class DeviceLink {
 public:
  explicit DeviceLink(ExchangeSink& sink);
  ~DeviceLink();  // stops the worker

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
};

}  // namespace tessaline
