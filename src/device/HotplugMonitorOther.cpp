// Platforms without a device notifier of their own here: the caller
// re-enumerates on a timer.

#include "device/HotplugMonitor.h"

namespace tessaline {

struct HotplugMonitor::Impl {};

HotplugMonitor::HotplugMonitor() : impl_(std::make_unique<Impl>()) {}
HotplugMonitor::~HotplugMonitor() = default;
int HotplugMonitor::FileDescriptor() const { return -1; }
bool HotplugMonitor::TakeNotices() { return false; }

}  // namespace tessaline
