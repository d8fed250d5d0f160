// The exchanges fed arbitrary device answers: the fuzz input scripts what
// the hidapi calls of the generator's device give back (timeouts, failures,
// answers of any length and command byte, early or late). Whatever comes,
// only a whole 0x10 answer gives the settings read, a commit counts as
// confirmed only when the echo carried every field sent, every other end
// has words for the operator, and nothing reads or writes past a buffer.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "FuzzCheck.h"
#include "device/DeviceLink.h"
#include "device/GeneratorSession.h"
#include "device/HidController.h"
#include "device/HidapiDevice.h"
#include "device/TransferClock.h"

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

bool ScriptOver() {
  std::lock_guard lock(ScriptMutex);
  return ScriptLeft == 0;
}

int FakeWrite(hid_device_*, const unsigned char*, std::size_t length) {
  std::lock_guard lock(ScriptMutex);
  std::uint8_t step = 0;
  return Take(step) && step == 0xFF ? -1 : static_cast<int>(length);
}

// Never waits: a silent read returns at once, and an answer is early or
// late only by the order of the script's steps, so that a run takes no real
// time beyond the exchanges' own waits, on a fast clock.
int FakeReadTimeout(hid_device_*, unsigned char* data, std::size_t length, int) {
  std::lock_guard lock(ScriptMutex);
  std::uint8_t step = 0;
  if (!Take(step)) return 0;  // the script is over: the device stays silent
  switch (step & 3) {
    case 0: return 0;
    case 1: return -1;
    default: {
      std::uint8_t count = 0;
      std::uint8_t command = 0;
      Take(count);
      Take(command);
      const std::size_t n = std::min<std::size_t>(count % 70, length);
      std::memset(data, 0, length);
      if (n > 0) data[0] = command;
      for (std::size_t i = 1; i < n; ++i) Take(data[i]);
      return static_cast<int>(n);
    }
  }
}

// Time passing a thousand times faster than real time, for both threads
// alike: the product's waits and limits keep their proportions (an
// unanswered exchange runs out its 200 ms) at a thousandth of their cost.
class FastClock final : public TransferClock {
 public:
  static constexpr int Speedup = 1000;
  TimePoint Now() const override { return origin_ + (std::chrono::steady_clock::now() - origin_) * Speedup; }
  void WaitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock,
                 TimePoint deadline) const override {
    changed.wait_until(lock, origin_ + (deadline - origin_) / Speedup);
  }

 private:
  const TimePoint origin_ = std::chrono::steady_clock::now();
};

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t exchanges = data[0];
  {
    std::lock_guard lock(ScriptMutex);
    Script = data + 1;
    ScriptLeft = size - 1;
  }
  static const auto clock = std::make_shared<const FastClock>();
  ScriptedBackend backend;
  HidController controller(backend);
  controller.DeviceNotice();
  {
    DeviceLink link(std::chrono::milliseconds(200), clock);
    GeneratorSession session(link);
    SettingsEditor editor;
    link.SetCurrentDevice(controller.CheckOutByIndex(0));
    link.StartWorker();
    // Once the script is over the device is silent for good: further
    // exchanges would only run out their waits.
    for (int i = 0; i < 4 && !ScriptOver(); ++i) {
      const TDeviceSettings before = editor.Settings();
      const bool known = editor.SettingsRead();
      if ((exchanges >> i) & 1) {
        editor.StepLevel(Band::High, true);
        const SessionResult result = session.Commit(editor.Known(), editor.Commit());
        editor.Take(result.Learnt());
        // Nothing is taken as confirmed unless the echo carried every field sent.
        if (result.Outcome == SessionOutcome::Confirmed) {
          FUZZ_CHECK(result.Sent && result.Held && SameEditableSettings(*result.Held, *result.Sent));
          FUZZ_CHECK(editor.SettingsRead() && editor.Settings() == *result.Sent);
        } else if (result.Sent) {
          FUZZ_CHECK(result.Sent->Command == cmdWriteSettings);
          FUZZ_CHECK(!result.Held || editor.Settings() == *result.Held);
        }
        FUZZ_CHECK(!result.Sent || known);
        FUZZ_CHECK(!WordsFor(result).Message.empty() || result.Outcome == SessionOutcome::Confirmed);
      } else {
        const SessionResult result = session.Read();
        FUZZ_CHECK(result.Held.has_value() == (result.Outcome == SessionOutcome::Read));
        if (result.Held) {
          editor.ShowDeviceSettings(*result.Held);
        } else {
          FUZZ_CHECK(editor.Settings() == before);
        }
      }
    }
    // The close always ends within its bound, here two seconds of real
    // time; the worker is joined.
    FUZZ_CHECK(link.StopWorker({}, DeviceLink::CloseBound * FastClock::Speedup));
  }
  std::lock_guard lock(ScriptMutex);
  Script = nullptr;
  ScriptLeft = 0;
  return 0;
}
