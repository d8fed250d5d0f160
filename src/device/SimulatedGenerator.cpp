/*
 * Plays a generator that answers HID output reports from a settings record held in memory. The
 * generator object and its open handles share one state behind a mutex, so a handle still works
 * after the object is gone. A write waits out the simulated latency, has TakeOutputReport change
 * the record and make the answer, and queues that answer with the time it becomes readable. A read
 * takes the front of the queue once that time has come. Each plug-in has its own number, by which
 * a handle knows whether its device is still there.
 */
#include "device/SimulatedGenerator.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "core/BandLists.h"
#include "core/ChannelPlans.h"
#include "core/Numbers.h"
#include "core/PilotMath.h"

namespace tessaline {
namespace {

using Clock = std::chrono::steady_clock;

// Payload offsets of the fields the program owns (TvStandard .. HighPilot2Hz).
constexpr std::size_t ProgramOwnedFirst = 3;
// One past the last such byte: 3 to 27 are taken from a write, 25 bytes in all, and the rest stay
// the device's own.
constexpr std::size_t ProgramOwnedEnd = 28;

// Sleeping alone overshoots by tens of microseconds, which would swamp the
// per-transfer latency that benchmarks simulate; the last stretch spins.
constexpr auto SpinStretch = std::chrono::microseconds(200);

void WaitUntilPrecisely(Clock::time_point until) {
  // A wait of 1000 microseconds sleeps about 800 and yields through the last 200; one of 200 or
  // less does not sleep, and a time already past returns at once.
  if (until - Clock::now() > SpinStretch) std::this_thread::sleep_until(until - SpinStretch);
  while (Clock::now() < until) std::this_thread::yield();
}

struct BandFactory {
  std::uint8_t Channel = 0;
  std::uint32_t Pilot1Hz = 0;
  std::uint32_t Pilot2Hz = 0;
  std::int32_t Tilt = 0;
};

// A band's list position and code-"1" pilots for one channel item.
BandFactory FactoryBand(const std::vector<std::string>& items, const std::string& item, const BandLimits& limits) {
  BandFactory band;
  const auto at = std::find(items.begin(), items.end(), item);
  // The list position is the channel number the record holds, so `item` must be spelt as the list
  // spells it.
  band.Channel = static_cast<std::uint8_t>(at - items.begin());
  const std::int64_t centreHz = ChannelTextToHz(item, limits).ValueOr(0);
  // The pilots of the plan's channels lie far inside a hertz field.
  const PilotPair pilots = PilotsHz(centreHz, 0);
  band.Pilot1Hz = static_cast<std::uint32_t>(pilots.Pilot1Hz);
  band.Pilot2Hz = static_cast<std::uint32_t>(pilots.Pilot2Hz);
  band.Tilt = TiltTerm(centreHz, limits.TopChannelMHz);
  return band;
}

}  // namespace

// Works on the encoded record, so bytes are merged by payload offset and then decoded back into
// `settings`. Takes no lock: Write calls it with the state's mutex held. `length` counts the
// leading report number and must be at least 1, as the payload starts at data + 1.
std::optional<ReportImage> TakeOutputReport(TDeviceSettings& settings, const SimulatedMisbehaviour& odd,
                                            const std::uint8_t* data, std::size_t length) {
  // The payload as sent; a short report leaves the rest zero.
  std::array<std::uint8_t, PayloadLength> written{};
  std::memcpy(written.data(), data + 1, std::min(length - 1, PayloadLength));
  const std::uint8_t command = written[0];

  ReportImage answer{};
  // Echoing returns before anything else, so it stores nothing and also wins over NeverAnswer and
  // AnswerCommand.
  if (odd.EchoRequest) {
    std::copy(written.begin(), written.end(), answer.begin() + 1);
    return answer;
  }
  std::array<std::uint8_t, PayloadLength> mine{};
  EncodeSettings(settings, mine.data());
  // Any other command, and a write under IgnoreWrites, leaves the record alone and is answered
  // with it as it stands.
  if (command == cmdWriteSettings && !odd.IgnoreWrites) {
    std::copy(written.begin() + ProgramOwnedFirst, written.begin() + ProgramOwnedEnd, mine.begin() + ProgramOwnedFirst);
    settings = DecodeSettings(mine.data());
    if (odd.LowPilot1DriftHz != 0) {
      settings.LowPilot1Hz =
          static_cast<std::uint32_t>(static_cast<std::int64_t>(settings.LowPilot1Hz) + odd.LowPilot1DriftHz);
      // Encoded again so that the answer shows the drifted pilot, as the stored record does, and
      // not the one that was sent.
      EncodeSettings(settings, mine.data());
    }
  }
  // Tested only after the write is stored: a silent device has still taken the new settings.
  if (odd.NeverAnswer) return std::nullopt;
  std::copy(mine.begin(), mine.end(), answer.begin() + 1);
  answer[1] = odd.AnswerCommand.value_or(command);
  return answer;
}

struct SimulatedGeneratorState {
  struct QueuedReport {
    Clock::time_point Ready;
    ReportImage Report;
  };

