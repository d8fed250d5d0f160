// tessaline-cli on the machine's real HID stack: hidapi enumerates through
// libudev, opens the hidraw node (with its descriptor checks), writes and
// reads it, while umockdev stands in for the kernel and the simulated
// generator's device model answers. Each command is also run on the
// simulated bench set up alike: both must end the same way.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <thread>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "EmulatedGenerators.h"
#include "core/SettingsJson.h"
#include "device/SimulatedBench.h"

namespace tessaline::testing {
namespace {

// Bench paths are "sim:generator-N", real ones "/dev/hidrawN"; the bench
// names its products "(simulated)". Outputs compare with both made alike.
std::string Alike(std::string text) {
  for (const std::string& simulated : {std::string(" (simulated)")}) {
    for (auto at = text.find(simulated); at != std::string::npos; at = text.find(simulated)) {
      text.erase(at, simulated.size());
    }
  }
  for (int n = 1; n <= 4; ++n) {
    const std::string bench = "sim:generator-" + std::to_string(n);
    const std::string node = "/dev/hidraw" + std::to_string(n - 1);
    for (auto at = text.find(bench); at != std::string::npos; at = text.find(bench))
      text.replace(at, bench.size(), node);
  }
  return text;
}

class RealStackCli : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = EmulatedGenerators::Unavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    ResetBench();
    generators_.emplace();
  }

  void TearDown() override { generators_.reset(); }

  static void Bench(const std::vector<std::string>& args) {
    std::vector<std::string> full = {"simulator"};
    full.insert(full.end(), args.begin(), args.end());
    const CliRun run = RunTessalineCli(full);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
  }

  // Runs `args` on the bench and on the real stack; both must end alike.
  // A failed transfer's reason is the system's own on the real stack, so
  // error output is compared up to it.
  CliRun Both(const std::vector<std::string>& args, const std::string& input = {}) {
    std::vector<std::string> simulated = {"--simulate"};
    simulated.insert(simulated.end(), args.begin(), args.end());
    const CliRun bench = RunTessalineCli(simulated, input);
    const CliRun real = RunTessalineCli(args, input);
    EXPECT_EQ(real.ExitCode, bench.ExitCode) << "real: " << real.Err << "\nbench: " << bench.Err;
    EXPECT_EQ(Alike(real.Out), Alike(bench.Out));
    EXPECT_EQ(UpToReason(Alike(real.Err)), UpToReason(Alike(bench.Err)));
    return real;
  }

  static std::string UpToReason(const std::string& text) {
    const std::string failed = "failed: ";
    const auto at = text.find(failed);
    return at == std::string::npos ? text : text.substr(0, at + failed.size());
  }

  std::optional<EmulatedGenerators> generators_;
};

