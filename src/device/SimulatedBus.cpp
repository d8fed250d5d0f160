/*
 * Joins the device lists of the attached generators and passes an open request to the first one
 * whose path matches.
 */
#include "device/SimulatedBus.h"

namespace tessaline {

void SimulatedBus::Attach(SimulatedGenerator& device) { devices_.push_back(&device); }

std::vector<HidDeviceInfo> SimulatedBus::Enumerate() {
  std::vector<HidDeviceInfo> all;
  for (SimulatedGenerator* device : devices_) {
    // An unplugged generator returns an empty list and adds nothing here.
    for (HidDeviceInfo& info : device->Enumerate()) all.push_back(std::move(info));
  }
  return all;
}

std::unique_ptr<HidDevice> SimulatedBus::Open(const std::string& path, std::string& error) {
  for (SimulatedGenerator* device : devices_) {
    if (device->Identity().Path == path) return device->Open(path, error);
  }
  error = "No HID device at " + path + ".";
  return nullptr;
}

}  // namespace tessaline
