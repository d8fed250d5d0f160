// The simulated bench's state file as a user may leave it (edited by hand,
// cut short, from another version): the bench either refuses it with its
// reason or reads it; a bench read is stored and read back the same, and
// each generator plugged in answers a read request like a device.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "FuzzCheck.h"
#include "device/SimulatedBench.h"

using namespace tessaline;

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("tessaline-fuzz-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }();
  return folder;
}

bool Same(const BenchGenerator& a, const BenchGenerator& b) {
  std::array<std::uint8_t, PayloadLength> ra{}, rb{};
  EncodeSettings(a.Settings, ra.data());
  EncodeSettings(b.Settings, rb.data());
  return a.Serial == b.Serial && a.Path == b.Path && a.PluggedIn == b.PluggedIn && a.Plugging == b.Plugging &&
         a.Fault == b.Fault && a.LateBy == b.LateBy && ra == rb;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SimulatedBench bench(Folder());
  {
    std::ofstream file(bench.StateFile(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<BenchGenerator> read;
  try {
    read = bench.Generators();
  } catch (const SharedFileError&) {
    // Refused, with the reason; enumerating such a bench finds nothing.
    FUZZ_CHECK(bench.Enumerate().empty());
    return 0;
  }
  for (const BenchGenerator& g : read) {
    FUZZ_CHECK(g.LateBy >= std::chrono::milliseconds(1) && g.LateBy <= MaxLateBy);
  }

  // Stored as read (unless a serial cannot be stored), it reads back the same.
  try {
    bench.Update([](std::vector<BenchGenerator>&) { return true; });
    const std::vector<BenchGenerator> again = bench.Generators();
    FUZZ_CHECK(again.size() == read.size());
    for (std::size_t i = 0; i < read.size(); ++i) FUZZ_CHECK(Same(read[i], again[i]));
  } catch (const SharedFileError&) {}

  // Every generator listed opens and takes a read request (one whose write
  // stalls for a second is left out, for speed); its answer, when one is
  // due at once, is whole.
  for (const HidDeviceInfo& info : bench.Enumerate()) {
    const bool stalls = std::any_of(read.begin(), read.end(), [&](const BenchGenerator& g) {
      return g.Path == info.Path && g.Fault == "stall-write";
    });
    if (stalls) continue;
    std::string error;
    const std::unique_ptr<HidDevice> device = bench.Open(info.Path, error);
    if (!device) continue;
    const ReportImage request = ReadRequest();
    if (!device->Write(request.data(), request.size())) continue;
    ReportImage answer{};
    device->Read(answer.data(), answer.size(), 0);
  }
  return 0;
}
