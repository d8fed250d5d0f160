#pragma once
// A faithful model of the pilot-carrier generator behind the HID backend
// seam, for tests, benchmarks, the CLI and the demonstration mode.

#include <memory>
#include <string>

#include "HidBackend.h"
#include "../core/SettingsReport.h"

namespace tessaline {

class SimulatedGenerator : public HidBackend {
 public:
  SimulatedGenerator();  // factory settings, plugged in

  std::vector<HidDeviceInfo> Enumerate() override;
  std::unique_ptr<HidDevice> Open(const std::string& path, std::string& error) override;

  TDeviceSettings Settings() const;                  // thread-safe
  void SetSettings(const TDeviceSettings& settings); // thread-safe
  static TDeviceSettings FactorySettings();

  void Plug();
  void Unplug();
  bool IsPluggedIn() const;
  // ... misbehaviours and further devices for tests are the device layer's.
};

}  // namespace tessaline
