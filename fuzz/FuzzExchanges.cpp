// The exchanges fed arbitrary device answers: the fuzz input scripts what
// the hidapi calls of the generator's device give back (timeouts, failures,
// answers of any length and command byte, early or late). Whatever comes,
// only a whole 0x10 answer may replace CurrentSettings, each exchange shows
// at most one dialog, and nothing reads or writes past a buffer.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "FuzzCheck.h"
#include "device/DeviceLink.h"
#include "device/HidController.h"
#include "device/HidapiDevice.h"

using namespace tessaline;

namespace {

// The script, shared with the worker thread that makes the hidapi calls.
std::mutex ScriptMutex;
const std::uint8_t* Script = nullptr;
std::size_t ScriptLeft = 0;

bool Take(std::uint8_t& byte) {
  if (ScriptLeft == 0) return false;
  byte = *Script++;
  --ScriptLeft;
  return true;
}

int FakeWrite(hid_device_*, const unsigned char*, std::size_t length) {
  std::lock_guard lock(ScriptMutex);
  std::uint8_t step = 0;
  return Take(step) && step == 0xFF ? -1 : static_cast<int>(length);
}

int FakeReadTimeout(hid_device_*, unsigned char* data, std::size_t length, int timeoutMs) {
  std::uint8_t step = 0;
  int delayMs = 0;
  int result = 0;
  {
    std::lock_guard lock(ScriptMutex);
    if (!Take(step)) {
      step = 0;  // the script is over: the device stays silent
    }
    delayMs = (step >> 2) % 8;
    switch (step & 3) {
      case 0: result = 0; delayMs = std::min(timeoutMs < 0 ? 2 : timeoutMs, 2); break;
      case 1: result = -1; break;
      default: {
        std::uint8_t count = 0;
        std::uint8_t command = 0;
        Take(count);
        Take(command);
        const std::size_t n = std::min<std::size_t>(count % 70, length);
        std::memset(data, 0, length);
        if (n > 0) data[0] = command;
        for (std::size_t i = 1; i < n; ++i) Take(data[i]);
        result = static_cast<int>(n);
      }
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
  return result;
}

const wchar_t* FakeError(hid_device_*) { return L"scripted failure"; }
void FakeClose(hid_device_*) {}

constexpr HidapiCalls Calls{FakeWrite, FakeReadTimeout, FakeError, FakeClose};

class ScriptedBackend : public HidBackend {
 public:
  std::vector<HidDeviceInfo> Enumerate() override {
    return {HidDeviceInfo{"fuzz:generator", GeneratorVendorId, GeneratorProductId, "", "", "", ""}};
  }
  std::unique_ptr<HidDevice> Open(const std::string&, std::string&) override {
    return MakeHidapiDevice(nullptr, Calls);
  }
};

struct CountingSink : ExchangeSink {
  void ShowStatus(const std::string&) override {}
  void ShowErrorDialog(const std::string&) override { ++dialogs; }
  void ShowDeviceSettings(const ReportImage& answer) override {
    ++shown;
    last = answer;
  }
  int dialogs = 0;
  int shown = 0;
  ReportImage last{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t exchanges = data[0];
  {
    std::lock_guard lock(ScriptMutex);
    Script = data + 1;
    ScriptLeft = size - 1;
  }
  ScriptedBackend backend;
  HidController controller(backend);
  controller.DeviceNotice();
  CountingSink sink;
  {
    DeviceLink link(sink, std::chrono::milliseconds(8));
    link.SetCurrentDevice(controller.CheckOutByIndex(0));
    link.StartWorker();
    for (int i = 0; i < 4; ++i) {
      const TDeviceSettings before = link.CurrentSettings;
      const int shown = sink.shown;
      const int dialogs = sink.dialogs;
      if ((exchanges >> i) & 1) {
        link.SendDeviceSettings();
        FUZZ_CHECK(link.CurrentSettings.Command == cmdWriteSettings);
        FUZZ_CHECK(sink.shown == shown);
      } else {
        link.RequestDeviceSettings();
        if (sink.shown == shown) {
          FUZZ_CHECK(link.CurrentSettings == before);
        } else {
          FUZZ_CHECK(sink.shown == shown + 1);
          FUZZ_CHECK(sink.last[0] == 0 && sink.last[1] == cmdReadSettings);
          FUZZ_CHECK(link.CurrentSettings == DecodeSettings(sink.last.data() + 1));
        }
      }
      FUZZ_CHECK(sink.dialogs <= dialogs + 1);
    }
    // The close always ends within its bound; the worker is joined.
    FUZZ_CHECK(link.StopWorker({}, std::chrono::milliseconds(2000)));
  }
  std::lock_guard lock(ScriptMutex);
  Script = nullptr;
  ScriptLeft = 0;
  return 0;
}
