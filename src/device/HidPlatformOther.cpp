// Platforms without hidraw and sysfs: hidapi alone. Report lengths are taken
// as 65 bytes.

#include "device/HidPlatform.h"

namespace tessaline {

std::optional<ReportLayout> PlatformReportLayout(const std::string&) { return std::nullopt; }

bool PlatformAccessDenied(const std::string&) { return false; }

std::string PlatformAccessHint() { return {}; }

}  // namespace tessaline
