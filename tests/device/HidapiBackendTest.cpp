// The hardware backend on a machine without the generator: nothing to find,
// and paths that are not present HID devices are never opened.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <algorithm>
#include <array>
#include <cwchar>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "core/SettingsReport.h"
#include "core/uConst.h"
#include "device/HidBackend.h"
#include "device/HidPlatform.h"
#include "device/HidapiDevice.h"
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

  for (const std::string& path : {file, std::string("/dev/null"), std::string("/dev/hidraw999"), std::string("")}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_EQ(backend->Open(path, error), nullptr);
    EXPECT_NE(error.find("No HID device at " + path), std::string::npos) << error;
  }

  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
  std::remove(file.c_str());
}

// hidapi as the generator's device would meet it: what was written, and a
// 64-byte answer (the system drops the report ID of unnumbered reports).
struct FakeHidapi {
  static inline std::vector<std::uint8_t> Written;
  static inline std::vector<std::uint8_t> Answer;
  static inline int ReadResult = 0;        // bytes handed out, or -1
  static inline std::size_t ReadRoom = 0;  // room hidapi was told it may fill
  static inline bool Closed = false;

  static int Write(hid_device_*, const unsigned char* data, std::size_t length) {
    Written.assign(data, data + length);
    return static_cast<int>(length);
  }
  static int ReadTimeout(hid_device_*, unsigned char* data, std::size_t length, int) {
    ReadRoom = length;
    if (ReadResult < 0) return -1;
    std::copy_n(Answer.begin(), std::min<std::size_t>(length, static_cast<std::size_t>(ReadResult)), data);
    return ReadResult;
  }
  static const wchar_t* Error(hid_device_*) { return L"Broken pipe"; }
  static void Close(hid_device_*) { Closed = true; }
  static constexpr HidapiCalls Calls{Write, ReadTimeout, Error, Close};
};

TEST(HidapiDeviceTest, FramesReportsAsTheSystemWantsThem) {
  FakeHidapi::Closed = false;
  {
    const auto device = MakeHidapiDevice(nullptr, FakeHidapi::Calls);
    TDeviceSettings settings;
    settings.LowLevel = 23;
    const ReportImage request = WriteRequest(settings);
    ASSERT_TRUE(device->Write(request.data(), request.size()));
    // All 65 bytes, report ID 0 first.
    EXPECT_EQ(FakeHidapi::Written, std::vector<std::uint8_t>(request.begin(), request.end()));

    FakeHidapi::Answer.resize(PayloadLength);
    for (std::size_t i = 0; i < PayloadLength; ++i) FakeHidapi::Answer[i] = static_cast<std::uint8_t>(i + 1);
    FakeHidapi::ReadResult = static_cast<int>(PayloadLength);
    ReportImage answer;
    answer.fill(0xEE);
    ASSERT_EQ(device->Read(answer.data(), answer.size(), 20), HidReadResult::Ok);
    // The 64 answer bytes land at 1..64, behind a report ID 0: hidapi may
    // fill no more than the 64 bytes behind it, or it would write past the buffer.
    EXPECT_EQ(FakeHidapi::ReadRoom, PayloadLength);
    EXPECT_EQ(answer[0], 0);
    EXPECT_TRUE(std::equal(answer.begin() + 1, answer.end(), FakeHidapi::Answer.begin()));

    // Anything but a whole unnumbered report is refused, with a reason.
    struct Case {
      const char* Name;
      int ReadResult;
      HidReadResult Expected;
      std::string Error;
    };
    for (const Case& c :
         {Case{"Silent", 0, HidReadResult::Timeout, ""}, Case{"Failed", -1, HidReadResult::Error, "Broken pipe"},
          Case{"ShortReport", 10, HidReadResult::Error, "input report of 10 bytes, not 64"}}) {
      SCOPED_TRACE(c.Name);
      FakeHidapi::ReadResult = c.ReadResult;
      EXPECT_EQ(device->Read(answer.data(), answer.size(), 20), c.Expected);
      if (!c.Error.empty()) {
        EXPECT_EQ(device->ErrorText(), c.Error);
      }
    }
    ReportImage numbered = request;
    numbered[0] = 3;
    EXPECT_FALSE(device->Write(numbered.data(), numbered.size()));
    EXPECT_FALSE(device->Write(request.data(), 64));
    EXPECT_FALSE(FakeHidapi::Closed);
  }
  EXPECT_TRUE(FakeHidapi::Closed);
}

