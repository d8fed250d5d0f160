#pragma once
// Tells when the set of HID devices has changed. One implementation per
// platform (HotplugMonitorLinux.cpp: a udev monitor on subsystem hidraw;
// HotplugMonitorOther.cpp: none). Where FileDescriptor() is -1 the caller
// re-enumerates on a timer instead.

#include <memory>
#include <string_view>

namespace tessaline {

class HotplugMonitor {
 public:
  HotplugMonitor();
  ~HotplugMonitor();
  int FileDescriptor() const;
  // Drains the pending notices; true when a hidraw device came or went.
  bool TakeNotices();

  HotplugMonitor(const HotplugMonitor&) = delete;
  HotplugMonitor& operator=(const HotplugMonitor&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The filter TakeNotices applies to each notice: any add or remove of a
// hidraw node calls for a fresh enumeration (a replugged generator may come
// back under the same node); everything else is ignored.
bool IsDeviceSetNotice(std::string_view subsystem, std::string_view action);

}  // namespace tessaline
