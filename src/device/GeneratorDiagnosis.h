#pragma once
// Why no generator is found, in the operator's words: for the command-line
// tool's `devices --all` and the window's "Why is no generator found?".

#include <string>
#include <vector>

#include "device/HidBackend.h"

namespace tessaline {

// One HID device the system shows, and whether it opens.
struct SeenDevice {
  HidDeviceInfo Info;
  bool Opens = false;
  std::string Why;  // why it does not open
};

enum class GeneratorCase {
  NotSeen,       // no device with the generator's IDs
  NoPermission,  // seen, but this user may not open it
  CannotOpen,    // seen, but it does not open for another reason
  NotAnswering,  // seen and opens, but does not answer a read with settings
  Answers,       // a generator that answers
};

struct GeneratorDiagnosis {
  std::vector<SeenDevice> Devices;  // every HID device, in the system's order
  // Per device with the generator's IDs, its case and one line saying it;
  // a single NotSeen line without any.
  std::vector<GeneratorCase> Cases;
  std::vector<std::string> Lines;
};

// Looks at every HID device `backend` shows; each one with the generator's
// IDs that opens is asked for its settings, as discovery asks.
GeneratorDiagnosis DiagnoseGenerators(HidBackend& backend);

}  // namespace tessaline
