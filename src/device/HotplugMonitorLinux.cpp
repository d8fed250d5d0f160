// Linux: a udev monitor on subsystem hidraw, read without blocking when the
// event loop sees its descriptor ready.

#include <fcntl.h>
#include <libudev.h>

#include "device/HotplugMonitor.h"

namespace tessaline {

struct HotplugMonitor::Impl {
  udev* context = nullptr;
  udev_monitor* monitor = nullptr;
};

HotplugMonitor::HotplugMonitor() : impl_(std::make_unique<Impl>()) {
  impl_->context = udev_new();
  if (!impl_->context) return;
  impl_->monitor = udev_monitor_new_from_netlink(impl_->context, "udev");
  if (!impl_->monitor || udev_monitor_filter_add_match_subsystem_devtype(impl_->monitor, "hidraw", nullptr) < 0 ||
      udev_monitor_enable_receiving(impl_->monitor) < 0) {
    if (impl_->monitor) impl_->monitor = udev_monitor_unref(impl_->monitor);
    return;
  }
  // The event loop only reads when the descriptor is ready; never block it.
  const int fd = udev_monitor_get_fd(impl_->monitor);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
    impl_->monitor = udev_monitor_unref(impl_->monitor);
  }
}

HotplugMonitor::~HotplugMonitor() {
  if (impl_->monitor) udev_monitor_unref(impl_->monitor);
  if (impl_->context) udev_unref(impl_->context);
}

int HotplugMonitor::FileDescriptor() const { return impl_->monitor ? udev_monitor_get_fd(impl_->monitor) : -1; }

bool HotplugMonitor::TakeNotices() {
  if (!impl_->monitor) return false;
  bool changed = false;
  while (udev_device* device = udev_monitor_receive_device(impl_->monitor)) {
    const char* subsystem = udev_device_get_subsystem(device);
    const char* action = udev_device_get_action(device);
    if (subsystem && action && IsDeviceSetNotice(subsystem, action)) changed = true;
    udev_device_unref(device);
  }
  return changed;
}

}  // namespace tessaline
