// The transfer worker against the simulated generator: how long one exchange
// and one whole send take, with a device that answers at once and with one
// that takes 1 ms per USB transfer, how often the idle worker wakes up, and
// how long the whole close takes while the worker is stuck in a write.
//
// Figures are medians over single exchanges (counter median_us); the
// overhead counter relates a send to the device time it cannot avoid (the
// generator's lock taken and let go included). The
// close reports its median and longest run against its bound (ms).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "device/DeviceLink.h"
#include "device/GeneratorDiscovery.h"
#include "device/GeneratorSession.h"
#include "device/HidController.h"
#include "device/SimulatedBus.h"
#include "device/SimulatedGenerator.h"

namespace tessaline {
namespace {

using Clock = std::chrono::steady_clock;

// The generator checked out and the worker running, as after discovery,
// its settings known to the model.
struct Rig {
  explicit Rig(std::chrono::microseconds latency) {
    SimulatedMisbehaviour timing;
    timing.TransferLatency = latency;
    generator.SetMisbehaviour(timing);
    controller.DeviceNotice();
    link.SetCurrentDevice(controller.CheckOutByIndex(0));
    link.StartWorker();
    editor.ShowDeviceSettings(Expect(session.Read(), SessionOutcome::Read).Held.value());
  }

  static SessionResult Expect(const SessionResult& result, SessionOutcome wanted) {
    if (result.Outcome != wanted) throw std::runtime_error(WordsFor(result).Message);
    return result;
  }

  SimulatedGenerator generator;
  HidController controller{generator};
  DeviceLink link;
  GeneratorSession session{link};
  SettingsEditor editor;
};

double Median(std::vector<double>& samples) {
  if (samples.empty()) return 0.0;
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

template <typename Exchange>
void MeasureExchange(benchmark::State& state, int transfers, Exchange exchange) {
  const std::chrono::microseconds latency(state.range(0));
  Rig rig(latency);
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = Clock::now();
    exchange(rig);
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  const double median = Median(samples);
  state.counters["median_us"] = median;
  if (latency.count() > 0) {
    const double deviceUs = static_cast<double>(transfers * latency.count());
    state.counters["device_us"] = deviceUs;
    state.counters["overhead_pct"] = (median - deviceUs) / deviceUs * 100.0;
  }
}

// One read exchange: a write and its answer (two transfers).
void BM_ReadExchange(benchmark::State& state) {
  MeasureExchange(state, 2, [](Rig& rig) { Rig::Expect(rig.session.Read(), SessionOutcome::Read); });
}

// One whole commit of a level step: the read again, the write and the echo
// read (six transfers), under the generator's lock as every commit is.
void BM_Send(benchmark::State& state) {
  bool up = true;
  MeasureExchange(state, 6, [&up](Rig& rig) {
    rig.editor.StepLevel(Band::Low, up = !up);
    Rig::Expect(rig.session.CommitModel(rig.editor), SessionOutcome::Confirmed);
  });
}

// Wake-ups per second of a worker with nothing to do.
void BM_IdleWorkerWakeups(benchmark::State& state) {
  Rig rig(std::chrono::microseconds(0));
  const std::uint64_t before = rig.link.WorkerWakeups();
  const auto start = Clock::now();
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::seconds(1));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  state.counters["wakeups_per_s"] = static_cast<double>(rig.link.WorkerWakeups() - before) / seconds;
}

// The window's close below Qt, with the generator found by discovery and
// its worker inside a write that the generator takes only after the close
// bound: the worker is asked to stop and waited for, the window's messages
// processed meanwhile, among them a device notice for a second generator
// plugged in, which discovery leaves alone once the close has begun.
// Argument 0: the window's turns find nothing to do; 1: each turn takes
// all the time it is given.
void BM_CloseWhileAWriteBlocks(benchmark::State& state) {
  const bool busyWindow = state.range(0) != 0;
  std::vector<double> samples;
  for (auto _ : state) {
    SimulatedGenerator generator;
    SimulatedIdentity secondId;
    secondId.Path = "sim:generator-2";
    secondId.SerialNumber = "SIM-0002";
    SimulatedGenerator second(secondId);
    second.Unplug();
    SimulatedBus bus;
    bus.Attach(generator);
    bus.Attach(second);
    HidController controller(bus);
    DeviceLink link;
    GeneratorSession session(link);
    GeneratorDiscovery discovery(controller, session);
    controller.OnDeviceChange = [&] { discovery.DeviceChange(); };
    controller.OnEnumerate = [&](const HidDeviceRef& device, int index) { return discovery.Enumerate(device, index); };
    link.StartWorker();
    controller.DeviceNotice();
    if (!discovery.DeviceConnected()) {
      state.SkipWithError("the generator was not found");
      return;
    }
    SimulatedMisbehaviour stall;
    stall.WriteBlocksFor = DeviceLink::CloseBound + std::chrono::milliseconds(300);
    generator.SetMisbehaviour(stall);
    if (session.Read().Outcome != SessionOutcome::TimedOut) {
      state.SkipWithError("the stalled write was answered");
      return;
    }
    second.Plug();

    const auto start = Clock::now();
    const bool stopped = link.StopWorker([&](std::chrono::milliseconds most) {
      controller.DeviceNotice();
      if (busyWindow) std::this_thread::sleep_for(most);
    });
    const std::chrono::duration<double, std::milli> took = Clock::now() - start;
    state.SetIterationTime(took.count() / 1000.0);
    samples.push_back(took.count());
    if (stopped || second.OpenHandles() != 0) {
      state.SkipWithError(stopped ? "the worker left a write it was inside"
                                  : "a device was checked out during the close");
      return;
    }
    // The worker, left on its own, ends with its write; it goes before the rig.
    HidDeviceRef current = link.CurrentDevice();
    link.SetCurrentDevice(nullptr);
    controller.CheckIn(current);
    while (generator.OpenHandles() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  state.counters["median_ms"] = Median(samples);
  state.counters["max_ms"] = samples.empty() ? 0.0 : *std::max_element(samples.begin(), samples.end());
  state.counters["bound_ms"] = static_cast<double>(DeviceLink::CloseBound.count());
}

BENCHMARK(BM_ReadExchange)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Send)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_IdleWorkerWakeups)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CloseWhileAWriteBlocks)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace tessaline

BENCHMARK_MAIN();
