#pragma once
// What the hidapi backend needs from the operating system beyond hidapi.
// One implementation per platform: HidPlatformLinux.cpp (hidraw, sysfs,
// libudev) and HidPlatformOther.cpp.

#include <filesystem>
#include <istream>
#include <optional>
#include <string>

#include "device/ReportDescriptor.h"

namespace tessaline {

// Report lengths of the device at a hidapi path; nullopt when the platform
// cannot tell.
std::optional<ReportLayout> PlatformReportLayout(const std::string& path);

// The kernel's name of the HID device behind a hidapi path (Linux:
// "0003:04D8:003F.000A"); empty when the platform has none.
std::string PlatformKernelName(const std::string& path);

// True when the device node exists but the user may not open it.
bool PlatformAccessDenied(const std::string& path);

// One line for the operator: why the generator at `path` may not be
// opened here and what to do about it.
std::string PlatformAccessDeniedText(const std::string& path);

#ifdef __linux__
// Linux: the line for each case. `installedRule` is the path of the
// installed udev rule (empty: none where udev reads rules); `seated` tells
// whether this session belongs to the user seated at the machine.
enum class SeatState { Seated, NotSeated, Unknown };
std::string UdevAccessDeniedText(const std::string& path, const std::string& installedRule, SeatState seated);
// Whether user `uid` is the one seated, from systemd-logind's file of seat0.
SeatState SeatOf(std::istream& seatFile, unsigned uid);
// The platform's answers with sysfs mounted at `sys` ("/sys" on the machine).
std::optional<ReportLayout> SysfsReportLayout(const std::filesystem::path& sys, const std::string& path);
std::string SysfsKernelName(const std::filesystem::path& sys, const std::string& path);
#endif

}  // namespace tessaline