// The backend's open, with hidapi and the platform stood in for: a present
// device is taken only when the platform tells the generator's report
// layout, or tells none; any other is refused, its handle closed at once,
// with the reason for the operator.
TEST(HidapiBackendTest, OpenTakesOnlyTheGeneratorsReportLayout) {
  const std::string path = "/dev/hidraw3";
  struct Case {
    const char* Name;
    std::optional<ReportLayout> Layout;
    std::string Error;  // empty: taken
  };
  const std::string notGenerator = "; it is not a supported generator.";
  std::string longerInput =
      "The device's reports are not the generator's 65-byte settings report (input 129 bytes, output 65 bytes)";
  longerInput += notGenerator;
  std::string shorterOutput =
      "The device's reports are not the generator's 65-byte settings report (input 65 bytes, output 9 bytes)";
  shorterOutput += notGenerator;
  for (const Case& c :
       {Case{"Generator", ReportLayout{65, 65, false}, ""}, Case{"PlatformCannotTell", std::nullopt, ""},
        Case{"LongerInput", ReportLayout{129, 65, false}, longerInput},
        Case{"ShorterOutput", ReportLayout{65, 9, false}, shorterOutput},
        Case{"NumberedReports", ReportLayout{65, 65, true},
             "The device uses numbered reports; it is not a supported generator."}}) {
    SCOPED_TRACE(c.Name);
    int handle = 0;
    std::vector<std::string> asked;
    HidapiSystem system;
    system.Enumerate = [&] {
      return std::vector<HidDeviceInfo>{{"/dev/hidraw1", 0x046D, 0xC077, "", "", "", ""},
                                        {path, GeneratorVendorId, GeneratorProductId, "A1", "", "", ""}};
    };
    system.OpenPath = [&](const std::string& opened) {
      EXPECT_EQ(opened, path);
      return reinterpret_cast<hid_device_*>(&handle);
    };
    system.LayoutOf = [&](const std::string& of) {
      asked.push_back(of);
      return c.Layout;
    };
    system.Device = FakeHidapi::Calls;
    FakeHidapi::Closed = false;

    const auto backend = CreateHidapiBackend(system);
    std::string error;
    auto device = backend->Open(path, error);
    EXPECT_EQ(asked, std::vector<std::string>{path});
    EXPECT_EQ(error, c.Error);
    EXPECT_EQ(device != nullptr, c.Error.empty());
    // Refused: closed at once; taken: open until the device is let go.
    EXPECT_EQ(FakeHidapi::Closed, device == nullptr);
    device.reset();
    EXPECT_TRUE(FakeHidapi::Closed);
  }
}

