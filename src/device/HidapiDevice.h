#pragma once
// An opened device of the hidapi backend. The few hidapi calls it makes go
// through a table, so that a test can stand in for hidapi and see the bytes
// exactly as hidapi would get and give them.

#include <cstddef>
#include <memory>

#include "device/HidBackend.h"

struct hid_device_;

namespace tessaline {

struct HidapiCalls {
  int (*Write)(hid_device_* device, const unsigned char* data, std::size_t length);
  int (*ReadTimeout)(hid_device_* device, unsigned char* data, std::size_t length, int milliseconds);
  const wchar_t* (*Error)(hid_device_* device);
  void (*Close)(hid_device_* device);
};

// hidapi's own functions.
const HidapiCalls& RealHidapiCalls();

// Takes over `handle`; it is closed through `calls` with the device.
std::unique_ptr<HidDevice> MakeHidapiDevice(hid_device_* handle, const HidapiCalls& calls);

}  // namespace tessaline