  explicit SimulatedGeneratorState(SimulatedIdentity id) : identity(std::move(id)) {}

  // Any thread: the test's or the program's main thread (settings, faults,
  // plugging) and the transfer workers of the open handles (writes, reads).
  const SimulatedIdentity identity;  // never changed after construction: read without the lock
  // Guards every member below; UnplugLocked expects it held.
  mutable std::mutex mutex;
  // Notified under mutex when input is queued, the faults change or the
  // device is unplugged; a handle's read waits on it.
  std::condition_variable inputChanged;
  TDeviceSettings settings = SimulatedGenerator::FactorySettings();  // under mutex
  SimulatedMisbehaviour misbehaviour;                                // under mutex
  bool pluggedIn = true;                                             // under mutex
  std::uint64_t plugGeneration = 1;  // under mutex; handles of an earlier plug-in are dead
  std::deque<QueuedReport> input;    // under mutex
  int writesTaken = 0;               // under mutex
  ReportImage lastWrite{};           // under mutex
  int openHandles = 0;               // under mutex

  // Dropping the queue keeps old answers from reaching a handle of the next plug-in; the notify
  // lets waiting reads find the device gone.
  void UnplugLocked() {
    pluggedIn = false;
    input.clear();
    inputChanged.notify_all();
  }
};

namespace {

class SimulatedDevice : public HidDevice {
 public:
  using State = SimulatedGeneratorState;

  SimulatedDevice(std::shared_ptr<State> state, std::uint64_t generation)
      : state_(std::move(state)), generation_(generation) {}

  ~SimulatedDevice() override {
    // The guard is released before state_ is, as members go after the body, so the mutex is still
    // there even when this handle is the last owner.
    std::lock_guard lock(state_->mutex);
    --state_->openHandles;
  }

  HidCapabilities Capabilities() override {
    std::lock_guard lock(state_->mutex);
    return {state_->misbehaviour.InputReportLength, state_->misbehaviour.OutputReportLength};
  }

  bool Write(const std::uint8_t* data, std::size_t length) override {
    std::chrono::microseconds latency;
    {
      std::lock_guard lock(state_->mutex);
      latency = state_->misbehaviour.TransferLatency + state_->misbehaviour.WriteBlocksFor;
    }
    // Waits without the lock, so the device can be unplugged or its faults changed meanwhile; that
    // is why both are looked at again below.
    WaitUntilPrecisely(Clock::now() + latency);

    std::lock_guard lock(state_->mutex);
    const SimulatedMisbehaviour& odd = state_->misbehaviour;
    if (!Alive()) return Fail("simulated device gone");
    if (odd.FailWrite || length < 2) return Fail("simulated write failure");
    ++state_->writesTaken;
    // Cleared first, so a short report leaves no bytes of the one before.
    state_->lastWrite.fill(0);
    std::memcpy(state_->lastWrite.data(), data, std::min(length, ReportLength));

    const auto answer = TakeOutputReport(state_->settings, odd, data, length);
    if (answer) {
      // With 1 ms latency, no blocking and a 500 ms delay, the answer is readable 501 ms from
      // here.
      state_->input.push_back({Clock::now() + latency + odd.AnswerDelay, *answer});
      state_->inputChanged.notify_all();
    }
    // The answer just queued goes with the device, while the settings it wrote stay.
    if (odd.VanishDuringTransfer) state_->UnplugLocked();
    return true;
  }

