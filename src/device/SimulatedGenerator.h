#pragma once
// A faithful model of the pilot-carrier generator behind the HID backend
// seam, for tests, benchmarks, the CLI and the demonstration mode.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/HidBackend.h"
#include "core/SettingsReport.h"

namespace tessaline {

// Ways the device can be told to misbehave; all off by default.
struct SimulatedMisbehaviour {
  bool FailWrite = false;     // every write fails
  bool FailRead = false;      // every read fails
  bool NeverAnswer = false;   // writes are taken, no answer ever comes
  bool IgnoreWrites = false;  // settings writes are answered but not stored
  // Answers come this long after their write (late when longer than a wait).
  std::chrono::milliseconds AnswerDelay{0};
  std::optional<std::uint8_t> AnswerCommand;  // answers carry this command byte
  std::uint16_t InputReportLength = 65;
  std::uint16_t OutputReportLength = 65;
  bool VanishDuringTransfer = false;  // unplugs itself right after taking a write
  // Time each USB transfer takes: a write, and the answer after it.
  std::chrono::microseconds TransferLatency{0};
  // A write blocks this long before the device takes it (the kernel lets a
  // hidraw write block for seconds when the device does not take it).
  std::chrono::milliseconds WriteBlocksFor{0};
  // A settings write is stored with Low band Pilot1 this many hertz off.
  std::int32_t LowPilot1DriftHz = 0;
  // Each report is answered with the report itself, and nothing is stored
  // (as some demonstration firmware does).
  bool EchoRequest = false;
};

// What the device does with one output report: `settings` afterwards, and
// the input report it answers with (none when it never answers). Shared by
// the in-process generator and the per-user bench.
std::optional<ReportImage> TakeOutputReport(TDeviceSettings& settings, const SimulatedMisbehaviour& misbehaviour,
                                            const std::uint8_t* data, std::size_t length);

// What the device tells the system about itself.
struct SimulatedIdentity {
  std::string Path = "sim:generator-1";
  std::uint16_t VendorId = GeneratorVendorId;
  std::uint16_t ProductId = GeneratorProductId;
  std::string SerialNumber = "SIM-0001";
  std::string Manufacturer = "Kestravon LLC (simulated)";
  std::string Product = "Pilot-carrier generator (simulated)";
  // Reports a kernel name that is new at every plug-in, as Linux does;
  // false is like platforms where a replugged device looks the same.
  bool HasKernelName = true;
};

struct SimulatedGeneratorState;

class SimulatedGenerator : public HidBackend {
 public:
  SimulatedGenerator();  // factory settings, plugged in
  // Another generator, or with other IDs any other HID device.
  explicit SimulatedGenerator(SimulatedIdentity identity);

  std::vector<HidDeviceInfo> Enumerate() override;
  std::unique_ptr<HidDevice> Open(const std::string& path, std::string& error) override;

  TDeviceSettings Settings() const;                   // thread-safe
  void SetSettings(const TDeviceSettings& settings);  // thread-safe
  // Hardware 1 holds whole dBmV levels, hardware 0 level codes.
  static TDeviceSettings FactorySettings(std::uint8_t hardware = 1);

  // Unplugging breaks every open handle for good, as with real hardware.
  void Plug();
  void Unplug();
  bool IsPluggedIn() const;

  const SimulatedIdentity& Identity() const;
  void SetMisbehaviour(const SimulatedMisbehaviour& misbehaviour);  // thread-safe
  // Queues an input report the program did not ask for (a stale answer).
  void InjectInputReport(const ReportImage& report);
  int WritesTaken() const;        // output reports the device has accepted
  ReportImage LastWrite() const;  // the last accepted output report
  int OpenHandles() const;        // handles opened and not yet closed

 private:
  // Shared with the open handles, which may outlive the generator object.
  std::shared_ptr<SimulatedGeneratorState> state_;
};

}  // namespace tessaline
