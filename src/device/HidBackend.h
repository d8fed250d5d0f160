#pragma once
// The seam between the tool and the machine's HID devices: the hidapi
// backend talks to real hardware, the simulated generator stands in for it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Expected.h"

namespace tessaline {

struct HidDeviceInfo {
  std::string Path;  // unique per plugged-in device; opens it
  std::uint16_t VendorId = 0;
  std::uint16_t ProductId = 0;
  std::string SerialNumber;
  std::string Manufacturer;
  std::string Product;
  // Linux: the kernel's name of the HID device ("0003:04D8:003F.000A"),
  // new at every plug-in while the hidraw path may come back the same.
  // Empty where the platform has none.
  std::string KernelName;
};

struct HidCapabilities {
  std::uint16_t InputReportLength = 0;   // bytes, report ID included
  std::uint16_t OutputReportLength = 0;  // bytes, report ID included
};

enum class HidReadResult { Ok, Timeout, Error };

// One opened device. Its calls are never made from two threads at once.
class HidDevice {
 public:
  virtual ~HidDevice() = default;
  virtual HidCapabilities Capabilities() = 0;
  // Writes one output report; data[0] is the report ID.
  virtual bool Write(const std::uint8_t* data, std::size_t length) = 0;
  // Reads one input report into data (data[0] receives the report ID).
  virtual HidReadResult Read(std::uint8_t* data, std::size_t length, int timeoutMs) = 0;
  // The system's text for the last failed write or read, for the log.
  virtual std::string ErrorText() = 0;
  // The last failed write or read means that the device has gone (its
  // handle will not work again).
  virtual bool DeviceGone() = 0;
};

class HidBackend {
 public:
  virtual ~HidBackend() = default;
  // Every HID device present now, in the system's order.
  virtual std::vector<HidDeviceInfo> Enumerate() = 0;
  // nullptr and a message for the operator when the device cannot be opened
  // or is refused (reports of another shape than the generator's).
  virtual std::unique_ptr<HidDevice> Open(const std::string& path, std::string& error) = 0;
};

std::unique_ptr<HidBackend> CreateHidapiBackend();

// The version of the hidapi library the program runs with, as "0.13.1".
std::string HidapiVersionText();

// The generator's vendor and product ID pair.
bool IsGenerator(std::uint16_t vendorId, std::uint16_t productId);

// Both reports have the generator's length: 65 bytes, report ID 0 included.
// Any other length would be cut short or padded, so it is refused.
bool ReportLengthsFit(const HidCapabilities& capabilities);
// Fails, when the lengths do not fit, with the operator's explanation why
// the device is refused.
Expected<void> CheckReportLengths(const HidCapabilities& capabilities);

}  // namespace tessaline
