#include "device/GeneratorDiscovery.h"

#include <algorithm>

namespace tessaline {
namespace {

bool IsMatching(const HidDeviceRef& device) {
  return IsGenerator(device->VendorId(), device->ProductId());
}

}  // namespace

GeneratorDiscovery::GeneratorDiscovery(HidController& controller, DeviceLink& link)
    : controller_(controller), link_(link) {}

bool GeneratorDiscovery::DeviceConnected() const { return connected_; }

void GeneratorDiscovery::ConnectionChanged() {
  if (OnConnectionChanged) OnConnectionChanged();
}

void GeneratorDiscovery::Arrival(const HidDeviceRef& device) {
  if (IsMatching(device)) connected_ = true;
  ConnectionChanged();
}

void GeneratorDiscovery::Removal(const HidDeviceRef& device) {
  // Only the generator in use is let go; another device leaving must not
  // strand it checked out with nobody holding it.
  if (device && device == link_.CurrentDevice()) {
    link_.ClearPending();
    link_.SetCurrentDevice(nullptr);
    HidDeviceRef gone = device;
    controller_.CheckIn(gone);
  }
  const auto& devices = controller_.Devices();
  connected_ = std::any_of(devices.begin(), devices.end(), [](const HidDeviceRef& listed) {
    return listed->IsPluggedIn() && IsMatching(listed);
  });
  ConnectionChanged();
}

void GeneratorDiscovery::DeviceChange() {
  if (!link_.HasWorker()) return;  // closing
  try {
    link_.ClearPending();
    HidDeviceRef current = link_.CurrentDevice();
    if (current) {
      link_.SetCurrentDevice(nullptr);
      controller_.CheckIn(current);
    }
    controller_.Enumerate();
  } catch (...) {
    // A failing scan or read must not take the window down; the next
    // notice scans again.
  }
}

bool GeneratorDiscovery::Enumerate(const HidDeviceRef& device, int index) {
  if (!IsMatching(device)) return true;
  if (ProcessMessages) ProcessMessages();
  HidDeviceRef earlier = link_.CurrentDevice();
  HidDeviceRef checkedOut = controller_.CheckOutByIndex(index);
  link_.SetCurrentDevice(checkedOut);
  // With two generators the later one is used; the earlier one's handle
  // is not kept open for nothing.
  if (earlier && earlier != checkedOut) controller_.CheckIn(earlier);
  if (checkedOut) link_.RequestDeviceSettings();
  return true;
}

}  // namespace tessaline