#ifdef __linux__
// The udev rule and the seat exist on Linux only.
TEST(AccessDeniedTextTest, SaysWhichCaseInOneLine) {
  struct Case {
    const char* Name;
    std::string Rule;
    SeatState Seat;
    std::string Says;
  };
  const std::string rule = "/usr/lib/udev/rules.d/70-tessaline.rules";
  for (const Case& c : {Case{"NoRule", "", SeatState::Seated, "70-tessaline.rules is not installed"},
                        Case{"NoRuleNotSeated", "", SeatState::NotSeated, "is not installed"},
                        Case{"NotSeated", rule, SeatState::NotSeated, rule + " gives it only to the user seated"},
                        Case{"SeatedStillDenied", rule, SeatState::Seated, rule + " is installed; plug"},
                        Case{"SeatUnknown", rule, SeatState::Unknown, rule + " is installed; plug"}}) {
    SCOPED_TRACE(c.Name);
    const std::string text = UdevAccessDeniedText("/dev/hidraw4", c.Rule, c.Seat);
    EXPECT_NE(text.find(c.Says), std::string::npos) << text;
    EXPECT_NE(text.find("/dev/hidraw4"), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  }
}

TEST(AccessDeniedTextTest, TheSeatIsTheActiveUsersOfSeat0) {
  struct Case {
    std::string File;
    unsigned Uid;
    SeatState Seat;
  };
  for (const Case& c :
       {Case{"IS_SEAT0=1\nACTIVE=c2\nACTIVE_UID=1000\nUIDS=1000\n", 1000, SeatState::Seated},
        Case{"ACTIVE_UID=1000\n", 1001, SeatState::NotSeated}, Case{"ACTIVE_UID=10000\n", 1000, SeatState::NotSeated},
        Case{"IS_SEAT0=1\n", 1000, SeatState::Unknown}, Case{"", 0, SeatState::Unknown}}) {
    SCOPED_TRACE(c.File);
    std::istringstream file(c.File);
    EXPECT_EQ(SeatOf(file, c.Uid), c.Seat);
  }
}

// sysfs as the kernel lays it out, in a folder of the test's own.
TEST(SysfsTest, ReportLayoutAndKernelNameComeFromTheHidrawNodesDevice) {
  const auto sys = std::filesystem::temp_directory_path() / ("tessaline-sysfs-" + std::to_string(::getpid()));
  const auto device = sys / "devices/pci0000:00/usb1/1-1/1-1:1.0/0003:04D8:003F.000A";
  std::filesystem::create_directories(device);
  std::filesystem::create_directories(sys / "class/hidraw/hidraw3");
  std::filesystem::create_directory_symlink("../../../devices/pci0000:00/usb1/1-1/1-1:1.0/0003:04D8:003F.000A",
                                            sys / "class/hidraw/hidraw3/device");
  const std::vector<unsigned char> generator = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x19, 0x01, 0x29,
                                                0x40, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x40,
                                                0x81, 0x00, 0x19, 0x01, 0x29, 0x40, 0x91, 0x00, 0xC0};
  std::ofstream(device / "report_descriptor", std::ios::binary)
      .write(reinterpret_cast<const char*>(generator.data()), static_cast<std::streamsize>(generator.size()));

  const auto layout = SysfsReportLayout(sys, "/dev/hidraw3");
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->InputReportLength, 65);
  EXPECT_EQ(layout->OutputReportLength, 65);
  EXPECT_FALSE(layout->UsesReportIds);
  EXPECT_EQ(SysfsKernelName(sys, "/dev/hidraw3"), "0003:04D8:003F.000A");

  // No such node, or a path that is no hidraw node: nothing is read.
  for (const std::string path :
       {"/dev/hidraw4", "/dev/hidraw3/../hidraw3", "/dev/hidraw", "hidraw3", "/dev/hidraw3x", "/tmp/hidraw3"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(SysfsReportLayout(sys, path).has_value());
    EXPECT_EQ(SysfsKernelName(sys, path), "");
  }
  std::filesystem::remove_all(sys);
}
#endif

TEST(HotplugMonitorTest, NeverBlocksTheEventLoop) {
  HotplugMonitor monitor;
  const int fd = monitor.FileDescriptor();
  if (fd < 0) {
    // No udev here: the caller falls back to a timer, and taking notices is harmless.
    EXPECT_FALSE(monitor.TakeNotices());
    return;
  }
#ifdef _WIN32
  ADD_FAILURE() << "Windows takes device notices from window messages, never from a descriptor";
#else
  EXPECT_NE(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  // Nothing is plugged in meanwhile; draining must return at once, not wait.
  pollfd ready{fd, POLLIN, 0};
  if (::poll(&ready, 1, 0) == 0) {
    EXPECT_FALSE(monitor.TakeNotices());
  }
#endif
}

TEST(HotplugMonitorTest, EveryHidrawArrivalOrRemovalCallsForAScan) {
  struct Case {
    const char* Subsystem;
    const char* Action;
    bool Scan;
  };
  for (const Case& c : {Case{"hidraw", "add", true}, Case{"hidraw", "remove", true}, Case{"hidraw", "change", false},
                        Case{"hidraw", "bind", false}, Case{"hidraw", "", false}, Case{"usb", "add", false},
                        Case{"hid", "remove", false}}) {
    SCOPED_TRACE(std::string(c.Subsystem) + " " + c.Action);
    EXPECT_EQ(IsDeviceSetNotice(c.Subsystem, c.Action), c.Scan);
  }
}

}  // namespace
}  // namespace tessaline
