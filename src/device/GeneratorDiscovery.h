#pragma once
// Finds the generator among the controller's devices, checks it out and has
// its settings read, and follows plug-in and plug-out.
//
// A device with the generator's IDs becomes the generator (CurrentDevice)
// only once it has answered a read with its settings (0x10): the IDs belong
// to a generic vendor demo, so another board on the bench may carry them
// too. A device that cannot be opened or does not answer is checked in
// again and never takes the place of the generator in use; the operator is
// told once per device.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/SettingsReport.h"
#include "device/DeviceLink.h"
#include "device/GeneratorSession.h"
#include "device/HidController.h"

namespace tessaline {

class GeneratorDiscovery {
 public:
  GeneratorDiscovery(HidController& controller, GeneratorSession& session);

  // The controller's events; the window wires HidCnt's callbacks to these.
  void Arrival(const HidDeviceRef& device);
  void Removal(const HidDeviceRef& device);
  void DeviceChange();
  bool Enumerate(const HidDeviceRef& device, int index);
  // A check-out could not open the device; `message` says why.
  void DeviceDataError(const HidDeviceRef& device, const std::string& message);

  // A generator is in use: it has answered with its settings and is still
  // checked out. Drives the lamp.
  bool DeviceConnected() const;

  // The plugged-in devices with the generator's IDs, in the controller's order.
  std::vector<HidDeviceRef> Generators() const;

  // Makes the plugged-in device with this path or serial number the
  // generator, if it answers as one; it then stays preferred over later
  // ones until it is gone. False, with the generator in use unchanged, when
  // there is no such device or it does not answer.
  bool SwitchTo(const std::string& pathOrSerial);

  // The settings of a device that has just answered as the generator.
  std::function<void(const TDeviceSettings& settings)> OnSettingsRead;
  // Called after DeviceConnected may have changed (the window repaints its lamp).
  std::function<void()> OnConnectionChanged;
  // Lets the window process pending messages before a check-out; may be empty.
  std::function<void()> ProcessMessages;
  // One line for the operator (the status bar), once per device: a device
  // with the generator's IDs could not be opened or did not answer as one.
  std::function<void(const std::string& message)> OnNotice;

 private:
  // Checks `device` out at `index` and reads it; it becomes CurrentDevice
  // when it answers, else the generator in use stays. True when it answered.
  bool TryDevice(const HidDeviceRef& device, int index);
  void SetCurrent(HidDeviceRef device);
  void Notice(const HidDeviceRef& device, const std::string& message);
  bool IsPreferred(const HidDeviceRef& device) const;

  HidController& controller_;
  GeneratorSession& session_;
  DeviceLink& link_;
  bool connected_ = false;
  std::string preferred_;          // path or serial chosen by SwitchTo
  std::string openError_;          // the last check-out's failure
  std::set<std::string> noticed_;  // devices the operator has been told about
};

}  // namespace tessaline
