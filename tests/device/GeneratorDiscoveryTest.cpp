// Finding the generator and following plug-in and plug-out, with the
// window's handlers bound as the window binds them.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <utility>

#include "DeviceTestSupport.h"
#include "device/GeneratorDiscovery.h"
#include "device/SimulatedBus.h"

namespace tessaline {
namespace {

using testing::AnsweredWait;
using testing::Eventually;
using testing::LogCapture;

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

// The generator in use takes a change: sent, echoed and stored.
void ExpectTakesALowLevel(GeneratorSession& session, const SimulatedGenerator& generator, int level) {
  SettingsEditor editor;
  editor.ShowDeviceSettings(generator.Settings());
  editor.Type({Band::Low, 0}, std::to_string(level));
  editor.Accept({Band::Low, 0});
  const SessionResult result = testing::CommitChange(session, editor);
  EXPECT_EQ(result.Outcome, SessionOutcome::Confirmed) << WordsFor(result).Message;
  EXPECT_EQ(generator.Settings().LowLevel, level);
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
    controller_.OnDeviceDataError = [this](const HidDeviceRef& d, const std::string& m) {
      discovery_.DeviceDataError(d, m);
    };
    discovery_.OnConnectionChanged = [this] { ++repaints_; };
    discovery_.OnNotice = [this](const std::string& m) { notices_.push_back(m); };
    discovery_.OnTakeOver = [this](const std::string& m) { takeOvers_.push_back(m); };
    discovery_.OnSettingsRead = [this](const TDeviceSettings& settings) {
      shown_.push_back(settings);
      if (onShow_) onShow_();
    };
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
  DeviceLink link_{AnsweredWait};
  GeneratorSession session_{link_};
  GeneratorDiscovery discovery_{controller_, session_};
  std::vector<TDeviceSettings> shown_;  // each generator's settings as it answered
  std::function<void()> onShow_;
  int changes_ = 0;
  int repaints_ = 0;
  std::vector<std::string> notices_;
  std::vector<std::string> takeOvers_;
};

// A generator chosen while the pass processes messages (the production line
// takes each new one itself) stands: the pass does not try to check it out
// a second time and tell that it cannot be opened.
TEST_F(GeneratorDiscoveryTest, AChoiceMadeDuringAPassStands) {
  controller_.DeviceNotice();
  ASSERT_EQ(CurrentPath(), "sim:generator-1");
  bool chosen = false;
  discovery_.ProcessMessages = [this, &chosen] {
    if (chosen) return;
    chosen = true;
    EXPECT_TRUE(discovery_.SwitchTo("sim:generator-2"));
  };
  second_.Plug();
  controller_.DeviceNotice();
  discovery_.ProcessMessages = {};
  EXPECT_TRUE(chosen);
  EXPECT_EQ(CurrentPath(), "sim:generator-2");
  EXPECT_TRUE(notices_.empty()) << notices_.front();
}

// Long enough for an answering device under a sanitizer, short enough that
// a silent one does not hold the suite up.
constexpr std::chrono::milliseconds ProbeWait{500};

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
      // Repainted at each arrival and when the generator has answered.
      {"GeneratorPresent", true, true, false, true, "sim:generator-1", 1, 3},
      {"OnlyAnotherDevice", false, true, false, false, "", 0, 1},
      {"NoHidDeviceAtAll", false, false, false, false, "", 0, 0},
      // The later one in the list is taken, and the earlier one is not even asked.
      {"TwoGenerators", true, true, true, true, "sim:generator-2", 1, 4},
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
    DeviceLink link(AnsweredWait);
    GeneratorSession session(link);
    GeneratorDiscovery discovery(controller, session);
    std::size_t reads = 0;
    discovery.OnSettingsRead = [&](const TDeviceSettings&) { ++reads; };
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
    EXPECT_EQ(reads, c.Reads);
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
  EXPECT_EQ(shown_.size(), 2u);
}

TEST_F(GeneratorDiscoveryTest, OtherDeviceComingOrGoingKeepsTheGeneratorInUse) {
  controller_.DeviceNotice();
  ASSERT_EQ(shown_.size(), 1u);

  mouse_.Unplug();
  controller_.DeviceNotice();
  EXPECT_TRUE(discovery_.DeviceConnected());
  EXPECT_EQ(CurrentPath(), "sim:generator-1");
  EXPECT_EQ(shown_.size(), 2u);  // checked in, out again and re-read

  mouse_.Plug();
  controller_.DeviceNotice();
  EXPECT_EQ(CurrentPath(), "sim:generator-1");
  EXPECT_EQ(shown_.size(), 3u);

  ExpectTakesALowLevel(session_, first_, 18);
  EXPECT_EQ(first_.OpenHandles(), 1);
}

TEST_F(GeneratorDiscoveryTest, WithTwoGeneratorsEitherLeavingKeepsTheOtherInUse) {
  struct Case {
    const char* Name;
    bool UnplugFirst;
    std::string Current;
  };
  for (const Case& c :
       {Case{"CurrentLeaves", false, "sim:generator-1"}, Case{"EarlierLeaves", true, "sim:generator-2"}}) {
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

TEST_F(GeneratorDiscoveryTest, LaterGeneratorTakingOverIsTold) {
  LogCapture log;
  controller_.DeviceNotice();
  ASSERT_EQ(CurrentPath(), "sim:generator-1");
  second_.Plug();
  controller_.DeviceNotice();
  EXPECT_EQ(CurrentPath(), "sim:generator-2");
  const std::string told = "Generator SIM-0002 at sim:generator-2 is now in use instead of SIM-0001.";
  EXPECT_EQ(takeOvers_, std::vector<std::string>{told});
  EXPECT_TRUE(notices_.empty());
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{told});
  // A scan that keeps it tells nothing more.
  mouse_.Unplug();
  controller_.DeviceNotice();
  EXPECT_EQ(CurrentPath(), "sim:generator-2");
  EXPECT_EQ(takeOvers_.size(), 1u);
  // The operator's own choice is not told back.
  ASSERT_TRUE(discovery_.SwitchTo("SIM-0001"));
  EXPECT_EQ(takeOvers_.size(), 1u);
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

TEST_F(GeneratorDiscoveryTest, ErrorWithOneDeviceIsLoggedAndTheScanGoesOn) {
  LogCapture log;  // warnings only: they are written whatever the verbosity
  SetDeviceLogWriter({});
  second_.Plug();
  // The later generator is tried first; handling it fails before its check-out.
  bool thrown = false;
  discovery_.ProcessMessages = [&] {
    if (!std::exchange(thrown, true)) throw std::runtime_error("event loop failed");
  };
  EXPECT_NO_THROW(controller_.DeviceNotice());
  EXPECT_EQ(shown_.size(), 1u);  // the first generator was read all the same
  EXPECT_EQ(CurrentPath(), "sim:generator-1");
  EXPECT_EQ(second_.OpenHandles(), 0);
  EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"handling sim:generator-2 failed: event loop failed"}));

