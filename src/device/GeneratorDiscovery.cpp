#include "device/GeneratorDiscovery.h"

#include <algorithm>

#include "device/DeviceLog.h"

namespace tessaline {
namespace {

bool IsMatching(const HidDeviceRef& device) {
  return IsGenerator(device->VendorId(), device->ProductId());
}

// A replugged device gets a new kernel name, so it is told about again.
std::string IdentityKey(const HidDeviceRef& device) {
  return device->Info().Path + "|" + device->Info().KernelName;
}

}  // namespace

GeneratorDiscovery::GeneratorDiscovery(HidController& controller, GeneratorSession& session)
    : controller_(controller), session_(session), link_(session.Link()) {}

bool GeneratorDiscovery::DeviceConnected() const { return connected_; }

void GeneratorDiscovery::SetCurrent(HidDeviceRef device) {
  const bool connected = device != nullptr;
  link_.SetCurrentDevice(std::move(device));
  if (connected == connected_) return;
  connected_ = connected;
  if (OnConnectionChanged) OnConnectionChanged();
}

void GeneratorDiscovery::Notice(const HidDeviceRef& device, const std::string& message) {
  DeviceLog(message);
  if (!noticed_.insert(IdentityKey(device)).second) return;
  if (OnNotice) OnNotice(message);
}

bool GeneratorDiscovery::IsPreferred(const HidDeviceRef& device) const {
  return !preferred_.empty() &&
         (device->Info().Path == preferred_ || device->Info().SerialNumber == preferred_);
}

void GeneratorDiscovery::Arrival(const HidDeviceRef&) {
  // The lamp waits for an answer; the status bar is repainted all the same.
  if (OnConnectionChanged) OnConnectionChanged();
}

void GeneratorDiscovery::Removal(const HidDeviceRef& device) {
  // Only the generator in use is let go; another device leaving must not
  // strand it checked out with nobody holding it.
  if (device && device == link_.CurrentDevice()) {
    link_.ClearPending();
    SetCurrent(nullptr);
    HidDeviceRef gone = device;
    controller_.CheckIn(gone);
  }
  if (OnConnectionChanged) OnConnectionChanged();
}

void GeneratorDiscovery::DeviceChange() {
  if (!link_.HasWorker()) return;  // closing
  try {
    link_.ClearPending();
    HidDeviceRef current = link_.CurrentDevice();
    if (current) {
      SetCurrent(nullptr);
      controller_.CheckIn(current);
    }
    controller_.Enumerate();
  } catch (const std::exception& error) {
    // A failing scan must not take the window down; the next notice scans again.
    std::string line = "device change handling failed: ";
    line += error.what();
    DeviceWarning(line);
  } catch (...) {
    DeviceWarning("device change handling failed");
  }
}

bool GeneratorDiscovery::Enumerate(const HidDeviceRef& device, int index) {
  if (!IsMatching(device)) return true;
  // The generator chosen by the operator keeps its place over later ones.
  const HidDeviceRef current = link_.CurrentDevice();
  if (current && IsPreferred(current) && !IsPreferred(device)) return true;
  // A failure with one device is told, and the others are still tried.
  try {
    if (ProcessMessages) ProcessMessages();
    TryDevice(device, index);
  } catch (const std::exception& error) {
    std::string line = "handling ";
    line += device->Info().Path;
    line += " failed: ";
    line += error.what();
    DeviceWarning(line);
  } catch (...) {
    std::string line = "handling ";
    line += device->Info().Path;
    line += " failed";
    DeviceWarning(line);
  }
  return true;
}

void GeneratorDiscovery::DeviceDataError(const HidDeviceRef&, const std::string& message) { openError_ = message; }

bool GeneratorDiscovery::TryDevice(const HidDeviceRef& device, int index) {
  const HidDeviceRef earlier = link_.CurrentDevice();
  openError_.clear();
  HidDeviceRef candidate = controller_.CheckOutByIndex(index);
  if (!candidate) {
    Notice(device, device->Info().Path + ": " +
                       (openError_.empty() ? "the device with the generator's IDs cannot be opened." : openError_));
    return false;
  }
  link_.SetCurrentDevice(candidate);
  const SessionResult read = session_.Read();
  if (read.Outcome == SessionOutcome::Read) {
    SetCurrent(candidate);
    // With two generators the later one is used; the earlier one's handle
    // is not kept open for nothing.
    HidDeviceRef released = earlier;
    if (released && released != candidate) controller_.CheckIn(released);
    if (OnSettingsRead) OnSettingsRead(*read.Held);
    return true;
  }
  link_.ClearPending();
  link_.SetCurrentDevice(earlier);
  controller_.CheckIn(candidate);
  if (link_.HasWorker()) {
    Notice(device, device->Info().Path + ": the device has the generator's IDs but did not answer as a generator.");
  }
  return false;
}

std::vector<HidDeviceRef> GeneratorDiscovery::Generators() const {
  std::vector<HidDeviceRef> generators;
  for (const HidDeviceRef& device : controller_.Devices()) {
    if (device->IsPluggedIn() && IsMatching(device)) generators.push_back(device);
  }
  return generators;
}

bool GeneratorDiscovery::SwitchTo(const std::string& pathOrSerial) {
  const auto& devices = controller_.Devices();
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const HidDeviceRef device = devices[i];
    if (!device->IsPluggedIn() || !IsMatching(device)) continue;
    if (device->Info().Path != pathOrSerial && device->Info().SerialNumber != pathOrSerial) continue;
    if (device != link_.CurrentDevice() && !TryDevice(device, static_cast<int>(i))) return false;
    preferred_ = pathOrSerial;
    return true;
  }
  return false;
}

}  // namespace tessaline
