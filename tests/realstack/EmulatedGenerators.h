#pragma once
// Generators on the machine's real HID stack, emulated with umockdev: each is
// a USB device with a HID child and a hidraw node (/dev/hidrawN) whose
// ioctls, writes and reads are answered by the simulated generator's own
// device model. The process that makes them, and every program it starts,
// runs under umockdev's preload library (ctest starts it so), which shows
// them through sysfs, udev and the node: hidapi, the udev monitor and the
// permission checks all run as on a technician's laptop.
//
// The answers come from umockdev's worker thread; everything here may be
// called from any thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SettingsReport.h"
#include "device/SimulatedGenerator.h"

namespace tessaline::testing {

// What the report descriptor of a node says.
enum class EmulatedDescriptor {
  Generator,  // one unnumbered 64-byte report each way, as the generator's
  EightByte,  // unnumbered 8-byte reports
  Numbered,   // the generator's reports, but with report ID 1
};

// Faults only a kernel interface shows; errno values are what the node's
// calls fail with (0: they do not fail).
struct KernelFaults {
  int WriteErrno = 0;  // e.g. EPIPE (the device stalled), ENODEV
  int ReadErrno = 0;   // e.g. EIO
  // Bytes of each input report as the device sends it (the kernel hands a
  // reader at most what it asked for); nullopt: the whole 64-byte payload.
  std::optional<std::size_t> InputLength;
  // The node goes away (as when the cable is pulled) once this many writes
  // were taken; nullopt: never.
  std::optional<int> VanishAfterWrites;
  // The device answers this many reports, then takes reports and never
  // answers (as one that hangs); nullopt: it always answers.
  std::optional<int> SilentAfterWrites;
};

class EmulatedGenerators {
 public:
  // Why the real stack cannot be emulated in this process, or empty when it can.
  static std::string Unavailable();

  EmulatedGenerators();
  ~EmulatedGenerators();
  EmulatedGenerators(const EmulatedGenerators&) = delete;
  EmulatedGenerators& operator=(const EmulatedGenerators&) = delete;

  // Plugs a generator holding `settings` in and returns its node's number.
  // `node`: the hidraw number to take (a replug onto the node a generator
  // left); otherwise the lowest free one, as the kernel does.
  int Plug(const std::string& serial, const TDeviceSettings& settings = SimulatedGenerator::FactorySettings(),
           EmulatedDescriptor descriptor = EmulatedDescriptor::Generator, std::optional<int> node = std::nullopt);
  // Takes the generator away: udev is told, the node file goes, and every
  // handle still open on it fails from now on as the kernel's do.
  void Unplug(int node);
  static std::string Path(int node);  // "/dev/hidrawN"

  TDeviceSettings Settings(int node) const;
  void SetSettings(int node, const TDeviceSettings& settings);
  // Faults last until the generator is unplugged; set for a node before it
  // is plugged, they are there from its first report on.
  void SetMisbehaviour(int node, const SimulatedMisbehaviour& misbehaviour);
  void SetKernelFaults(int node, const KernelFaults& faults);
  int WritesTaken(int node) const;
  // Handles ever opened on the node (across plug-ins).
  int Opens(int node) const;

  struct Bed;

 private:
  std::unique_ptr<Bed> bed_;
};

// The report descriptor bytes of each kind.
std::vector<std::uint8_t> DescriptorBytes(EmulatedDescriptor descriptor);

}  // namespace tessaline::testing
