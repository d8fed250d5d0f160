#pragma once
// Finds the generator among the controller's devices, checks it out and has
// its settings read, and follows plug-in and plug-out.

#include <functional>

#include "HidController.h"
#include "DeviceLink.h"

namespace tessaline {

class GeneratorDiscovery {
 public:
  GeneratorDiscovery(HidController& controller, DeviceLink& link);

  // The controller's events; the window's HidCnt... handlers call these.
  void Arrival(const HidDeviceRef& device);
  void Removal(const HidDeviceRef& device);
  void DeviceChange();
  bool Enumerate(const HidDeviceRef& device, int index);

  bool DeviceConnected() const;

  // Called after DeviceConnected may have changed (the window repaints its lamp).
  std::function<void()> OnConnectionChanged;
  // Lets the window process pending messages before a check-out; may be empty.
  std::function<void()> ProcessMessages;

 private:
  void ConnectionChanged();

  HidController& controller_;
  DeviceLink& link_;
  bool connected_ = false;
};

}  // namespace tessaline