  // The controller is not left thinking it is still busy: the next scan
  // takes the later generator.
  mouse_.Unplug();
  controller_.DeviceNotice();
  EXPECT_EQ(CurrentPath(), "sim:generator-2");
}

TEST_F(GeneratorDiscoveryTest, ScanStopsAtTheCloseRequest) {
  second_.Plug();
  // The window is closed while the scan lets it handle its messages.
  discovery_.ProcessMessages = [&] { link_.StopWorker({}); };
  controller_.DeviceNotice();
  EXPECT_FALSE(discovery_.DeviceConnected());
  EXPECT_EQ(first_.WritesTaken() + second_.WritesTaken(), 0);
  EXPECT_EQ(first_.OpenHandles() + second_.OpenHandles(), 0);
  EXPECT_TRUE(notices_.empty());
}

TEST_F(GeneratorDiscoveryTest, NothingIsCheckedOutOnceTheWorkerHasStopped) {
  ASSERT_TRUE(link_.StopWorker({}));
  controller_.DeviceNotice();
  EXPECT_FALSE(discovery_.DeviceConnected());
  EXPECT_EQ(CurrentPath(), "");
  EXPECT_EQ(first_.OpenHandles(), 0);
}

// Ways a device with the generator's IDs can fail to be one.
const std::vector<std::pair<const char*, std::function<void(SimulatedMisbehaviour&)>>> NotAGenerator = {
    {"CannotBeOpened", [](SimulatedMisbehaviour& m) { m.InputReportLength = 128; }},
    {"NeverAnswers", [](SimulatedMisbehaviour& m) { m.NeverAnswer = true; }},
    {"AnswersWithAnotherCommand", [](SimulatedMisbehaviour& m) { m.AnswerCommand = 0x33; }},
    {"ReadFails", [](SimulatedMisbehaviour& m) { m.FailRead = true; }},
    {"EchoesTheRequest", [](SimulatedMisbehaviour& m) { m.EchoRequest = true; }},
};

