#pragma once
// What the hidapi backend needs from the operating system beyond hidapi.
// One implementation per platform: HidPlatformLinux.cpp (hidraw, sysfs,
// libudev) and HidPlatformOther.cpp.

#include <optional>
#include <string>

#include "device/ReportDescriptor.h"

namespace tessaline {

// Report lengths of the device at a hidapi path; nullopt when the platform
// cannot tell.
std::optional<ReportLayout> PlatformReportLayout(const std::string& path);

// True when the device node exists but the user may not open it.
bool PlatformAccessDenied(const std::string& path);

// How the operator grants access to the generator on this platform.
std::string PlatformAccessHint();

}  // namespace tessaline
