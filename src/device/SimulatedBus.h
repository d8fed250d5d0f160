#pragma once
// Several simulated devices behind one backend, for tests of discovery with
// more than one device present.

#include <string>
#include <vector>

#include "device/HidBackend.h"
#include "device/SimulatedGenerator.h"

namespace tessaline {

// Several simulated devices on one bus, in the order they were attached
// (the system's order). The devices must outlive the bus.
class SimulatedBus : public HidBackend {
 public:
  void Attach(SimulatedGenerator& device);

  std::vector<HidDeviceInfo> Enumerate() override;
  std::unique_ptr<HidDevice> Open(const std::string& path, std::string& error) override;

 private:
  std::vector<SimulatedGenerator*> devices_;
};

}  // namespace tessaline
