#include "device/OpenedGenerator.h"

#include <utility>

namespace tessaline {

DeviceSession::DeviceSession(HidDeviceRef device, std::chrono::milliseconds transferWait,
                             std::shared_ptr<const TransferClock> clock)
    : link_(transferWait, std::move(clock)) {
  link_.SetCurrentDevice(std::move(device));
  link_.StartWorker();
}

void DeviceSession::LetGo(std::chrono::milliseconds bound) {
  link_.SetCurrentDevice(nullptr);
  link_.StopWorker({}, bound);
}

OpenedGenerator::OpenedGenerator(HidController& controller, int index)
    : controller_(controller), info_(controller.Devices()[static_cast<std::size_t>(index)]->Info()) {
  // The controller tells why a check-out failed through its callback; it
  // is lent for this check-out only, so that it never outlives openError_.
  auto earlier = std::exchange(controller_.OnDeviceDataError,
                               [this](const HidDeviceRef&, const std::string& message) { openError_ = message; });
  device_ = controller_.CheckOutByIndex(index);
  controller_.OnDeviceDataError = std::move(earlier);
  if (device_) session_.emplace(device_);
}

OpenedGenerator::~OpenedGenerator() {
  if (!device_) return;
  session_.reset();
  controller_.CheckIn(device_);
}

}  // namespace tessaline
