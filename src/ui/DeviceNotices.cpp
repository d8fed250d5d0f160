#include "ui/DeviceNotices.h"

#include <QTimer>

namespace tessaline {

namespace {

// Without notices of device changes, the HID devices are listed again this often.
constexpr int RescanIntervalMs = 1000;
// The simulated bench is looked at this often, so that a plug or unplug made
// with tessaline-cli shows within a second.
constexpr int BenchPollIntervalMs = 250;

}  // namespace

std::unique_ptr<QObject> WatchDeviceChanges(QWidget& window, DeviceWatch how, std::function<void()> onChange) {
  if (how == DeviceWatch::System) {
    if (auto notices = WatchSystemDeviceNotices(window, onChange)) return notices;
  }
  auto rescan = std::make_unique<QTimer>();
  QObject::connect(rescan.get(), &QTimer::timeout, rescan.get(), std::move(onChange));
  rescan->start(how == DeviceWatch::Poll ? BenchPollIntervalMs : RescanIntervalMs);
  return rescan;
}

}  // namespace tessaline
