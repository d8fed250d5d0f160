// The simulated bench as the command-line tool sets it up and uses it: one
// bench per user, shared by every process, with plugging, raw records and
// faults.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>
#include <optional>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "CliRunner.h"

namespace tessaline::testing {
namespace {

const std::string FactoryHigh = "high\ton\t37/303MHz\t1\t20.0\t300.005\t306.005\n";

TEST(CliSimulator, AChangeIsWhatTheNextProcessReads) {
  ResetBench();
  const CliRun set = RunTessalineCli({"--simulate", "set", "--low-level", "27"});
  ASSERT_EQ(set.ExitCode, 0) << set.Err;
  const CliRun read = RunTessalineCli({"--simulate", "read"});
  EXPECT_EQ(read.ExitCode, 0) << read.Err;
  EXPECT_EQ(read.Out,
            "serial\tSIM-0001\npath\tsim:generator-1\n"
            "standard\tNTSC\nlow\ton\t14/123MHz\t1\t27.0\t120.005\t126.005\n" +
                FactoryHigh);
}

// One command line of a session at the bench and what it must end with.
struct Step {
  std::vector<std::string> Args;
  int ExitCode;
  std::optional<std::string> Out;  // nullopt: whatever it prints
  std::string Err;
};

void RunSteps(const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    SCOPED_TRACE(::testing::PrintToString(step.Args));
    const CliRun run = RunTessalineCli(step.Args);
    EXPECT_EQ(run.ExitCode, step.ExitCode) << run.Err;
    if (step.Out) {
      EXPECT_EQ(run.Out, *step.Out);
    }
    EXPECT_EQ(run.Err, step.Err);
  }
}

TEST(CliSimulator, SetsUpTheBenchStepByStep) {
  ResetBench();
  RunSteps({
      {{"--simulate", "devices"}, 0, "sim:generator-1\tSIM-0001\tPilot-carrier generator (simulated)\n", ""},
      {{"simulator", "plug"}, 0, "SIM-0002 plugged in at sim:generator-2.\n", ""},
      {{"simulator", "plug", "--serial", "LAB-7", "--hardware", "0"}, 0, "LAB-7 plugged in at sim:generator-3.\n", ""},
      {{"simulator", "unplug"}, 2, "", "Several simulated generators are plugged in; name one with --serial.\n"},
      {{"simulator", "unplug", "--serial", "SIM-0002"}, 0, "SIM-0002 unplugged.\n", ""},
      {{"simulator", "unplug", "--serial", "SIM-0002"}, 0, "SIM-0002 is unplugged already.\n", ""},
      {{"simulator", "unplug", "--serial", "NOPE"}, 2, "", "No simulated generator has the serial NOPE.\n"},
      {{"--simulate", "devices"},
       0,
       "sim:generator-1\tSIM-0001\tPilot-carrier generator (simulated)\n"
       "sim:generator-3\tLAB-7\tPilot-carrier generator (simulated)\n",
       ""},
      // Plugging in again means the one that is out; it keeps its record.
      {{"simulator", "plug"}, 0, "SIM-0002 plugged in at sim:generator-2.\n", ""},
      // A serial plugged in already: another device that carries it too.
      {{"simulator", "plug", "--serial", "LAB-7", "--hardware", "1"}, 0, "LAB-7 plugged in at sim:generator-4.\n", ""},
      {{"simulator", "plug", "--hardware", "2"}, 2, "", "--hardware: Value 2 not in range 0 to 1\n"},
      {{"simulator", "fault", "silent"},
       2,
       "",
       "Several simulated generators are on the bench; name one with --serial.\n"},
      {{"simulator", "fault", "--serial", "LAB-7", "smoke"},
       2,
       "",
       "Unknown fault 'smoke'; the faults are none, silent, late, fail-write, fail-read, ignore-writes, pilot-drift, "
       "wrong-command, stall-write, echo-request.\n"},
      {{"simulator", "fault", "--serial", "LAB-7", "silent"}, 0, "LAB-7 has the fault silent.\n", ""},
      {{"--simulate", "read", "--device", "sim:generator-3"}, 4, "", "Time out operation.\n"},
      {{"simulator", "fault", "--serial", "LAB-7", "none"}, 0, "LAB-7 behaves again.\n", ""},
      {{"simulator", "reset"}, 0, "The bench holds SIM-0001 again, plugged in, with factory settings.\n", ""},
      {{"--simulate", "devices"}, 0, "sim:generator-1\tSIM-0001\tPilot-carrier generator (simulated)\n", ""},
  });
}

TEST(CliSimulator, ShowsEveryGenerator) {
  ResetBench();
  ASSERT_EQ(RunTessalineCli({"simulator", "plug", "--hardware", "0"}).ExitCode, 0);
  ASSERT_EQ(RunTessalineCli({"simulator", "unplug", "--serial", "SIM-0002"}).ExitCode, 0);
  const CliRun text = RunTessalineCli({"simulator", "show"});
  EXPECT_EQ(text.ExitCode, 0) << text.Err;
  // Hardware 0 holds level codes: factory 20 dBmV at each channel's tilt.
  EXPECT_EQ(text.Out,
            "SIM-0001\tsim:generator-1\tplugged in\tfault none\nstandard\tNTSC\n"
            "low\ton\t14/123MHz\t1\t20.0\t120.005\t126.005\n" +
                FactoryHigh +
                "\nSIM-0002\tsim:generator-2\tunplugged\tfault none\nstandard\tNTSC\n"
                "low\ton\t14/123MHz\t1\t20.0\t120.005\t126.005\n" +
                FactoryHigh);

  const CliRun shown = RunTessalineCli({"simulator", "show", "--json"});
  EXPECT_EQ(shown.ExitCode, 0) << shown.Err;
  EXPECT_NE(shown.Out.find(R"({"serial":"SIM-0002","path":"sim:generator-2","pluggedIn":false,"fault":"none",)"
                           R"("settings":{"command":0,"opaque1":90,"hardware":0,)"),
            std::string::npos)
      << shown.Out;
}

TEST(CliSimulator, LoadPutsAnyRecordOnTheGenerator) {
  ResetBench();
  // Values no editing rule would let through: a standard beyond the three,
  // a channel byte beyond the list, level codes far outside 10 to 30 dBmV.
  const std::string record =
      R"({"command":0,"opaque1":7,"hardware":0,"tvStandard":5,)"
      R"("low":{"on":1,"channel":200,"code":3,"level":250,"pilot1Hz":1,"pilot2Hz":4294967295},)"
      R"("high":{"on":0,"channel":0,"code":0,"level":0,"pilot1Hz":300000000,"pilot2Hz":0},)"
      R"("opaqueTail":"ff0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20212223"})";
  const CliRun load = RunTessalineCli({"simulator", "load", "-"}, record);
  EXPECT_EQ(load.ExitCode, 0) << load.Err;
  EXPECT_EQ(load.Out, "SIM-0001 holds the record loaded.\n");

  // Read back as the device answers a read: command 16, every byte as loaded.
  const CliRun read = RunTessalineCli({"--simulate", "read", "--json"});
  EXPECT_EQ(read.ExitCode, 0) << read.Err;
  std::string expected = record;
  expected.replace(expected.find(R"("command":0)"), 11, R"("command":16)");
  EXPECT_EQ(read.Out, expected + "\n");

  const CliRun bad = RunTessalineCli({"simulator", "load", "-"}, "{");
  EXPECT_EQ(bad.ExitCode, 2);
  EXPECT_NE(bad.Err.find("not valid JSON"), std::string::npos) << bad.Err;
}

TEST(CliSimulator, FaultsReachTheDeviceCommands) {
  struct Case {
    std::string Fault;
    std::vector<std::string> Args;
    int ExitCode;
    std::string Err;
  };
  const std::vector<Case> cases = {
      {"silent", {"read"}, 4, "Time out operation.\n"},
      {"late", {"read"}, 4, "Time out operation.\n"},
      {"fail-read", {"read"}, 4, "Time out operation.\n"},
      // A failed write is told as such, with the system's reason, not as a time-out.
      {"fail-write", {"set", "--low-level", "12"}, 1, "Writing to the generator failed: simulated write failure\n"},
      {"stall-write", {"set", "--low-level", "12"}, 4, "Time out operation.\n"},
      // Exit 0 only when every field sent came back: one line per field that differs.
      {"ignore-writes",
       {"set", "--low-level", "12"},
       5,
       "Error get device echo.\nThe generator holds Low band Level 20.0 dBmV; 12.0 dBmV was sent.\n"},
      {"pilot-drift",
       {"set", "--low-pilots", "160,166"},
       5,
       "Error get device echo.\nThe generator holds Low band Pilot1 160.001 MHz; 160.000 MHz was sent.\n"},
      {"wrong-command",
       {"set", "--low-level", "12"},
       1,
       "The generator answered with command 0x20 instead of its settings; nothing was sent.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fault);
    ResetBench();
    ASSERT_EQ(RunTessalineCli({"simulator", "fault", c.Fault}).ExitCode, 0);
    std::vector<std::string> args = {"--simulate"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const CliRun run = RunTessalineCli(args);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(run.Out, "");
  }
}

// Two generators may share a serial, as cheap devices do: a path always
// names one and the write goes there; a shared serial chooses none and the
// refusal lists both; a request without --serial means the one plugged in.
TEST(CliSimulator, AddressByPathChooseBySerial) {
  ResetBench();
  RunSteps({
      {{"simulator", "plug", "--serial", "SIM-0003"}, 0, "SIM-0003 plugged in at sim:generator-2.\n", ""},
      {{"simulator", "plug", "--serial", "SIM-0003"}, 0, "SIM-0003 plugged in at sim:generator-3.\n", ""},
      // A new one gets a serial and a path no generator has.
      {{"simulator", "plug"}, 0, "SIM-0004 plugged in at sim:generator-4.\n", ""},
      {{"--simulate", "read", "--device", "SIM-0003"},
       2,
       "",
       "Several generators have the serial SIM-0003; choose one by its path with --device:\n"
       "  sim:generator-2\tSIM-0003\n  sim:generator-3\tSIM-0003\n"},
      {{"--simulate", "read"},
       2,
       "",
       "Several generators found; choose one with --device:\n  sim:generator-1\tSIM-0001\n"
       "  sim:generator-2\tSIM-0003\n  sim:generator-3\tSIM-0003\n  sim:generator-4\tSIM-0004\n"},
      {{"--simulate", "set", "--device", "sim:generator-3", "--low-level", "27", "--json"}, 0, std::nullopt, ""},
      {{"--simulate", "read", "--device", "SIM-0004"}, 0, std::nullopt, ""},
      {{"simulator", "unplug", "--serial", "SIM-0004"}, 0, "SIM-0004 unplugged.\n", ""},
      {{"simulator", "unplug", "--serial", "SIM-0001"}, 0, "SIM-0001 unplugged.\n", ""},
      {{"simulator", "unplug", "--serial", "SIM-0003"}, 0, "SIM-0003 unplugged.\n", ""},
      // One generator plugged in, three out: it is the one meant.
      {{"simulator", "fault", "late", "--ms", "1500"}, 0, "SIM-0003 answers 1500 ms late.\n", ""},
  });
  // The write went to the device at the path named, whatever its serial.
  const nlohmann::json bench = nlohmann::json::parse(RunTessalineCli({"simulator", "show", "--json"}).Out);
  std::map<std::string, int> lowLevels;
  for (const auto& g : bench.at("generators")) {
    lowLevels[g.at("path").get<std::string>()] = g.at("settings").at("low").at("level").get<int>();
  }
  EXPECT_EQ(lowLevels["sim:generator-3"], 27);
  EXPECT_EQ(lowLevels["sim:generator-2"], 20);
  EXPECT_EQ(lowLevels["sim:generator-1"], 20);
}

// A command-line commit is three exchanges, as in the window: its read is
// the read before the write, then the write and the echo.
TEST(CliSimulator, ACommitIsThreeExchanges) {
  ResetBench();
  const CliRun run = RunTessalineCli({"--verbose", "--simulate", "set", "--low-level", "27"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::size_t sent = 0;
  for (std::size_t at = run.Err.find("sending "); at != std::string::npos; at = run.Err.find("sending ", at + 1)) {
    ++sent;
  }
  EXPECT_EQ(sent, 3u) << run.Err;
}

#ifndef _WIN32
// A tool that dies while it saves the bench (here it may write no byte to
// any file) leaves the last whole state, never a broken or empty file.
TEST(CliSimulator, AToolThatDiesWhileSavingLeavesTheBenchWhole) {
  ResetBench();
  const std::string plug = "ulimit -f 0; exec '" TESSALINE_CLI_PATH "' simulator plug >/dev/null 2>&1";
  EXPECT_NE(std::system(plug.c_str()), 0);
  const CliRun show = RunTessalineCli({"simulator", "show"});
  EXPECT_EQ(show.ExitCode, 0) << show.Err;
  EXPECT_NE(show.Out.find("SIM-0001"), std::string::npos) << show.Out;
  EXPECT_EQ(show.Out.find("SIM-0002"), std::string::npos) << show.Out;
  EXPECT_EQ(RunTessalineCli({"--simulate", "read"}).ExitCode, 0);
}
#endif

TEST(CliSimulator, ProcessesChangingTheBenchAtOnceLoseNothing) {
  ResetBench();
  constexpr std::size_t Processes = 6;
  std::vector<std::thread> starts;
  std::vector<int> exitCodes(Processes, -1);
  for (std::size_t i = 0; i < Processes; ++i) {
    std::string serial = std::to_string(i);
    serial.insert(0, 1, 'P');  // not "P" + ...: MinGW's GCC at -O3 warns of an overlapping copy there
    starts.emplace_back([serial, i, &exitCodes] {
      exitCodes[i] = RunTessalineCli({"simulator", "plug", "--serial", serial}).ExitCode;
    });
  }
  for (std::thread& start : starts) start.join();
  for (const int code : exitCodes) EXPECT_EQ(code, 0);
  const std::string devices = RunTessalineCli({"--simulate", "devices"}).Out;
  for (std::size_t i = 0; i < Processes; ++i) {
    EXPECT_NE(devices.find("\tP" + std::to_string(i) + "\t"), std::string::npos) << devices;
  }
  EXPECT_EQ(static_cast<std::size_t>(std::count(devices.begin(), devices.end(), '\n')), Processes + 1) << devices;
}

// devices --all: every HID device with whether it opens, and one line when
// no device carries the generator's IDs.
TEST(CliDevicesAll, TellsWhyNoGeneratorIsFound) {
  ResetBench();
  ASSERT_EQ(RunTessalineCli({"simulator", "plug"}).ExitCode, 0);
  ASSERT_EQ(RunTessalineCli({"simulator", "unplug", "--serial", "SIM-0001"}).ExitCode, 0);
  const CliRun simulated = RunTessalineCli({"--simulate", "devices", "--all"});
  EXPECT_EQ(simulated.ExitCode, 0) << simulated.Err;
  EXPECT_EQ(simulated.Out,
            "04d8:003f\tsim:generator-2\tPilot-carrier generator (simulated)\topens\n"
            "sim:generator-2: the generator SIM-0002 answers.\n");

  ASSERT_EQ(RunTessalineCli({"simulator", "unplug"}).ExitCode, 0);
  const std::string none =
      "No 04d8:003f device is seen: the generator is not plugged in, or its cable or hub does not connect it.\n";
  EXPECT_EQ(RunTessalineCli({"--simulate", "devices", "--all"}).Out, none);

  // The machine's own devices: each line has its four fields; without a
  // generator the last line says so, and --verbose tells the enumeration.
  const CliRun real = RunTessalineCli({"--verbose", "devices", "--all"});
  EXPECT_EQ(real.ExitCode, 0) << real.Err;
  EXPECT_NE(real.Err.find("enumerated "), std::string::npos) << real.Err;
  if (real.Err.find("none is 04d8:003f") != std::string::npos) {
    ASSERT_GE(real.Out.size(), none.size());
    EXPECT_EQ(real.Out.substr(real.Out.size() - none.size()), none);
  }
}

}  // namespace
}  // namespace tessaline::testing