  // A negative timeout waits without limit; zero takes a report that is ready or returns at once.
  // Only the front of the queue is looked at, so reports come in the order they were queued. Every
  // wait goes back to the top of the loop, since the device, the faults or the queue may have
  // changed while the lock was free.
  HidReadResult Read(std::uint8_t* data, std::size_t length, int timeoutMs) override {
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    std::unique_lock lock(state_->mutex);
    for (;;) {
      if (!Alive() || state_->misbehaviour.FailRead) {
        Fail(Alive() ? "simulated read failure" : "simulated device gone");
        return HidReadResult::Error;
      }
      const auto now = Clock::now();
      auto& input = state_->input;
      if (!input.empty() && input.front().Ready <= now) {
        std::memcpy(data, input.front().Report.data(), std::min(length, ReportLength));
        input.pop_front();
        return HidReadResult::Ok;
      }
      if (timeoutMs >= 0 && now >= deadline) return HidReadResult::Timeout;
      if (!input.empty() && (timeoutMs < 0 || input.front().Ready <= deadline)) {
        const auto ready = input.front().Ready;
        if (ready - now > SpinStretch) {
          state_->inputChanged.wait_until(lock, ready - SpinStretch);
        } else {
          // Unlocked, so that other threads are not held up while this one spins.
          lock.unlock();
          WaitUntilPrecisely(ready);
          lock.lock();
        }
      } else if (timeoutMs < 0) {
        state_->inputChanged.wait(lock);
      } else {
        state_->inputChanged.wait_until(lock, deadline);
      }
    }
  }

  std::string ErrorText() override { return lastError_; }
  bool DeviceGone() override {
    std::lock_guard lock(state_->mutex);
    return !Alive();
  }

 private:
  // After a replug pluggedIn is true again, but the number has moved from 1 to 2, so a handle of
  // plug-in 1 stays dead.
  bool Alive() const { return state_->pluggedIn && state_->plugGeneration == generation_; }
  bool Fail(const char* why) {
    lastError_ = why;
    return false;
  }