// A device (or a bench of them) on its own controller, bound as the window binds it.
struct LoneRig {
  explicit LoneRig(HidBackend& backend) : controller(backend) {
    controller.OnArrival = [this](const HidDeviceRef& d) { discovery.Arrival(d); };
    controller.OnRemoval = [this](const HidDeviceRef& d) { discovery.Removal(d); };
    controller.OnDeviceChange = [this] { discovery.DeviceChange(); };
    controller.OnEnumerate = [this](const HidDeviceRef& d, int i) { return discovery.Enumerate(d, i); };
    controller.OnDeviceDataError = [this](const HidDeviceRef& d, const std::string& m) {
      discovery.DeviceDataError(d, m);
    };
    discovery.OnNotice = [this](const std::string& m) { notices.push_back(m); };
    discovery.OnSettingsRead = [this](const TDeviceSettings&) { ++reads; };
    link.StartWorker();
  }
  HidController controller;
  DeviceLink link{ProbeWait};
  GeneratorSession session{link};
  GeneratorDiscovery discovery{controller, session};
  std::vector<std::string> notices;
  std::size_t reads = 0;
};

TEST_F(GeneratorDiscoveryTest, LoneDeviceThatIsNoGeneratorLeavesTheLampOff) {
  for (const auto& [name, misbehave] : NotAGenerator) {
    SCOPED_TRACE(name);
    SimulatedGenerator odd;
    SimulatedMisbehaviour fault;
    misbehave(fault);
    odd.SetMisbehaviour(fault);
    LoneRig rig(odd);
    auto& [controller, link, session, discovery, notices, reads] = rig;

    controller.DeviceNotice();
    EXPECT_FALSE(discovery.DeviceConnected());
    EXPECT_EQ(link.CurrentDevice(), nullptr);
    // A worker still reading lets go at its next read slice.
    EXPECT_TRUE(Eventually([&] { return odd.OpenHandles() == 0; }));
    EXPECT_EQ(reads, 0u);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("sim:generator-1"), std::string::npos) << notices[0];
  }
}

TEST_F(GeneratorDiscoveryTest, LaterDeviceThatIsNoGeneratorNeverTakesTheGeneratorsPlace) {
  link_.SetTransferWait(ProbeWait);
  for (const auto& [name, misbehave] : NotAGenerator) {
    SCOPED_TRACE(name);
    second_.Unplug();
    mouse_.Plug();
    controller_.DeviceNotice();
    ASSERT_EQ(CurrentPath(), "sim:generator-1");
    notices_.clear();

    SimulatedMisbehaviour fault;
    misbehave(fault);
    second_.SetMisbehaviour(fault);
    second_.Plug();
    controller_.DeviceNotice();
    EXPECT_EQ(CurrentPath(), "sim:generator-1");
    EXPECT_TRUE(discovery_.DeviceConnected());
    EXPECT_TRUE(Eventually([&] { return second_.OpenHandles() == 0; }));
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_NE(notices_[0].find("sim:generator-2"), std::string::npos) << notices_[0];

    // Told once: the next scan tries it again, quietly.
    mouse_.Unplug();
    controller_.DeviceNotice();
    EXPECT_EQ(notices_.size(), 1u);
    EXPECT_EQ(CurrentPath(), "sim:generator-1");

    // The generator in use still takes its settings.
    ExpectTakesALowLevel(session_, first_, 17);
  }
}

