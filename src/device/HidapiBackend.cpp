// The backend for real hardware, on hidapi. Platform details (report
// descriptors, access rights) come from HidPlatform.h.

#include <hidapi.h>

#include <algorithm>
#include <cwchar>

#include "core/SettingsReport.h"
#include "device/HidBackend.h"
#include "device/HidPlatform.h"

namespace tessaline {
namespace {

// hidapi hands out wide strings; ours are UTF-8.
std::string Utf8(const wchar_t* text) {
  std::string out;
  if (!text) return out;
  for (; *text; ++text) {
    auto code = static_cast<std::uint32_t>(*text);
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

class HidapiDevice : public HidDevice {
 public:
  HidapiDevice(hid_device* handle, HidCapabilities caps, bool usesReportIds)
      : handle_(handle), caps_(caps), usesReportIds_(usesReportIds) {}
  ~HidapiDevice() override { hid_close(handle_); }
  HidapiDevice(const HidapiDevice&) = delete;
  HidapiDevice& operator=(const HidapiDevice&) = delete;

  HidCapabilities Capabilities() override { return caps_; }

  bool Write(const std::uint8_t* data, std::size_t length) override {
    return hid_write(handle_, data, length) >= 0;
  }

  HidReadResult Read(std::uint8_t* data, std::size_t length, int timeoutMs) override {
    if (length == 0) return HidReadResult::Error;
    // Without numbered reports the system delivers no report ID byte; put
    // the 0 in front ourselves so that the payload starts at byte 1.
    int got;
    if (usesReportIds_) {
      got = hid_read_timeout(handle_, data, length, timeoutMs);
    } else {
      data[0] = 0;
      got = hid_read_timeout(handle_, data + 1, length - 1, timeoutMs);
    }
    if (got < 0) return HidReadResult::Error;
    return got == 0 ? HidReadResult::Timeout : HidReadResult::Ok;
  }

 private:
  hid_device* handle_;
  HidCapabilities caps_;
  bool usesReportIds_;
};

class HidapiBackend : public HidBackend {
 public:
  HidapiBackend() : initialised_(hid_init() == 0) {}
  ~HidapiBackend() override {
    if (initialised_) hid_exit();
  }
  HidapiBackend(const HidapiBackend&) = delete;
  HidapiBackend& operator=(const HidapiBackend&) = delete;

  std::vector<HidDeviceInfo> Enumerate() override {
    std::vector<HidDeviceInfo> devices;
    if (!initialised_) return devices;
    hid_device_info* list = hid_enumerate(0, 0);
    for (const hid_device_info* at = list; at; at = at->next) {
      if (!at->path) continue;
      devices.push_back({at->path, at->vendor_id, at->product_id, Utf8(at->serial_number),
                         Utf8(at->manufacturer_string), Utf8(at->product_string)});
    }
    hid_free_enumeration(list);
    return devices;
  }

  std::unique_ptr<HidDevice> Open(const std::string& path, std::string& error) override {
    // Only paths of present HID devices are opened: a path typed by the
    // user must never make us write reports into some other file.
    const std::vector<HidDeviceInfo> present = Enumerate();
    const auto info = std::find_if(present.begin(), present.end(),
                                   [&](const HidDeviceInfo& device) { return device.Path == path; });
    if (info == present.end()) {
      error = "No HID device at " + path + ".";
      return nullptr;
    }
    hid_device* handle = hid_open_path(path.c_str());
    if (!handle) {
      error = "Cannot open the HID device " + path + ".";
      if (PlatformAccessDenied(path)) {
        error = "Permission denied opening the HID device " + path + ".";
        const std::string hint = PlatformAccessHint();
        if (IsGenerator(info->VendorId, info->ProductId) && !hint.empty()) error += "\n" + hint;
      }
      return nullptr;
    }
    const std::optional<ReportLayout> layout = PlatformReportLayout(path);
    HidCapabilities caps{static_cast<std::uint16_t>(ReportLength), static_cast<std::uint16_t>(ReportLength)};
    if (layout) caps = {layout->InputReportLength, layout->OutputReportLength};
    error = ReportLengthsError(caps);
    if (!error.empty()) {
      hid_close(handle);
      return nullptr;
    }
    return std::make_unique<HidapiDevice>(handle, caps, layout && layout->UsesReportIds);
  }

 private:
  bool initialised_;
};

}  // namespace

std::unique_ptr<HidBackend> CreateHidapiBackend() { return std::make_unique<HidapiBackend>(); }

}  // namespace tessaline
