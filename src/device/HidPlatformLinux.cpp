// Linux: report descriptors from sysfs, access checks on /dev/hidraw* and the
// udev monitor for hot-plug notices.

#include <fcntl.h>
#include <libudev.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <vector>

#include "device/HidController.h"
#include "device/HidPlatform.h"

namespace tessaline {
namespace {

// "hidraw3" from "/dev/hidraw3"; empty for anything else, so that a path
// given by the user never steers where in sysfs we read.
std::string HidrawNode(const std::string& path) {
  const std::string prefix = "/dev/hidraw";
  if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size()) return {};
  for (std::size_t i = prefix.size(); i < path.size(); ++i) {
    if (path[i] < '0' || path[i] > '9') return {};
  }
  return path.substr(std::string("/dev/").size());
}

}  // namespace

std::optional<ReportLayout> PlatformReportLayout(const std::string& path) {
  const std::string node = HidrawNode(path);
  if (node.empty()) return std::nullopt;
  std::ifstream file("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
  if (!file) return std::nullopt;
  const std::vector<std::uint8_t> descriptor{std::istreambuf_iterator<char>(file),
                                             std::istreambuf_iterator<char>()};
  return ParseReportDescriptor(descriptor.data(), descriptor.size());
}

bool PlatformAccessDenied(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  return errno == EACCES || errno == EPERM;
}

std::string PlatformAccessHint() {
  return "The udev rule that lets you use the generator is missing. Install it from the "
         "Tessaline sources with\n"
         "  sudo cp resources/70-tessaline.rules /etc/udev/rules.d/\n"
         "  sudo udevadm control --reload-rules && sudo udevadm trigger\n"
         "then plug the generator in again.";
}

struct HotplugMonitor::Impl {
  udev* context = nullptr;
  udev_monitor* monitor = nullptr;
};

HotplugMonitor::HotplugMonitor() : impl_(std::make_unique<Impl>()) {
  impl_->context = udev_new();
  if (!impl_->context) return;
  impl_->monitor = udev_monitor_new_from_netlink(impl_->context, "udev");
  if (!impl_->monitor ||
      udev_monitor_filter_add_match_subsystem_devtype(impl_->monitor, "hidraw", nullptr) < 0 ||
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

int HotplugMonitor::FileDescriptor() const {
  return impl_->monitor ? udev_monitor_get_fd(impl_->monitor) : -1;
}

bool HotplugMonitor::TakeNotices() {
  if (!impl_->monitor) return false;
  bool changed = false;
  while (udev_device* device = udev_monitor_receive_device(impl_->monitor)) {
    const char* action = udev_device_get_action(device);
    if (action && (std::string(action) == "add" || std::string(action) == "remove")) changed = true;
    udev_device_unref(device);
  }
  return changed;
}

}  // namespace tessaline
