#pragma once
// The per-user simulated bench: simulated generators kept in a file in the
// user's own folder and shared by every process of the user, so that what
// one program writes is what the next one reads. It serves `--simulate` in
// the window and the command-line tool, and `tessaline-cli simulator` sets
// it up: plugging and unplugging, raw records, faults.
//
// Every exchange takes the bench's lock, reads the file, applies the report
// and writes the file anew in one step, so processes never interleave and
// a crash leaves the last whole state.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/SettingsReport.h"
#include "device/SharedFiles.h"
#include "device/HidBackend.h"
#include "device/SimulatedGenerator.h"

namespace tessaline {

// The bench cannot be used (its files fail), or a request to it was refused
// (Refusal(): an unknown serial, fault or hardware, or one that could mean
// several generators).
class SimulatedBenchError : public SharedFileError {
 public:
  explicit SimulatedBenchError(const std::string& message, bool refusal = false)
      : SharedFileError(message), refusal_(refusal) {}
  bool Refusal() const { return refusal_; }

 private:
  bool refusal_;
};

struct BenchGenerator {
  std::string Serial;
  std::string Path;
  bool PluggedIn = true;
  std::uint64_t Plugging = 1;  // counts plug-ins; handles of earlier ones are dead
  std::string Fault = "none";
  std::chrono::milliseconds LateBy{500};  // how late the "late" fault answers
  TDeviceSettings Settings;               // the record as the device holds it
  std::uint64_t SettingsWrites = 0;       // settings writes taken (command 0x20), for a trainer to see
};

// The faults a bench generator can be given, as one text: "none, silent, ...".
std::string BenchFaultList();
// How the named fault makes the generator misbehave, "late" answering
// `lateBy` after each write; nullopt for no such name.
std::optional<SimulatedMisbehaviour> BenchFault(const std::string& name,
                                                std::chrono::milliseconds lateBy = std::chrono::milliseconds(500));
// The longest lateness `SetFault` takes for "late".
inline constexpr std::chrono::milliseconds MaxLateBy{10000};

class SimulatedBench : public HidBackend {
 public:
  // The user's own bench (UserBenchFolder), looked up at first use.
  SimulatedBench();
  explicit SimulatedBench(std::filesystem::path folder);

  // A bench that cannot be read enumerates nothing and logs why.
  std::vector<HidDeviceInfo> Enumerate() override;
  std::unique_ptr<HidDevice> Open(const std::string& path, std::string& error) override;

  // Setting the bench up. Each returns one line for the operator saying
  // what was done. `serial` empty: the only generator the request can mean
  // (of several, the one plugged in, when only one is), refused when there
  // are several. Refusals raise SimulatedBenchError, failing
  // files SharedFileError.
  std::vector<BenchGenerator> Generators();
  std::string Reset();  // back to the first-use bench
  // Replugs the only unplugged generator (with `serial`: the one unplugged
  // with that serial, keeping its record), or else plugs in a new one with
  // factory settings for `hardware` (default 1): with `serial`, even one a
  // plugged-in generator has (as two cheap devices look), else with the
  // first serial and path no generator has.
  std::string Plug(const std::string& serial, std::optional<std::uint8_t> hardware);
  std::string Unplug(const std::string& serial);
  std::string Load(const std::string& serial, const TDeviceSettings& settings);
  // `lateBy`: for "late" only, how late it answers (1 ms to MaxLateBy; 500 ms
  // when not given).
  std::string SetFault(const std::string& serial, const std::string& fault,
                       std::optional<std::chrono::milliseconds> lateBy = std::nullopt);

  // The bench's state file (for messages and tests).
  std::filesystem::path StateFile();

  // Runs `change` on the state under the lock and stores the state when it
  // returns true.
  using Change = std::function<bool(std::vector<BenchGenerator>&)>;
  void Update(const Change& change);

 private:
  const std::filesystem::path& Folder();

  std::optional<std::filesystem::path> folder_;
};

}  // namespace tessaline
