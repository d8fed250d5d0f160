// Platforms without hidraw and sysfs: hidapi alone. Report lengths are taken
// as 65 bytes.

#include "device/HidPlatform.h"

namespace tessaline {

std::optional<ReportLayout> PlatformReportLayout(const std::string&) { return std::nullopt; }

std::string PlatformKernelName(const std::string&) { return {}; }

bool PlatformAccessDenied(const std::string&) { return false; }

std::string PlatformAccessDeniedText(const std::string& path) {
  return "Permission denied opening the HID device " + path + ".";
}

}  // namespace tessaline
