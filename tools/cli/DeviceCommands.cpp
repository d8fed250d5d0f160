#include "DeviceCommands.h"

namespace tessaline::cli {

// Placeholder until the device commands (list, read, write) are added here.
void RegisterDeviceCommands(CLI::App& /*app*/, TCliContext& /*context*/) {}

}  // namespace tessaline::cli
