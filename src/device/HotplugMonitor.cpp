/*
 * Lets only hidraw "add" and "remove" notices count; "change" does not.
 */
#include "device/HotplugMonitor.h"

namespace tessaline {

bool IsDeviceSetNotice(std::string_view subsystem, std::string_view action) {
  return subsystem == "hidraw" && (action == "add" || action == "remove");
}

}  // namespace tessaline
