#include "device/HidController.h"

#include <algorithm>
#include <utility>

#include "device/DeviceLog.h"

namespace tessaline {

HidControllerDevice::HidControllerDevice(HidDeviceInfo info) : info_(std::move(info)) {}

const HidDeviceInfo& HidControllerDevice::Info() const { return info_; }
std::uint16_t HidControllerDevice::VendorId() const { return info_.VendorId; }
std::uint16_t HidControllerDevice::ProductId() const { return info_.ProductId; }
bool HidControllerDevice::IsPluggedIn() const { return pluggedIn_; }

void HidControllerDevice::MarkGone() { gone_.store(true); }

void HidControllerDevice::NoteOutOfStep(std::chrono::steady_clock::time_point lastHeard) {
  std::lock_guard lock(stepMutex_);
  if (!outOfStep_ || *outOfStep_ < lastHeard) outOfStep_ = lastHeard;
}

void HidControllerDevice::NoteInStep() {
  std::lock_guard lock(stepMutex_);
  outOfStep_.reset();
}

std::optional<std::chrono::steady_clock::time_point> HidControllerDevice::OutOfStepSince() const {
  std::lock_guard lock(stepMutex_);
  return outOfStep_;
}

bool HidControllerDevice::IsCheckedOut() const { return OpenedDevice() != nullptr; }

std::shared_ptr<HidDevice> HidControllerDevice::OpenedDevice() const {
  std::lock_guard lock(openedMutex_);
  return opened_;
}

// Marks the controller busy; a notice that comes meanwhile (a handler let
// the event loop run) is handled once more when the outermost scope ends,
// instead of being lost.
class HidController::HandlingScope {
 public:
  explicit HandlingScope(HidController& controller) : controller_(controller), outermost_(!controller.handling_) {
    controller_.handling_ = true;
  }
  ~HandlingScope() {
    if (outermost_) controller_.handling_ = false;
  }
  HandlingScope(const HandlingScope&) = delete;
  HandlingScope& operator=(const HandlingScope&) = delete;

 private:
  HidController& controller_;
  bool outermost_;
};

HidController::HidController(HidBackend& backend) : backend_(backend) {}

const std::vector<HidDeviceRef>& HidController::Devices() const { return devices_; }

void HidController::DeviceNotice() {
  if (handling_) {
    noticeDeferred_ = true;
    return;
  }
  HandlingScope scope(*this);
  do {
    noticeDeferred_ = false;
    Scan();
  } while (noticeDeferred_);
}

void HidController::Scan() {
  const std::vector<HidDeviceInfo> present = backend_.Enumerate();
  const bool first = !scanned_;
  scanned_ = true;
  bool changed = false;

  // The same device: the same path, and on Linux the same kernel name, so
  // that a replug onto the same hidraw node counts as a removal and an
  // arrival and the new device is opened afresh.
  auto same = [](const HidDeviceInfo& a, const HidDeviceInfo& b) {
    return a.Path == b.Path && a.KernelName == b.KernelName;
  };
  auto isPresent = [&](const HidDeviceRef& device) {
    return std::any_of(present.begin(), present.end(),
                       [&](const HidDeviceInfo& info) { return same(info, device->info_); });
  };

  // Removals from the end backwards, so that indices of earlier devices hold.
  for (std::size_t i = devices_.size(); i-- > 0;) {
    const HidDeviceRef device = devices_[i];
    if (!device->pluggedIn_ || (isPresent(device) && !device->gone_.load())) continue;
    device->pluggedIn_ = false;
    changed = true;
    // A checked-out device stays listed until it is checked in.
    if (!device->IsCheckedOut()) devices_.erase(devices_.begin() + static_cast<std::ptrdiff_t>(i));
    if (OnRemoval) OnRemoval(device);
  }

  for (const HidDeviceInfo& info : present) {
    const bool listed = std::any_of(devices_.begin(), devices_.end(), [&](const HidDeviceRef& device) {
      return device->pluggedIn_ && same(device->info_, info);
    });
    if (listed) continue;
    auto device = std::make_shared<HidControllerDevice>(info);
    devices_.push_back(device);
    changed = true;
    if (OnArrival) OnArrival(device);
  }

  if ((changed || first) && OnDeviceChange) OnDeviceChange();
}

void HidController::Enumerate() {
  Handle([this] {
    // Handlers may check devices in and out meanwhile, so walk a copy and
    // give each device its index in the live list.
    const std::vector<HidDeviceRef> snapshot = devices_;
    for (const HidDeviceRef& device : snapshot) {
      if (!device->pluggedIn_) continue;
      const auto at = std::find(devices_.begin(), devices_.end(), device);
      if (at == devices_.end()) continue;
      if (OnEnumerate && !OnEnumerate(device, static_cast<int>(at - devices_.begin()))) break;
    }
  });
}

void HidController::Handle(const std::function<void()>& work) {
  const bool outermost = !handling_;
  {
    HandlingScope scope(*this);
    work();
  }
  if (outermost && noticeDeferred_) DeviceNotice();
}

HidDeviceRef HidController::CheckOutByIndex(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= devices_.size()) return nullptr;
  HidDeviceRef device = devices_[static_cast<std::size_t>(index)];
  if (!device->pluggedIn_ || device->IsCheckedOut()) return nullptr;
  std::string error;
  std::unique_ptr<HidDevice> opened = backend_.Open(device->info_.Path, error);
  if (!opened) {
    DeviceLog("check-out of " + device->info_.Path + " failed: " + error);
    if (OnDeviceDataError) OnDeviceDataError(device, error);
    return nullptr;
  }
  DeviceLog("checked out " + device->info_.Path + " (serial " + device->info_.SerialNumber + ")");
  std::lock_guard lock(device->openedMutex_);
  device->opened_ = std::move(opened);
  return device;
}

void HidController::CheckIn(HidDeviceRef& device) {
  if (!device) return;
  DeviceLog("checked in " + device->info_.Path);
  {
    // A transfer running now keeps its own reference; the handle closes
    // when the last holder lets go.
    std::lock_guard lock(device->openedMutex_);
    device->opened_.reset();
  }
  if (!device->pluggedIn_) {
    std::erase(devices_, device);
  }
  device = nullptr;
}

}  // namespace tessaline