TEST_F(GeneratorDiscoveryTest, OnBenchWithLookAlikesOnlyTheGeneratorIsUsed) {
  // Another board of the same vendor that would answer like a generator,
  // and a mirroring board with the generator's IDs, both listed after it.
  SimulatedIdentity otherProduct;
  otherProduct.Path = "sim:same-vendor";
  otherProduct.ProductId = 0x000B;
  SimulatedGenerator sameVendor(otherProduct);
  SimulatedGenerator mirror(SecondGenerator());
  SimulatedMisbehaviour echoing;
  echoing.EchoRequest = true;
  mirror.SetMisbehaviour(echoing);
  SimulatedBus bus;
  for (SimulatedGenerator* device : {&first_, &sameVendor, &mirror}) bus.Attach(*device);
  LoneRig rig(bus);
  rig.controller.DeviceNotice();

  const HidDeviceRef current = rig.link.CurrentDevice();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->Info().Path, "sim:generator-1");
  EXPECT_EQ(rig.reads, 1u);
  EXPECT_EQ(sameVendor.WritesTaken(), 0);  // never written, not even a read request
  EXPECT_EQ(sameVendor.OpenHandles(), 0);
  EXPECT_EQ(mirror.OpenHandles(), 0);
  ASSERT_EQ(rig.notices.size(), 1u);
  EXPECT_NE(rig.notices[0].find("sim:generator-2"), std::string::npos) << rig.notices[0];
  ExpectTakesALowLevel(rig.session, first_, 16);
  EXPECT_EQ(mirror.WritesTaken(), 1);  // its one read request, never a settings write
}

// A board with the generator's IDs whose write blocks for seconds: its probe
// runs on a worker of its own, so the generator is found and keeps working.
TEST_F(GeneratorDiscoveryTest, StallingLookAlikeNeverCostsTheGenerator) {
  SimulatedMisbehaviour stalling;
  stalling.WriteBlocksFor = std::chrono::milliseconds(2000);  // far past the wait
  for (const bool listedFirst : {true, false}) {
    SCOPED_TRACE(listedFirst ? "ListedBeforeTheGenerator" : "PluggedInLater");
    SimulatedGenerator generator;
    SimulatedGenerator board(SecondGenerator());
    board.SetMisbehaviour(stalling);
    SimulatedBus bus;
    if (listedFirst) bus.Attach(board);
    bus.Attach(generator);
    if (!listedFirst) {
      bus.Attach(board);
      board.Unplug();
    }
    LoneRig rig(bus);
    rig.controller.DeviceNotice();
    if (!listedFirst) {
      ASSERT_TRUE(rig.discovery.DeviceConnected());
      board.Plug();
      rig.controller.DeviceNotice();
    }
    const HidDeviceRef current = rig.link.CurrentDevice();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Info().Path, "sim:generator-1");
    EXPECT_TRUE(rig.discovery.DeviceConnected());
    if (listedFirst) {
      // The generator after it answered first: the board was never asked.
      EXPECT_TRUE(rig.notices.empty());
    } else {
      ASSERT_EQ(rig.notices.size(), 1u);
      EXPECT_NE(rig.notices[0].find("sim:generator-2"), std::string::npos) << rig.notices[0];
    }
    // At once, while the board's write still blocks: no time-out.
    ExpectTakesALowLevel(rig.session, generator, 15);
    EXPECT_EQ(board.WritesTaken(), 0);
    EXPECT_TRUE(Eventually([&] { return board.OpenHandles() == 0; }));
  }
}

