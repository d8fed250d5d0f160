// Platforms without hidraw and udev: hidapi alone. Report lengths are taken
// as 65 bytes and the caller re-enumerates on a timer instead of watching a
// descriptor.

#include "device/HidController.h"
#include "device/HidPlatform.h"

namespace tessaline {

std::optional<ReportLayout> PlatformReportLayout(const std::string&) { return std::nullopt; }

bool PlatformAccessDenied(const std::string&) { return false; }

std::string PlatformAccessHint() { return {}; }

struct HotplugMonitor::Impl {};

HotplugMonitor::HotplugMonitor() : impl_(std::make_unique<Impl>()) {}
HotplugMonitor::~HotplugMonitor() = default;
int HotplugMonitor::FileDescriptor() const { return -1; }
bool HotplugMonitor::TakeNotices() { return false; }

}  // namespace tessaline
