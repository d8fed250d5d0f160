// The transfer worker against the simulated generator: how long one exchange
// and one whole send take, with a device that answers at once and with one
// that takes 1 ms per USB transfer, and how often the idle worker wakes up.
//
// Figures are medians over single exchanges (counter median_us); the
// overhead counter relates a send to the device time it cannot avoid.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "device/HidController.h"
#include "device/SimulatedGenerator.h"
#include "device/DeviceLink.h"

namespace tessaline {
namespace {

using Clock = std::chrono::steady_clock;

class CountingSink : public ExchangeSink {
 public:
  void ShowStatus(const std::string&) override {}
  void ShowErrorDialog(const std::string& text) override { throw std::runtime_error(text); }
  void ShowDeviceSettings(const ReportImage&) override {}
};

// The generator checked out and the worker running, as after discovery.
struct Rig {
  explicit Rig(std::chrono::microseconds latency) {
    SimulatedMisbehaviour timing;
    timing.TransferLatency = latency;
    generator.SetMisbehaviour(timing);
    controller.DeviceNotice();
    link.SetCurrentDevice(controller.CheckOutByIndex(0));
    link.StartWorker();
    link.RequestDeviceSettings();  // CurrentSettings now hold the device's
  }

  SimulatedGenerator generator;
  HidController controller{generator};
  CountingSink sink;
  DeviceLink link{sink};
};

double MedianMicroseconds(std::vector<double>& samples) {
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
    exchange(rig.link);
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  const double median = MedianMicroseconds(samples);
  state.counters["median_us"] = median;
  if (latency.count() > 0) {
    const double deviceUs = static_cast<double>(transfers * latency.count());
    state.counters["device_us"] = deviceUs;
    state.counters["overhead_pct"] = (median - deviceUs) / deviceUs * 100.0;
  }
}

// One read exchange: a write and its answer (two transfers).
void BM_ReadExchange(benchmark::State& state) {
  MeasureExchange(state, 2, [](DeviceLink& link) { link.RequestDeviceSettings(); });
}

// One whole send: the write and the echo read (four transfers).
void BM_Send(benchmark::State& state) {
  MeasureExchange(state, 4, [](DeviceLink& link) {
    link.CurrentSettings.LowLevel = static_cast<std::uint8_t>(link.CurrentSettings.LowLevel ^ 1);
    link.SendDeviceSettings();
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

BENCHMARK(BM_ReadExchange)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Send)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_IdleWorkerWakeups)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tessaline

BENCHMARK_MAIN();