TEST_F(RealStackCli, DeviceCommandsEndAsOnTheBench) {
  generators_->Plug("SIM-0001");
  const std::string profile = RunTessalineCli({"--simulate", "read", "--profile"}).Out;
  struct Case {
    std::vector<std::string> Args;
    std::string Input;
    int Exit;
  };
  const std::vector<Case> cases = {
      {{"devices"}, "", 0},
      {{"devices", "--json"}, "", 0},
      {{"read"}, "", 0},
      {{"read", "--json", "--device", "SIM-0001"}, "", 0},
      {{"read", "--device", "NO-SUCH"}, "", 3},
      {{"set", "--json", "--low-on", "off", "--high-level", "30"}, "", 0},
      {{"set", "--low-channel", "20/159MHz", "--low-code", "3", "--low-level", "25"}, "", 0},
      {{"set", "--low-level", "20.7"}, "", 2},  // a whole-dBmV generator, refused after the read
      {{"apply", "-"}, profile, 0},
      {{"read", "--profile"}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    EXPECT_EQ(Both(c.Args, c.Input).ExitCode, c.Exit);
  }
  // The real generator now holds what the bench's does.
  EXPECT_EQ(Alike(RunTessalineCli({"read", "--json"}).Out), RunTessalineCli({"--simulate", "read", "--json"}).Out);
}

TEST_F(RealStackCli, DeviceFaultsEndAsOnTheBench) {
  const int node = generators_->Plug("SIM-0001");
  for (const char* fault :
       {"silent", "late", "fail-write", "fail-read", "ignore-writes", "pilot-drift", "wrong-command", "echo-request"}) {
    SCOPED_TRACE(fault);
    ResetBench();
    Bench({"fault", fault});
    generators_->SetSettings(node, SimulatedGenerator::FactorySettings());
    generators_->SetMisbehaviour(node, *BenchFault(fault));
    Both({"read"});
    Both({"set", "--low-level", "25"});
  }
}

TEST_F(RealStackCli, TwoGeneratorsAndOneSerial) {
  generators_->Plug("SIM-0001");
  generators_->Plug("SIM-0001");
  Bench({"plug", "--serial", "SIM-0001"});
  EXPECT_EQ(Both({"read", "--device", "SIM-0001"}).ExitCode, 2);
  EXPECT_EQ(Both({"read"}).ExitCode, 2);
  EXPECT_EQ(Both({"devices"}).ExitCode, 0);
  // A path is always one device.
  EXPECT_EQ(RunTessalineCli({"set", "--device", "/dev/hidraw1", "--low-level", "12"}).ExitCode, 0);
  EXPECT_EQ(generators_->Settings(1).LowLevel, 12);
  EXPECT_EQ(generators_->Settings(0).LowLevel, SimulatedGenerator::FactorySettings().LowLevel);
}

// The kernel's own ways to fail, which the bench cannot show: each must end
// as the operator is told it does, and never as a success.
TEST_F(RealStackCli, KernelFaults) {
  struct Case {
    const char* Name;
    std::function<void(KernelFaults&)> Set;
    int ReadExit;
    const char* Said;  // in the error output of the read
  };
  // A read that fails, a report cut short or a node gone end as a silent
  // generator does; the system's reason for a refused write is passed on.
  const std::vector<Case> cases = {
      {"write refused: stalled", [](KernelFaults& f) { f.WriteErrno = EPIPE; }, 1,
       "Writing to the generator failed: Broken pipe"},
      {"write refused: gone", [](KernelFaults& f) { f.WriteErrno = ENODEV; }, 1,
       "Writing to the generator failed: No such device"},
      {"read fails", [](KernelFaults& f) { f.ReadErrno = EIO; }, 4, "Time out operation."},
      {"short input report", [](KernelFaults& f) { f.InputLength = 32; }, 4, "Time out operation."},
      // The kernel cuts a longer report to the 64 bytes asked for.
      {"long input report", [](KernelFaults& f) { f.InputLength = 100; }, 0, ""},
      {"node goes away after the read request", [](KernelFaults& f) { f.VanishAfterWrites = 1; }, 4,
       "Time out operation."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const int node = generators_->Plug("SIM-0001");
    KernelFaults faults;
    c.Set(faults);
    generators_->SetKernelFaults(node, faults);
    const CliRun read = RunTessalineCli({"read"});
    EXPECT_EQ(read.ExitCode, c.ReadExit) << read.Err;
    EXPECT_NE(read.Err.find(c.Said), std::string::npos) << read.Err;
    if (c.ReadExit == 0) {
      EXPECT_EQ(RunTessalineCli({"set", "--low-level", "25"}).ExitCode, 0);
      EXPECT_EQ(generators_->Settings(node).LowLevel, 25);
    } else {
      // A failed exchange never claims a write.
      EXPECT_NE(RunTessalineCli({"set", "--low-level", "25"}).ExitCode, 0);
      EXPECT_EQ(generators_->Settings(node).LowLevel, SimulatedGenerator::FactorySettings().LowLevel);
    }
    generators_->Unplug(node);
  }
}

TEST_F(RealStackCli, ReportsOfAnotherShapeAreRefusedAtOpen) {
  for (const auto& [descriptor, said] :
       {std::pair{EmulatedDescriptor::EightByte, "65"}, std::pair{EmulatedDescriptor::Numbered, "numbered reports"}}) {
    const int node = generators_->Plug("SIM-0001", SimulatedGenerator::FactorySettings(), descriptor);
    const CliRun read = RunTessalineCli({"read"});
    EXPECT_NE(read.ExitCode, 0);
    EXPECT_NE(read.Err.find(said), std::string::npos) << read.Err;
    EXPECT_EQ(generators_->WritesTaken(node), 0);
    generators_->Unplug(node);
  }
}

// Waits (bounded) until `done` holds.
bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The production line as udev tells it of generators: one present at the
// start, one plugged in while it runs whose echo is lost, the first pulled
// out and a third plugged in onto the node it left. The record of the lost
// echo claims no settings: nobody confirmed what that generator holds.
TEST_F(RealStackCli, ProductionLineFollowsUdev) {
  generators_->Plug("SIM-0001");
  TDeviceSettings wanted = SimulatedGenerator::FactorySettings();
  wanted.LowLevel = 27;
  const std::string profile = SettingsToJson(wanted).dump();
  const auto log = PrivateBenchRoot() / "record.csv";

  CliRun run;
  std::thread line([&] {
    run = RunTessalineCli({"provision", "-", "--include-present", "--log", log.string(), "--count", "3"}, profile);
  });
  EXPECT_TRUE(Eventually([&] { return generators_->Settings(0).LowLevel == 27; }));
  // Answers the read and the write, never the echo.
  KernelFaults echoLost;
  echoLost.SilentAfterWrites = 2;
  generators_->SetKernelFaults(1, echoLost);
  generators_->Plug("SIM-0002");
  EXPECT_TRUE(Eventually([&] { return generators_->WritesTaken(1) >= 3; }));
  generators_->Unplug(0);
  EXPECT_EQ(generators_->Plug("SIM-0003"), 0);
  line.join();

  EXPECT_EQ(run.ExitCode, 1) << run.Err;
  const std::vector<std::string> said = Lines(run.Out);
  ASSERT_EQ(said.size(), 3u) << run.Out;
  EXPECT_EQ(said[0], "SIM-0001 confirmed");
  EXPECT_EQ(said[1].rfind("SIM-0002 failed: ", 0), 0u) << said[1];
  EXPECT_EQ(said[2], "SIM-0003 confirmed");
  EXPECT_EQ(generators_->Settings(0).LowLevel, 27);
  EXPECT_EQ(generators_->Settings(1).LowLevel, 27);  // taken, but its echo never came

  std::ifstream file(log);
  std::ostringstream text;
  text << file.rdbuf();
  const std::vector<std::string> records = Lines(text.str());
  ASSERT_EQ(records.size(), 4u) << text.str();
  // time, serial, path, hardware, result, then the settings columns.
  EXPECT_NE(records[2].find(",SIM-0002,/dev/hidraw1,,failed,,,,,,,,,,,,,,,,,,,,"), std::string::npos) << records[2];
  EXPECT_NE(records[3].find(",SIM-0003,/dev/hidraw0,1,confirmed,NTSC,on,"), std::string::npos) << records[3];
}

}  // namespace
}  // namespace tessaline::testing
