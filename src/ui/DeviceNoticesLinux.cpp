// Linux: a udev monitor on hidraw, read when its descriptor has news.

#include <QSocketNotifier>

#include "device/HotplugMonitor.h"
#include "ui/DeviceNotices.h"

namespace tessaline {

namespace {

class UdevDeviceNotices : public QObject {
 public:
  UdevDeviceNotices(std::unique_ptr<HotplugMonitor> monitor, std::function<void()> onChange)
      : monitor_(std::move(monitor)), notifier_(monitor_->FileDescriptor(), QSocketNotifier::Read) {
    connect(&notifier_, &QSocketNotifier::activated, this, [this, onChange = std::move(onChange)] {
      if (monitor_->TakeNotices()) onChange();
    });
  }

 private:
  // Declared first, so that the notifier lets go of the descriptor before
  // the monitor closes it.
  std::unique_ptr<HotplugMonitor> monitor_;
  QSocketNotifier notifier_;
};

}  // namespace

std::unique_ptr<QObject> WatchSystemDeviceNotices(QWidget&, std::function<void()> onChange) {
  auto monitor = std::make_unique<HotplugMonitor>();
  if (monitor->FileDescriptor() < 0) return nullptr;
  return std::make_unique<UdevDeviceNotices>(std::move(monitor), std::move(onChange));
}

}  // namespace tessaline
