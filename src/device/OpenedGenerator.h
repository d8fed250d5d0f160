#pragma once
// The one way to have a generator to talk to: a worker on one checked-out
// device, and the generator session over it. OpenedGenerator also checks the
// device out of a controller first and back in at the end. The command-line
// tool, the production line, the diagnosis and discovery's probes all open
// a generator so.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "device/DeviceLink.h"
#include "device/GeneratorSession.h"
#include "device/HidController.h"

namespace tessaline {

// A link with its worker started on `device`, and the session on it. At the
// end the worker is stopped (within the link's close bound) before the
// device may go back.
class DeviceSession {
 public:
  explicit DeviceSession(HidDeviceRef device, std::chrono::milliseconds transferWait = std::chrono::milliseconds(200),
                         std::shared_ptr<const TransferClock> clock = SteadyTransferClock());
  DeviceSession(const DeviceSession&) = delete;
  DeviceSession& operator=(const DeviceSession&) = delete;

  GeneratorSession& Session() { return session_; }
  // Lets go of the device at once (a read still running lets go at its next
  // slice) and stops the worker within `bound`; one stuck in a write the
  // device does not take is left to finish on its own, holding its own handle.
  void LetGo(std::chrono::milliseconds bound);

 private:
  DeviceLink link_;
  GeneratorSession session_{link_};
};

// The generator at `index` of the controller's devices, checked out, with a
// session on it; checked in again when this ends.
class OpenedGenerator {
 public:
  OpenedGenerator(HidController& controller, int index);
  ~OpenedGenerator();
  OpenedGenerator(const OpenedGenerator&) = delete;
  OpenedGenerator& operator=(const OpenedGenerator&) = delete;

  // The check-out succeeded; else OpenError says why (empty when the
  // system gave no reason).
  bool IsOpen() const { return device_ != nullptr; }
  const std::string& OpenError() const { return openError_; }
  const HidDeviceInfo& Info() const { return info_; }
  // Only while IsOpen.
  GeneratorSession& Session() { return session_->Session(); }

 private:
  HidController& controller_;
  HidDeviceInfo info_;
  HidDeviceRef device_;
  std::string openError_;
  std::optional<DeviceSession> session_;  // ends (its worker stopped) before the device is checked in
};

}  // namespace tessaline