// A generator that is slow once stays the generator; it is let go only when removed.
TEST_F(GeneratorDiscoveryTest, OneSlowAnswerDoesNotDropTheGenerator) {
  LogCapture log;
  link_.SetTransferWait(ProbeWait);
  controller_.DeviceNotice();
  ASSERT_EQ(CurrentPath(), "sim:generator-1");
  SimulatedMisbehaviour slow;
  slow.AnswerDelay = ProbeWait + std::chrono::milliseconds(300);
  first_.SetMisbehaviour(slow);

  mouse_.Unplug();  // another device goes: the generator is read again, slowly
  controller_.DeviceNotice();
  EXPECT_TRUE(discovery_.DeviceConnected());
  EXPECT_EQ(CurrentPath(), "sim:generator-1");
  EXPECT_EQ(shown_.size(), 1u);
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{
                                "sim:generator-1: the generator in use did not answer a read (Time out operation.); "
                                "it stays in use."});
  EXPECT_TRUE(notices_.empty());

  first_.SetMisbehaviour({});
  link_.SetTransferWait(AnsweredWait);
  ExpectTakesALowLevel(session_, first_, 14);

  first_.Unplug();
  controller_.DeviceNotice();
  EXPECT_FALSE(discovery_.DeviceConnected());
  EXPECT_EQ(first_.OpenHandles(), 0);
}

// A device that did not answer is probed again on a short schedule, told in
// the log each time and in the window once; asked again, it is told again.
TEST_F(GeneratorDiscoveryTest, DeviceThatDidNotAnswerIsProbedAgain) {
  SimulatedGenerator odd;
  SimulatedMisbehaviour silent;
  silent.NeverAnswer = true;
  odd.SetMisbehaviour(silent);
  LoneRig rig(odd);
  LogCapture log;
  std::vector<std::chrono::milliseconds> due;
  rig.discovery.OnReprobeDue = [&](std::chrono::milliseconds after) { due.push_back(after); };

  rig.controller.DeviceNotice();
  for (std::size_t pass = 1; pass < std::size(GeneratorDiscovery::ReprobeSchedule) + 2; ++pass) {
    rig.discovery.Reprobe();  // the window's timer
  }
  const std::vector<std::chrono::milliseconds> schedule(std::begin(GeneratorDiscovery::ReprobeSchedule),
                                                        std::end(GeneratorDiscovery::ReprobeSchedule));
  EXPECT_EQ(due, schedule);  // then it waits for a change or the operator
  // The first probe went out; a later one within the quiet period after an
  // unanswered probe finds the link settling and writes nothing.
  EXPECT_GE(odd.WritesTaken(), 1);
  EXPECT_LE(odd.WritesTaken(), static_cast<int>(schedule.size()) + 2);
  EXPECT_EQ(log.Warnings().size(), schedule.size() + 2);
  EXPECT_EQ(rig.notices.size(), 1u);
  EXPECT_FALSE(rig.discovery.DeviceConnected());

  // The operator asks: a new episode, told again.
  EXPECT_FALSE(rig.discovery.ProbeNow());
  EXPECT_EQ(rig.notices.size(), 2u);
  EXPECT_EQ(due.size(), schedule.size() + 1);

  // It answers now, and the quiet period has passed: it is the generator,
  // and the schedule ends.
  odd.SetMisbehaviour({});
  std::this_thread::sleep_for(TReadWriteDevice::QuietPeriod);
  rig.discovery.Reprobe();
  EXPECT_TRUE(rig.discovery.DeviceConnected());
  EXPECT_EQ(rig.reads, 1u);
  EXPECT_EQ(due.size(), schedule.size() + 1);
  EXPECT_TRUE(rig.discovery.ProbeNow());
  EXPECT_EQ(rig.reads, 1u);  // the generator in use is not probed again
}

// A device the system will not open for this user; its reason names the path.
class DeniedBackend : public HidBackend {
 public:
  explicit DeniedBackend(HidBackend& backend) : backend_(backend) {}
  std::vector<HidDeviceInfo> Enumerate() override { return backend_.Enumerate(); }
  std::unique_ptr<HidDevice> Open(const std::string& path, std::string& error) override {
    error = "Permission denied opening the generator at ";
    error += path;
    error += ": the udev rule is not installed.";
    return nullptr;
  }

 private:
  HidBackend& backend_;
};

