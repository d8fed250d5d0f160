// The hardware backend on a machine without the generator: nothing to find,
// and paths that are not present HID devices are never opened.

#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "device/HidBackend.h"
#include "device/HotplugMonitor.h"

namespace tessaline {
namespace {

TEST(HidapiBackendTest, RefusesPathsThatAreNoPresentHidDevice) {
  auto backend = CreateHidapiBackend();
  const auto present = backend->Enumerate();
  for (const HidDeviceInfo& info : present) EXPECT_FALSE(info.Path.empty());

  // A writable regular file must come through untouched: opening it as a
  // device would write settings reports into it.
  const std::string file = ::testing::TempDir() + "tessaline-not-a-device";
  { std::ofstream(file) << "keep"; }

  for (const std::string& path : {file, std::string("/dev/null"), std::string("/dev/hidraw999"),
                                 std::string("")}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_EQ(backend->Open(path, error), nullptr);
    EXPECT_NE(error.find("No HID device at " + path), std::string::npos) << error;
  }

  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
  std::remove(file.c_str());
}

TEST(HotplugMonitorTest, NeverBlocksTheEventLoop) {
  HotplugMonitor monitor;
  const int fd = monitor.FileDescriptor();
  if (fd < 0) {
    // No udev here: the caller falls back to a timer, and taking notices is harmless.
    EXPECT_FALSE(monitor.TakeNotices());
    return;
  }
  EXPECT_NE(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  // Nothing is plugged in meanwhile; draining must return at once, not wait.
  pollfd ready{fd, POLLIN, 0};
  if (::poll(&ready, 1, 0) == 0) {
    EXPECT_FALSE(monitor.TakeNotices());
  }
}

TEST(HotplugMonitorTest, EveryHidrawArrivalOrRemovalCallsForAScan) {
  struct Case {
    const char* Subsystem;
    const char* Action;
    bool Scan;
  };
  for (const Case& c : {Case{"hidraw", "add", true}, Case{"hidraw", "remove", true},
                        Case{"hidraw", "change", false}, Case{"hidraw", "bind", false},
                        Case{"hidraw", "", false}, Case{"usb", "add", false}, Case{"hid", "remove", false}}) {
    SCOPED_TRACE(std::string(c.Subsystem) + " " + c.Action);
    EXPECT_EQ(IsDeviceSetNotice(c.Subsystem, c.Action), c.Scan);
  }
}

}  // namespace
}  // namespace tessaline
