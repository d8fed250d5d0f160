/*
 * Drives a HidController over simulated devices and checks which callbacks it makes, in what
 * order, and what its list holds afterwards. The fixture turns arrivals, removals and changes into
 * strings in one shared vector, so a whole scan compares as one sequence. Plugging or unplugging a
 * device reaches that vector when DeviceNotice scans, which is why several tests discard the first
 * scan's events before the part they examine. The last test exercises a HidControllerDevice alone,
 * with neither controller nor bus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/HidController.h"
#include "device/SimulatedBus.h"

namespace tessaline {
namespace {

// The devices differ in nothing but their path, so the tests tell them apart by path.
SimulatedIdentity OtherDevice(const std::string& path) {
  SimulatedIdentity id;
  id.Path = path;
  id.VendorId = 0x046D;
  id.ProductId = 0xC077;
  id.Product = "Mouse";
  return id;
}

// A bus of four devices, all plugged in; the controller's events as text.
class HidControllerTest : public ::testing::Test {
 protected:
  HidControllerTest() : a_(OtherDevice("a")), b_(OtherDevice("b")), c_(OtherDevice("c")), d_(OtherDevice("d")) {
    // The order of attachment becomes the order of the list: a to d get the indices 0 to 3 that
    // the tests pass to CheckOutByIndex.
    for (SimulatedGenerator* device : {&a_, &b_, &c_, &d_}) bus_.Attach(*device);
    controller_.OnArrival = [this](const HidDeviceRef& device) { events_.push_back("+" + device->Info().Path); };
    controller_.OnRemoval = [this](const HidDeviceRef& device) { events_.push_back("-" + device->Info().Path); };
    controller_.OnDeviceChange = [this] { events_.push_back("change"); };
  }

  // Leaves the vector empty, so the next expectation sees just what happened since this call.
  std::vector<std::string> TakeEvents() { return std::exchange(events_, {}); }

  std::vector<std::string> ListedPaths() const {
    std::vector<std::string> paths;
    for (const HidDeviceRef& device : controller_.Devices()) paths.push_back(device->Info().Path);
    return paths;
  }

  // The order of declaration matters: controller_ is built from bus_, and destruction in reverse
  // lets the controller go before the bus, and the bus before its devices.
  SimulatedGenerator a_, b_, c_, d_;
  SimulatedBus bus_;
  HidController controller_{bus_};
  std::vector<std::string> events_;
};

using Events = std::vector<std::string>;

TEST_F(HidControllerTest, FirstScanReportsEveryDeviceAndAlwaysAChange) {
  d_.Unplug();
  controller_.DeviceNotice();
  EXPECT_EQ(TakeEvents(), (Events{"+a", "+b", "+c", "change"}));
  controller_.DeviceNotice();  // nothing changed
  EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(HidControllerTest, FirstScanWithoutDevicesStillReportsAChange) {
  for (SimulatedGenerator* device : {&a_, &b_, &c_, &d_}) device->Unplug();
  controller_.DeviceNotice();
  EXPECT_EQ(TakeEvents(), Events{"change"});
}

TEST_F(HidControllerTest, RemovalsFromTheEndBackwardsThenArrivalsAppendedThenOneChange) {
  d_.Unplug();
  controller_.DeviceNotice();
  TakeEvents();

  a_.Unplug();
  c_.Unplug();
  d_.Plug();
  controller_.DeviceNotice();
  // The list was a, b, c: c at index 2 is reported before a at index 0, then d joins behind b.
  // Three differences still give a single change.
  EXPECT_EQ(TakeEvents(), (Events{"-c", "-a", "+d", "change"}));
  EXPECT_EQ(ListedPaths(), (std::vector<std::string>{"b", "d"}));

  a_.Plug();  // comes back at the end of the list
  controller_.DeviceNotice();
  EXPECT_EQ(TakeEvents(), (Events{"+a", "change"}));
  EXPECT_EQ(ListedPaths(), (std::vector<std::string>{"b", "d", "a"}));
}

TEST_F(HidControllerTest, CheckedOutDeviceStaysListedWhileGoneAndIsSkippedByEnumerate) {
  controller_.DeviceNotice();
  TakeEvents();
  HidDeviceRef b = controller_.CheckOutByIndex(1);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->OpenedDevice(), nullptr);

  b_.Unplug();
  controller_.DeviceNotice();
  EXPECT_EQ(TakeEvents(), (Events{"-b", "change"}));
  // The removal is reported, yet the entry stays while b is checked out, so c and d keep indices 2
  // and 3.
  EXPECT_EQ(ListedPaths(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_FALSE(b->IsPluggedIn());

  std::vector<std::pair<std::string, int>> offered;
  controller_.OnEnumerate = [&](const HidDeviceRef& device, int index) {
    offered.emplace_back(device->Info().Path, index);
    return true;
  };
  controller_.Enumerate();
  // The index is the position in the list, not a count of offers: c comes second but carries 2.
  EXPECT_EQ(offered, (std::vector<std::pair<std::string, int>>{{"a", 0}, {"c", 2}, {"d", 3}}));

  // Checking in resets the caller's reference, closes the handle and drops the entry of the device
  // that has gone.
  controller_.CheckIn(b);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(ListedPaths(), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(b_.OpenHandles(), 0);
}

TEST_F(HidControllerTest, EnumerateStopsWhenTheHandlerSaysSo) {
  controller_.DeviceNotice();
  std::vector<int> offered;
  controller_.OnEnumerate = [&](const HidDeviceRef&, int index) {
    offered.push_back(index);
    // True for index 0, false for 1: the device that ends the enumeration has itself been offered,
    // and 2 and 3 are not.
    return index < 1;
  };
  controller_.Enumerate();
  EXPECT_EQ(offered, (std::vector<int>{0, 1}));
}

TEST_F(HidControllerTest, CheckOutRules) {
  controller_.DeviceNotice();
  std::vector<std::string> errors;
  controller_.OnDeviceDataError = [&](const HidDeviceRef& device, const std::string& message) {
    errors.push_back(device->Info().Path + ": " + message);
  };

  EXPECT_EQ(controller_.CheckOutByIndex(-1), nullptr);
  // Four devices make 0 to 3 valid; 4 is the first index past the end.
  EXPECT_EQ(controller_.CheckOutByIndex(4), nullptr);

  HidDeviceRef first = controller_.CheckOutByIndex(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsCheckedOut());
  EXPECT_EQ(controller_.CheckOutByIndex(0), nullptr);  // already out
  // CheckIn nulls the reference it is given, so a second one is needed to inspect the device
  // afterwards.
  HidDeviceRef same = first;
  controller_.CheckIn(first);
  EXPECT_FALSE(same->IsCheckedOut());
  EXPECT_EQ(same->OpenedDevice(), nullptr);
  EXPECT_EQ(a_.OpenHandles(), 0);
  EXPECT_NE(controller_.CheckOutByIndex(0), nullptr);  // free again

  SimulatedMisbehaviour odd;
  odd.OutputReportLength = 129;
  // c is already listed by now, so the refusal comes at check-out: a null result, one error naming
  // path and length, and no handle left open.
  c_.SetMisbehaviour(odd);
  EXPECT_EQ(controller_.CheckOutByIndex(2), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("c: "), std::string::npos);
  EXPECT_NE(errors[0].find("129"), std::string::npos) << errors[0];
  EXPECT_EQ(c_.OpenHandles(), 0);
}

TEST_F(HidControllerTest, NoticeDuringHandlingIsScannedOnceTheCurrentOneEnds) {
  d_.Unplug();
  bool plugged = false;
  controller_.OnArrival = [&](const HidDeviceRef& device) {
    events_.push_back("+" + device->Info().Path);
    // Without this guard each later arrival, d's included, would give another notice.
    if (!plugged) {
      plugged = true;
      d_.Plug();
      controller_.DeviceNotice();  // a handler let the event loop run
      events_.push_back("(notice)");
    }
  };
  controller_.DeviceNotice();
  // No "+d" stands between "+a" and "(notice)", so the nested call returned without scanning. The
  // first scan finishes with its own change, then the second finds d, all within the outer
  // DeviceNotice.
  EXPECT_EQ(TakeEvents(), (Events{"+a", "(notice)", "+b", "+c", "change", "+d", "change"}));
}

TEST_F(HidControllerTest, NoticeDuringEnumerationWaitsForItsEnd) {
  controller_.DeviceNotice();
  TakeEvents();
  controller_.OnEnumerate = [&](const HidDeviceRef& device, int) {
    events_.push_back("enum " + device->Info().Path);
    if (device->Info().Path == "a") {
      b_.Unplug();
      controller_.DeviceNotice();
    }
    return true;
  };
  // The held notice is scanned before this returns; the test gives no further one.
  controller_.Enumerate();
  // b was still listed as plugged in when offered; the removal follows after.
  EXPECT_EQ(TakeEvents(), (Events{"enum a", "enum b", "enum c", "enum d", "-b", "change"}));
}

// The quiet period that proves a link in step runs from the last report
// heard: a report dropped while the link settles moves it later, and an
// earlier time never moves it back.
TEST(HidControllerDeviceTest, OutOfStepRunsFromTheLastReportHeard) {
  HidControllerDevice device(HidDeviceInfo{"a", GeneratorVendorId, GeneratorProductId, "S", "", "", ""});
  const auto unanswered = std::chrono::steady_clock::time_point(std::chrono::hours(1));
  device.NoteOutOfStep(unanswered);
  device.NoteOutOfStep(unanswered + std::chrono::milliseconds(1500));
  EXPECT_EQ(device.OutOfStepSince(), unanswered + std::chrono::milliseconds(1500));
  // 700 ms is later than the first time noted but earlier than the latest, so 1500 ms stands.
  device.NoteOutOfStep(unanswered + std::chrono::milliseconds(700));
  EXPECT_EQ(device.OutOfStepSince(), unanswered + std::chrono::milliseconds(1500));
  device.NoteInStep();
  EXPECT_EQ(device.OutOfStepSince(), std::nullopt);
}

}  // namespace
}  // namespace tessaline