TEST_F(GeneratorDiscoveryTest, PermissionCaseNamesThePathOnce) {
  DeniedBackend denied(first_);
  LoneRig rig(denied);
  rig.controller.DeviceNotice();
  EXPECT_FALSE(rig.discovery.DeviceConnected());
  EXPECT_EQ(rig.notices,
            std::vector<std::string>{
                "Permission denied opening the generator at sim:generator-1: the udev rule is not installed."});
}

TEST_F(GeneratorDiscoveryTest, ReplugOntoTheSameNodeIsOpenedAgain) {
  controller_.DeviceNotice();
  ASSERT_EQ(CurrentPath(), "sim:generator-1");
  // Out and in between two notices: the path is the same, the device is new.
  first_.Unplug();
  first_.Plug();
  controller_.DeviceNotice();
  EXPECT_EQ(CurrentPath(), "sim:generator-1");
  EXPECT_TRUE(discovery_.DeviceConnected());
  EXPECT_EQ(shown_.size(), 2u);
  ExpectTakesALowLevel(session_, first_, 22);
  EXPECT_EQ(first_.OpenHandles(), 1);
}

TEST_F(GeneratorDiscoveryTest, WithoutKernelNamesATransferThatFindsTheDeviceGoneCountsAsRemoval) {
  SimulatedIdentity id;
  id.HasKernelName = false;
  SimulatedGenerator generator(id);
  LoneRig rig(generator);
  rig.controller.DeviceNotice();
  ASSERT_TRUE(rig.discovery.DeviceConnected());

  // Replugged between two scans: the list looks the same, the handle is dead.
  generator.Unplug();
  generator.Plug();
  rig.controller.DeviceNotice();
  SettingsEditor editor;
  editor.ShowDeviceSettings(generator.Settings());
  editor.Type({Band::Low, 0}, "19");
  editor.Accept({Band::Low, 0});
  EXPECT_EQ(testing::CommitChange(rig.session, editor).Outcome, SessionOutcome::WriteFailed);

  // The next scan lets the dead device go and opens and reads the new one.
  rig.controller.DeviceNotice();
  EXPECT_TRUE(rig.discovery.DeviceConnected());
  EXPECT_EQ(rig.reads, 2u);
  ExpectTakesALowLevel(rig.session, generator, 19);
  EXPECT_EQ(generator.OpenHandles(), 1);
}

TEST_F(GeneratorDiscoveryTest, SwitchesToAnotherGeneratorByPathOrSerial) {
  second_.Plug();
  controller_.DeviceNotice();
  ASSERT_EQ(CurrentPath(), "sim:generator-2");
  ASSERT_EQ(discovery_.Generators().size(), 2u);

  EXPECT_TRUE(discovery_.SwitchTo("SIM-0001"));
  EXPECT_EQ(CurrentPath(), "sim:generator-1");
  EXPECT_EQ(first_.OpenHandles() + second_.OpenHandles(), 1);
  // The choice holds over the later generator at the next scan.
  mouse_.Unplug();
  controller_.DeviceNotice();
  EXPECT_EQ(CurrentPath(), "sim:generator-1");

  EXPECT_FALSE(discovery_.SwitchTo("sim:nothing-here"));
  SimulatedMisbehaviour silent;
  silent.NeverAnswer = true;
  second_.SetMisbehaviour(silent);
  link_.SetTransferWait(ProbeWait);
  EXPECT_FALSE(discovery_.SwitchTo("sim:generator-2"));
  EXPECT_EQ(CurrentPath(), "sim:generator-1");
  EXPECT_TRUE(Eventually([&] { return second_.OpenHandles() == 0; }));

  // Once it has been quiet long enough after the probe it did not answer,
  // it is taken.
  second_.SetMisbehaviour({});
  std::this_thread::sleep_for(TReadWriteDevice::QuietPeriod);
  EXPECT_TRUE(discovery_.SwitchTo("sim:generator-2"));
  EXPECT_EQ(CurrentPath(), "sim:generator-2");
  EXPECT_EQ(first_.OpenHandles(), 0);
}

}  // namespace
}  // namespace tessaline