  std::shared_ptr<State> state_;
  std::uint64_t generation_;
  std::string lastError_;  // touched only by the thread that uses the handle
};

}  // namespace

SimulatedGenerator::SimulatedGenerator() : SimulatedGenerator(SimulatedIdentity{}) {}

SimulatedGenerator::SimulatedGenerator(SimulatedIdentity identity)
    : state_(std::make_shared<SimulatedGeneratorState>(std::move(identity))) {}

TDeviceSettings SimulatedGenerator::FactorySettings(std::uint8_t hardware) {
  BandLimits limits;
  const BandLists lists = BuildBandLists(FrequencyCharts().Ntsc, limits);
  const BandFactory low = FactoryBand(lists.Low, "14/123MHz", limits);
  const BandFactory high = FactoryBand(lists.High, "37/303MHz", limits);

  TDeviceSettings settings;
  settings.Opaque1 = 0x5A;
  settings.Hardware = hardware;
  settings.TvStandard = 0;
  settings.LowOn = 1;
  settings.LowChannel = low.Channel;
  settings.LowCode = 0;
  // Hardware 1 stores 20 dBmV as 20; otherwise the level code depends on the band's tilt.
  const auto level = [hardware](const BandFactory& band) {
    return static_cast<std::uint8_t>(hardware == 1 ? 20 : DbmvToLevelCode(20.0, band.Tilt));
  };
  settings.LowLevel = level(low);
  settings.LowPilot1Hz = low.Pilot1Hz;
  settings.LowPilot2Hz = low.Pilot2Hz;
  settings.HighOn = 1;
  settings.HighChannel = high.Channel;
  settings.HighCode = 0;
  settings.HighLevel = level(high);
  settings.HighPilot1Hz = high.Pilot1Hz;
  settings.HighPilot2Hz = high.Pilot2Hz;
  for (std::size_t i = 0; i < settings.OpaqueTail.size(); ++i) {
    settings.OpaqueTail[i] = static_cast<std::uint8_t>(0xA0 + i);
  }
  return settings;
}

std::vector<HidDeviceInfo> SimulatedGenerator::Enumerate() {
  std::uint64_t generation;
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->pluggedIn) return {};
    generation = state_->plugGeneration;
  }
  // Like a kernel's device name: new at every plug-in, the path stays.
  const SimulatedIdentity& id = state_->identity;
  // The name is "sim.1" at first and "sim.2" after one replug.
  return {HidDeviceInfo{id.Path, id.VendorId, id.ProductId, id.SerialNumber, id.Manufacturer, id.Product,
                        id.HasKernelName ? "sim." + std::to_string(generation) : ""}};
}

std::unique_ptr<HidDevice> SimulatedGenerator::Open(const std::string& path, std::string& error) {
  std::lock_guard lock(state_->mutex);
  if (path != state_->identity.Path || !state_->pluggedIn) {
    error = "No HID device at " + path + ".";
    return nullptr;
  }
  const HidCapabilities caps{state_->misbehaviour.InputReportLength, state_->misbehaviour.OutputReportLength};
  if (const Expected<void> fits = CheckReportLengths(caps); !fits) {
    error = fits.Reason();
    return nullptr;
  }
  ++state_->openHandles;
  return std::make_unique<SimulatedDevice>(state_, state_->plugGeneration);
}

TDeviceSettings SimulatedGenerator::Settings() const {
  std::lock_guard lock(state_->mutex);
  return state_->settings;
}

void SimulatedGenerator::SetSettings(const TDeviceSettings& settings) {
  std::lock_guard lock(state_->mutex);
  state_->settings = settings;
}

void SimulatedGenerator::Plug() {
  std::lock_guard lock(state_->mutex);
  if (state_->pluggedIn) return;
  state_->pluggedIn = true;
  // Record, faults and write count carry over; only the number changes.
  ++state_->plugGeneration;
}

void SimulatedGenerator::Unplug() {
  std::lock_guard lock(state_->mutex);
  state_->UnplugLocked();
}

bool SimulatedGenerator::IsPluggedIn() const {
  std::lock_guard lock(state_->mutex);
  return state_->pluggedIn;
}

const SimulatedIdentity& SimulatedGenerator::Identity() const { return state_->identity; }

void SimulatedGenerator::SetMisbehaviour(const SimulatedMisbehaviour& misbehaviour) {
  std::lock_guard lock(state_->mutex);
  state_->misbehaviour = misbehaviour;
  // Wakes a waiting read, so that FailRead takes hold at once.
  state_->inputChanged.notify_all();
}

void SimulatedGenerator::InjectInputReport(const ReportImage& report) {
  std::lock_guard lock(state_->mutex);
  state_->input.push_back({Clock::now(), report});
  state_->inputChanged.notify_all();
}

int SimulatedGenerator::WritesTaken() const {
  std::lock_guard lock(state_->mutex);
  return state_->writesTaken;
}

ReportImage SimulatedGenerator::LastWrite() const {
  std::lock_guard lock(state_->mutex);
  return state_->lastWrite;
}

int SimulatedGenerator::OpenHandles() const {
  std::lock_guard lock(state_->mutex);
  return state_->openHandles;
}

}  // namespace tessaline
