// Finding the generator and following plug-in and plug-out, with the
// window's handlers bound as the window binds them.

#include <gtest/gtest.h>

#include <stdexcept>

#include "DeviceTestSupport.h"
#include "device/GeneratorDiscovery.h"
#include "device/SimulatedBus.h"

namespace tessaline {
namespace {

using testing::AnsweredWait;
using testing::RecordingSink;

SimulatedIdentity SecondGenerator() {
  SimulatedIdentity id;
  id.Path = "sim:generator-2";
  id.SerialNumber = "SIM-0002";
  return id;
}

SimulatedIdentity Mouse() {
  SimulatedIdentity id;
  id.Path = "sim:mouse";
  id.VendorId = 0x046D;
  id.ProductId = 0xC077;
  return id;
}

class GeneratorDiscoveryTest : public ::testing::Test {
 protected:
  GeneratorDiscoveryTest() {
    // The system's order: first generator, mouse, second generator.
    for (SimulatedGenerator* device : {&first_, &mouse_, &second_}) bus_.Attach(*device);
    second_.Unplug();
    controller_.OnArrival = [this](const HidDeviceRef& d) { discovery_.Arrival(d); };
    controller_.OnRemoval = [this](const HidDeviceRef& d) { discovery_.Removal(d); };
    controller_.OnDeviceChange = [this] {
      ++changes_;
      discovery_.DeviceChange();
    };
    controller_.OnEnumerate = [this](const HidDeviceRef& d, int i) { return discovery_.Enumerate(d, i); };
    controller_.OnDeviceDataError = [this](const HidDeviceRef&, const std::string& m) { errors_.push_back(m); };
    discovery_.OnConnectionChanged = [this] { ++repaints_; };
    link_.StartWorker();
  }

  std::string CurrentPath() const {
    const HidDeviceRef current = link_.CurrentDevice();
    return current ? current->Info().Path : "";
  }

