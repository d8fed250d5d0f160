#pragma once
// The hidapi backend's calls into the system. An opened device's few
// hidapi calls go through a table, and so do the backend's enumeration,
// open and report-layout lookup, so that a test can stand in for hidapi and
// the platform and see the backend's own checks and bytes exactly as they
// meet hidapi.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/HidBackend.h"
#include "device/ReportDescriptor.h"

struct hid_device_;

namespace tessaline {

struct HidapiCalls {
  int (*Write)(hid_device_* device, const unsigned char* data, std::size_t length);
  int (*ReadTimeout)(hid_device_* device, unsigned char* data, std::size_t length, int milliseconds);
  const wchar_t* (*Error)(hid_device_* device);
  void (*Close)(hid_device_* device);
};

// Takes over `handle`; it is closed through `calls` with the device.
std::unique_ptr<HidDevice> MakeHidapiDevice(hid_device_* handle, const HidapiCalls& calls);

// What the backend asks of the system besides an opened device's calls.
struct HidapiSystem {
  // Every HID device present, in the system's order.
  std::function<std::vector<HidDeviceInfo>()> Enumerate;
  // hidapi's open of a path; nullptr when it fails.
  std::function<hid_device_*(const std::string& path)> OpenPath;
  // The report layout the platform tells for a path; nullopt when it cannot.
  std::function<std::optional<ReportLayout>(const std::string& path)> LayoutOf;
  HidapiCalls Device;
};

// hidapi's and the platform's own.
HidapiSystem RealHidapiSystem();

std::unique_ptr<HidBackend> CreateHidapiBackend(HidapiSystem system);

}  // namespace tessaline
