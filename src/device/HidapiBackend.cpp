// The backend for real hardware, on hidapi. Platform details (report
// descriptors, access rights) come from HidPlatform.h.

#include <hidapi.h>

#include <algorithm>
#include <cwchar>
#include <type_traits>
#include <utility>

#include "core/SettingsReport.h"
#include "device/DeviceLog.h"
#include "device/HidBackend.h"
#include "device/HidapiDevice.h"
#include "device/HidPlatform.h"

namespace tessaline {
namespace {

// hidapi hands out wide strings; ours are UTF-8.
std::string Utf8(const wchar_t* text) {
  std::string out;
  if (!text) return out;
  for (; *text; ++text) {
    // The code unit's bits, whether the platform's wchar_t is signed or not.
    auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(*text));
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

// The generator's reports carry no number: the system delivers an input
// report without the report ID byte, and takes an output report with a
// leading 0 in its place.
class HidapiDevice : public HidDevice {
 public:
  HidapiDevice(hid_device* handle, const HidapiCalls& calls) : handle_(handle), calls_(calls) {}
  ~HidapiDevice() override { calls_.Close(handle_); }
  HidapiDevice(const HidapiDevice&) = delete;
  HidapiDevice& operator=(const HidapiDevice&) = delete;

  HidCapabilities Capabilities() override {
    return {static_cast<std::uint16_t>(ReportLength), static_cast<std::uint16_t>(ReportLength)};
  }

  bool Write(const std::uint8_t* data, std::size_t length) override {
    ownError_.clear();
    if (length != ReportLength || data[0] != 0) {
      ownError_ = "not a " + std::to_string(ReportLength) + "-byte report with report ID 0";
      return false;
    }
    return calls_.Write(handle_, data, length) >= 0;
  }

  HidReadResult Read(std::uint8_t* data, std::size_t length, int timeoutMs) override {
    ownError_.clear();
    if (length != ReportLength) {
      ownError_ = "a read must take a whole " + std::to_string(ReportLength) + "-byte report";
      return HidReadResult::Error;
    }
    // The payload lands at 1..64, after the report ID 0 we put in front.
    data[0] = 0;
    const int got = calls_.ReadTimeout(handle_, data + 1, PayloadLength, timeoutMs);
    if (got < 0) return HidReadResult::Error;
    if (got == 0) return HidReadResult::Timeout;
    if (static_cast<std::size_t>(got) != PayloadLength) {
      ownError_ = "input report of " + std::to_string(got) + " bytes, not " + std::to_string(PayloadLength);
      return HidReadResult::Error;
    }
    return HidReadResult::Ok;
  }

  // hidapi fails a call on an open handle when the device has gone (on
  // Windows the handle then never works again); a report of the wrong
  // shape is the device's fault, not its going.
  bool DeviceGone() override { return ownError_.empty(); }

  std::string ErrorText() override {
    if (!ownError_.empty()) return ownError_;
    const std::string text = Utf8(calls_.Error(handle_));
    return text.empty() ? "no error text from the system" : text;
  }

 private:
  hid_device* handle_;
  const HidapiCalls calls_;  // a copy: the device may outlive the backend that opened it
  std::string ownError_;     // a report of the wrong shape, found by us
};

// What one enumeration found, for the log: how many HID devices, and which
// carry the generator's IDs.
std::string EnumerationLine(const std::vector<HidDeviceInfo>& devices) {
  std::string generators;
  for (const HidDeviceInfo& device : devices) {
    if (!IsGenerator(device.VendorId, device.ProductId)) continue;
    if (!generators.empty()) generators += ", ";
    generators += device.Path;
  }
  return "enumerated " + std::to_string(devices.size()) + " HID device" + (devices.size() == 1 ? "" : "s") + "; " +
         (generators.empty() ? "none is 04d8:003f" : "04d8:003f at " + generators);
}

// Every HID device hidapi finds, with the platform's kernel name.
std::vector<HidDeviceInfo> EnumerateHidapi() {
  std::vector<HidDeviceInfo> devices;
  hid_device_info* list = hid_enumerate(0, 0);
  for (const hid_device_info* at = list; at; at = at->next) {
    if (!at->path) continue;
    devices.push_back({at->path, at->vendor_id, at->product_id, Utf8(at->serial_number), Utf8(at->manufacturer_string),
                       Utf8(at->product_string), PlatformKernelName(at->path)});
  }
  hid_free_enumeration(list);
  return devices;
}

class HidapiBackend : public HidBackend {
 public:
  explicit HidapiBackend(HidapiSystem system) : system_(std::move(system)), initialised_(hid_init() == 0) {}
  ~HidapiBackend() override {
    if (initialised_) hid_exit();
  }
  HidapiBackend(const HidapiBackend&) = delete;
  HidapiBackend& operator=(const HidapiBackend&) = delete;

  std::vector<HidDeviceInfo> Enumerate() override {
    if (!initialised_) return {};
    std::vector<HidDeviceInfo> devices = system_.Enumerate();
    if (DeviceLogEnabled()) DeviceLog(EnumerationLine(devices));
    return devices;
  }

  std::unique_ptr<HidDevice> Open(const std::string& path, std::string& error) override {
    // Only paths of present HID devices are opened: a path typed by the
    // user must never make us write reports into some other file.
    const std::vector<HidDeviceInfo> present = Enumerate();
    const auto info =
        std::find_if(present.begin(), present.end(), [&](const HidDeviceInfo& device) { return device.Path == path; });
    if (info == present.end()) {
      error = "No HID device at " + path + ".";
      return nullptr;
    }
    hid_device* handle = system_.OpenPath(path);
    if (!handle) {
      DeviceLog("open " + path + " failed: " + Utf8(system_.Device.Error(nullptr)));
      error = PlatformAccessDenied(path) ? PlatformAccessDeniedText(path) : "Cannot open the HID device " + path + ".";
      return nullptr;
    }
    // Where the platform tells the report layout, only the generator's is
    // taken: one unnumbered 65-byte report each way.
    if (const std::optional<ReportLayout> layout = system_.LayoutOf(path)) {
      const Expected<void> fits = CheckReportLengths({layout->InputReportLength, layout->OutputReportLength});
      if (!fits || layout->UsesReportIds) {
        error = !fits ? fits.Reason() : "The device uses numbered reports; it is not a supported generator.";
        system_.Device.Close(handle);
        return nullptr;
      }
    }
    return MakeHidapiDevice(handle, system_.Device);
  }

 private:
  const HidapiSystem system_;
  bool initialised_;
};

}  // namespace

std::unique_ptr<HidDevice> MakeHidapiDevice(hid_device* handle, const HidapiCalls& calls) {
  return std::make_unique<HidapiDevice>(handle, calls);
}

HidapiSystem RealHidapiSystem() {
  return {EnumerateHidapi, [](const std::string& path) { return hid_open_path(path.c_str()); }, PlatformReportLayout,
          HidapiCalls{hid_write, hid_read_timeout, hid_error, hid_close}};
}

std::unique_ptr<HidBackend> CreateHidapiBackend(HidapiSystem system) {
  return std::make_unique<HidapiBackend>(std::move(system));
}

std::unique_ptr<HidBackend> CreateHidapiBackend() { return CreateHidapiBackend(RealHidapiSystem()); }

std::string HidapiVersionText() { return hid_version_str(); }

}  // namespace tessaline