  SimulatedGenerator first_;
  SimulatedGenerator second_{SecondGenerator()};
  SimulatedGenerator mouse_{Mouse()};
  SimulatedBus bus_;
  HidController controller_{bus_};
  RecordingSink sink_;
  DeviceLink link_{sink_, AnsweredWait};
  GeneratorDiscovery discovery_{controller_, link_};
  int changes_ = 0;
  int repaints_ = 0;
  std::vector<std::string> errors_;
};

TEST_F(GeneratorDiscoveryTest, StartScenarios) {
  struct Case {
    const char* Name;
    bool First, Mouse, Second;
    bool Connected;
    std::string Current;
    std::size_t Reads;
    int Repaints;
  };
  const std::vector<Case> cases = {
      {"GeneratorPresent", true, true, false, true, "sim:generator-1", 1, 2},
      {"OnlyAnotherDevice", false, true, false, false, "", 0, 1},
      {"NoHidDeviceAtAll", false, false, false, false, "", 0, 0},
      // Both are read in turn; the later one in the list is kept.
      {"TwoGenerators", true, true, true, true, "sim:generator-2", 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SimulatedGenerator first, second{SecondGenerator()}, mouse{Mouse()};
    SimulatedBus bus;
    for (SimulatedGenerator* device : {&first, &mouse, &second}) bus.Attach(*device);
    if (!c.First) first.Unplug();
    if (!c.Mouse) mouse.Unplug();
    if (!c.Second) second.Unplug();
    HidController controller(bus);
    RecordingSink sink;
    DeviceLink link(sink, AnsweredWait);
    GeneratorDiscovery discovery(controller, link);
    int changes = 0, repaints = 0;
    controller.OnArrival = [&](const HidDeviceRef& d) { discovery.Arrival(d); };
    controller.OnDeviceChange = [&] {
      ++changes;
      discovery.DeviceChange();
    };
    controller.OnEnumerate = [&](const HidDeviceRef& d, int i) { return discovery.Enumerate(d, i); };
    discovery.OnConnectionChanged = [&] { ++repaints; };
    link.StartWorker();

    controller.DeviceNotice();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(repaints, c.Repaints);
    EXPECT_EQ(discovery.DeviceConnected(), c.Connected);
    const HidDeviceRef current = link.CurrentDevice();
    EXPECT_EQ(current ? current->Info().Path : "", c.Current);
    EXPECT_EQ(sink.Shown.size(), c.Reads);
    EXPECT_TRUE(sink.Dialogs.empty());
    // No handle stays open but the current generator's.
    EXPECT_EQ(first.OpenHandles() + second.OpenHandles() + mouse.OpenHandles(), current ? 1 : 0);
  }
}

TEST_F(GeneratorDiscoveryTest, GeneratorUnpluggedIsLetGo) {
  controller_.DeviceNotice();
  ASSERT_EQ(CurrentPath(), "sim:generator-1");
  const int repaints = repaints_;

  first_.Unplug();
  controller_.DeviceNotice();
  EXPECT_FALSE(discovery_.DeviceConnected());
  EXPECT_EQ(CurrentPath(), "");
  EXPECT_EQ(first_.OpenHandles(), 0);
  EXPECT_EQ(controller_.Devices().size(), 1u);  // only the mouse is left
  EXPECT_GT(repaints_, repaints);

  first_.Plug();
  controller_.DeviceNotice();
  EXPECT_TRUE(discovery_.DeviceConnected());
  EXPECT_EQ(CurrentPath(), "sim:generator-1");
  EXPECT_EQ(sink_.Shown.size(), 2u);
}

TEST_F(GeneratorDiscoveryTest, OtherDeviceComingOrGoingKeepsTheGeneratorInUse) {
  controller_.DeviceNotice();
  ASSERT_EQ(sink_.Shown.size(), 1u);

  mouse_.Unplug();
  controller_.DeviceNotice();
  EXPECT_TRUE(discovery_.DeviceConnected());
  EXPECT_EQ(CurrentPath(), "sim:generator-1");
  EXPECT_EQ(sink_.Shown.size(), 2u);  // checked in, out again and re-read

  mouse_.Plug();
  controller_.DeviceNotice();
  EXPECT_EQ(CurrentPath(), "sim:generator-1");
  EXPECT_EQ(sink_.Shown.size(), 3u);

  link_.CurrentSettings.LowLevel = 18;
  link_.SendDeviceSettings();
  EXPECT_EQ(sink_.Statuses.back(), TextEchoComplete);
  EXPECT_EQ(first_.Settings().LowLevel, 18);
  EXPECT_EQ(first_.OpenHandles(), 1);
}

TEST_F(GeneratorDiscoveryTest, WithTwoGeneratorsEitherLeavingKeepsTheOtherInUse) {
  struct Case {
    const char* Name;
    bool UnplugFirst;
    std::string Current;
  };
  for (const Case& c : {Case{"CurrentLeaves", false, "sim:generator-1"},
                        Case{"EarlierLeaves", true, "sim:generator-2"}}) {
    SCOPED_TRACE(c.Name);
    first_.Plug();
    second_.Plug();
    controller_.DeviceNotice();
    ASSERT_EQ(CurrentPath(), "sim:generator-2");

    (c.UnplugFirst ? first_ : second_).Unplug();
    controller_.DeviceNotice();
    EXPECT_TRUE(discovery_.DeviceConnected());
    EXPECT_EQ(CurrentPath(), c.Current);
    EXPECT_EQ(first_.OpenHandles() + second_.OpenHandles(), 1);
  }
}

TEST_F(GeneratorDiscoveryTest, NoticeWhileHandlingOneIsNotLost) {
  bool plugged = false;
  discovery_.ProcessMessages = [&] {
    if (std::exchange(plugged, true)) return;
    second_.Plug();
    controller_.DeviceNotice();  // delivered by the event loop mid-handling
  };
  controller_.DeviceNotice();
  EXPECT_EQ(changes_, 2);
  EXPECT_EQ(CurrentPath(), "sim:generator-2");
  EXPECT_EQ(first_.OpenHandles(), 0);
}

TEST_F(GeneratorDiscoveryTest, ErrorDuringTheScanIsSwallowedAndEndsTheEnumeration) {
  second_.Plug();
  sink_.OnShow = [](const TReportBuffer&) { throw std::runtime_error("display failed"); };
  EXPECT_NO_THROW(controller_.DeviceNotice());
  EXPECT_EQ(sink_.Shown.size(), 1u);  // the second generator was never read
  EXPECT_EQ(CurrentPath(), "sim:generator-1");
  EXPECT_EQ(second_.OpenHandles(), 0);

  // The controller is not left thinking it is still busy.
  sink_.OnShow = nullptr;
  mouse_.Unplug();
  controller_.DeviceNotice();
  EXPECT_EQ(CurrentPath(), "sim:generator-2");
}

TEST_F(GeneratorDiscoveryTest, NothingIsCheckedOutOnceTheWorkerHasStopped) {
  ASSERT_TRUE(link_.StopWorker({}));
  controller_.DeviceNotice();
  EXPECT_TRUE(discovery_.DeviceConnected());  // the lamp still follows arrivals
  EXPECT_EQ(CurrentPath(), "");
  EXPECT_EQ(first_.OpenHandles(), 0);
}

TEST_F(GeneratorDiscoveryTest, GeneratorThatCannotBeOpenedIsReported) {
  SimulatedMisbehaviour odd;
  odd.InputReportLength = 128;
  first_.SetMisbehaviour(odd);
  controller_.DeviceNotice();
  EXPECT_EQ(CurrentPath(), "");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("128"), std::string::npos) << errors_[0];
  EXPECT_TRUE(sink_.Shown.empty());
  EXPECT_TRUE(sink_.Dialogs.empty());
}

}  // namespace
}  // namespace tessaline
