// The device commands of the real tessaline-cli binary, against the
// simulated generator (and, for `devices` and the exit code without a
// generator, against the machine's own devices, with or without a generator).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace tessaline::testing {
namespace {

// The lines of read, set and apply: the generator, then its settings.
const std::string Generator1 = "serial\tSIM-0001\npath\tsim:generator-1\n";
const std::string FactoryLow = "low\ton\t14/123MHz\t1\t20.0\t120.005\t126.005\n";
const std::string FactoryHigh = "high\ton\t37/303MHz\t1\t20.0\t300.005\t306.005\n";

// The simulated generator's settings as JSON, with the given command and bands.
std::string SimulatedJson(int command, const std::string& lowOn, const std::string& highLevel) {
  return R"({"command":)" + std::to_string(command) + R"(,"opaque1":90,"hardware":1,"tvStandard":0,)" +
         R"("low":{"on":)" + lowOn + R"(,"channel":1,"code":0,"level":20,"pilot1Hz":120005000,"pilot2Hz":126005000},)" +
         R"("high":{"on":1,"channel":1,"code":0,"level":)" + highLevel +
         R"(,"pilot1Hz":300005000,"pilot2Hz":306005000},)" +
         R"("opaqueTail":"a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbdbebfc0c1c2c3"})" + "\n";
}

const std::string HalfStepRefused =
    "Low band level 20.5 dBmV is not a level this generator can hold: it sets levels in steps of 1.0 dBmV\n";

// A profile refused once the generator was read (`apply --verbose`): exit 2,
// the message last, and no write sent.
void ExpectRefusedAfterRead(const CliRun& run, const std::string& message) {
  EXPECT_EQ(run.ExitCode, 2);
  ASSERT_GE(run.Err.size(), message.size());
  EXPECT_EQ(run.Err.substr(run.Err.size() - message.size()), message);
  EXPECT_NE(run.Err.find("sending read request"), std::string::npos) << run.Err;     // the read
  EXPECT_EQ(run.Err.find("sending {\"command\":32"), std::string::npos) << run.Err;  // no write
}

// The generators plugged into this machine, as `devices` lists them; a
// maintainer's machine may have one.
std::string RealGenerators() { return RunTessalineCli({"devices"}).Out; }

TEST(CliDevices, ListsGenerators) {
  const CliRun real = RunTessalineCli({"devices"});
  EXPECT_EQ(real.ExitCode, 0);
  EXPECT_EQ(real.Err, "");
  std::istringstream lines(real.Out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
  }

  const CliRun simulated = RunTessalineCli({"--simulate", "devices"});
  EXPECT_EQ(simulated.ExitCode, 0);
  EXPECT_EQ(simulated.Out, "sim:generator-1\tSIM-0001\tPilot-carrier generator (simulated)\n");

  // The global options also after the command.
  const CliRun json = RunTessalineCli({"devices", "--json", "--simulate"});
  EXPECT_EQ(json.ExitCode, 0) << json.Err;
  EXPECT_EQ(json.Out,
            R"j([{"path":"sim:generator-1","serial":"SIM-0001","product":"Pilot-carrier generator (simulated)"}])j"
            "\n");
}

TEST(CliDevices, ReadShowsTheSettings) {
  // The text names the generator that answered; the JSON is the profile alone.
  const CliRun text = RunTessalineCli({"--simulate", "read"});
  EXPECT_EQ(text.ExitCode, 0) << text.Err;
  EXPECT_EQ(text.Out, Generator1 + "standard\tNTSC\n" + FactoryLow + FactoryHigh);

  const CliRun json = RunTessalineCli({"--simulate", "read", "--json", "--device", "sim:generator-1"});
  EXPECT_EQ(json.ExitCode, 0) << json.Err;
  EXPECT_EQ(json.Out, SimulatedJson(16, "1", "20"));
}

// The README's example of the output is what a new bench's generator gives:
// scripts are written from the README.
TEST(CliDevices, ReadPrintsWhatTheReadmeShows) {
  std::ifstream file(TESSALINE_README, std::ios::binary);
  ASSERT_TRUE(file) << TESSALINE_README;
  const std::string readme{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const std::size_t said = readme.find("`read`, `set` and `apply` print");
  ASSERT_NE(said, std::string::npos);
  const std::size_t start = readme.find("```\n", said);
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = readme.find("```", start + 4);
  ASSERT_NE(end, std::string::npos);
  ResetBench();
  const CliRun read = RunTessalineCli({"--simulate", "read"});
  EXPECT_EQ(read.ExitCode, 0) << read.Err;
  EXPECT_EQ(read.Out, readme.substr(start + 4, end - start - 4));
}

TEST(CliDevices, SetFollowsTheWindowsEditingRules) {
  struct Case {
    std::vector<std::string> Args;
    std::string Out;  // after the generator's lines
    std::string Err = {};
  };
  const std::vector<Case> cases = {
      // A channel recomputes the pilots with the band's code, a code with its channel.
      {{"--high-channel", "38", "--high-code", "2"},
       "standard\tNTSC\n" + FactoryLow + "high\ton\t38/309MHz\t2\t20.0\t305.995\t311.995\n"},
      {{"--low-channel", "7/177MHz", "--low-code", "4"},
       "standard\tNTSC\nlow\ton\t7/177MHz\t4\t20.0\t173.995\t180.005\n" + FactoryHigh},
      // The standard comes first: both bands off on their first channels, then on/off applies.
      {{"--standard", "pal-dk", "--high-on", "on"},
       "standard\tPAL D/K\n"
       "low\toff\tS1/114MHz\t1\t20.0\t111.005\t117.005\n"
       "high\ton\tS18/306MHz\t1\t20.0\t303.005\t309.005\n",
       // A note, not a line of the settings.
       "note: the new TV standard switched both pilot pairs off before the band options applied\n"},
      // Typed pilots select "- Customized -" and show with three decimals.
      {{"--low-pilots", "123,150.25", "--high-pilots", "400.123,1101"},
       "standard\tNTSC\n"
       "low\ton\t- Customized -\t1\t20.0\t123.000\t150.250\n"
       "high\ton\t- Customized -\t1\t20.0\t400.123\t1101.000\n"},
      // "- Customized -" alone keeps the pilots the band has.
      {{"--high-channel", "- Customized -"},
       "standard\tNTSC\n" + FactoryLow + "high\ton\t- Customized -\t1\t20.0\t300.005\t306.005\n"},
      // A level with a comma, global options after the command.
      {{"--low-level", "25,0", "--high-on", "off", "--simulate"},
       "standard\tNTSC\nlow\ton\t14/123MHz\t1\t25.0\t120.005\t126.005\n"
       "high\toff\t37/303MHz\t1\t20.0\t300.005\t306.005\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"set", "--simulate"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    SCOPED_TRACE(c.Args[0] + " " + c.Args[1]);
    ResetBench();
    // The numbers must not follow a decimal-comma locale.
    const CliRun run = RunTessalineCli(args, {}, "de_DE.UTF-8");
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, Generator1 + c.Out);
    EXPECT_EQ(run.Err, c.Err);
  }
}

TEST(CliDevices, SetPrintsTheJsonThatWasWritten) {
  ResetBench();
  const CliRun run = RunTessalineCli({"--simulate", "set", "--json", "--low-on", "off", "--high-level", "30"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, SimulatedJson(32, "0", "30"));
}

TEST(CliDevices, VerboseLogsEveryReportSentAsTheSettingsJson) {
  ResetBench();
  const CliRun run =
      RunTessalineCli({"--simulate", "--verbose", "set", "--json", "--low-on", "off", "--high-level", "30"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, SimulatedJson(32, "0", "30"));
  // What the generator was given, on stderr: the read, the read again, the
  // write with its settings, the echo's read and what the echo said.
  EXPECT_NE(run.Err.find("checked out sim:generator-1"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("sending read request\nread exchange: answered"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("sending " + run.Out), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("sending read request\necho exchange: answered"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("echo: every field sent confirmed"), std::string::npos) << run.Err;
  // A read request carries no settings and is not logged as if it did.
  EXPECT_EQ(run.Err.find("sending {\"command\":16"), std::string::npos) << run.Err;

  const CliRun quiet = RunTessalineCli({"--simulate", "read"});
  EXPECT_EQ(quiet.Err, "");
}

TEST(CliDevices, WithoutAGeneratorDeviceCommandsEndWithExitCode3) {
  if (!RealGenerators().empty()) GTEST_SKIP() << "a generator is plugged in";
  for (const std::vector<std::string>& args : {std::vector<std::string>{"read"}, {"set", "--low-on", "on"}}) {
    SCOPED_TRACE(args[0]);
    const CliRun run = RunTessalineCli(args);
    EXPECT_EQ(run.ExitCode, 3);
    EXPECT_EQ(run.Err, "No generator found.\n");
    EXPECT_EQ(run.Out, "");
  }
}

TEST(CliDevices, FailuresEndWithTheirExitCodeAndMessage) {
  struct Case {
    std::vector<std::string> Args;
    int ExitCode;
    std::string Err;
  };
  ResetBench();
  const std::vector<Case> cases = {
      {{"--simulate", "read", "--device", "/dev/hidraw0"}, 3, "No generator at /dev/hidraw0.\n"},
      {{"--simulate", "set", "--low-level", "31"}, 2, "--low-level '31' is not a level of 10 to 30 dBmV\n"},
      {{"--simulate", "set", "--high-level", "9.5"}, 2, "--high-level '9.5' is not a level of 10 to 30 dBmV\n"},
      {{"--simulate", "set", "--low-channel", "S3"},
       2,
       "channel 'S3' is not in the low band list (see: tessaline-cli lists STANDARD)\n"},
      // After the read, before any write: a level between this generator's steps.
      {{"--simulate", "set", "--low-level", "20.7"},
       2,
       "Low band Level: 20.7 dBmV is not a level this generator can hold: it sets levels in steps of 1.0 dBmV.\n"},
      // More than the generator's resolution is refused, never rounded.
      {{"--simulate", "set", "--low-level", "25.0000004"},
       2,
       "Low band Level: 25.0000004 dBmV is not a level this generator can hold: it sets levels in steps of 1.0 "
       "dBmV.\n"},
      {{"--simulate", "set", "--low-pilots", "130.0005,131"},
       2,
       "--low-pilots: '130.0005' is no frequency in MHz with at most three decimals\n"},
      {{"--simulate", "set", "--low-channel", "14", "--low-pilots", "120,126"},
       2,
       "--low-channel excludes --low-pilots\n"},
      {{"--simulate", "set", "--low-pilots", "120"}, 2, "--low-pilots '120' is not two MHz values F1,F2\n"},
      {{"--simulate", "set", "--low-channel", "- Customized -", "--low-code", "2"},
       2,
       "the low band has no channel selected; a code needs one (--low-channel)\n"},
      {{"--simulate", "set", "--high-code", "5"}, 2, "--high-code takes 1 to 4, not '5'\n"},
      // Pilots the window would clamp are refused, with the band's limits:
      // those of the device's standard once it has been read.
      {{"--simulate", "set", "--low-pilots", "118,126"},
       2,
       "--low-pilots: 118 MHz lies outside the low band, 119.995 to 300.005 MHz\n"},
      {{"--simulate", "set", "--standard", "pal-bg", "--high-pilots", "400,1100"},
       2,
       "--high-pilots: 1100 MHz lies outside the high band, 302.995 to 1029.005 MHz\n"},
      {{"--simulate", "set", "--low-on", "yes"}, 2, "--low-on takes on or off, not 'yes'\n"},
      {{"--simulate", "set", "--standard", "pal-nl"},
       2,
       "STANDARD 'pal-nl' has no band lists: use ntsc, pal-bg or pal-dk\n"},
      // Refused before any device is opened: no generator here, yet exit 2.
      {{"set"}, 2, "set: nothing to change; give --standard or a band option (see --help)\n"},
      {{"set", "--json"}, 2, "set: nothing to change; give --standard or a band option (see --help)\n"},
      {{"set", "--low-pilots", "100,150"},
       2,
       "--low-pilots: 100 MHz lies outside the low band, 110.995 to 301.005 MHz\n"},
      // A channel in no standard's list: refused before the device is read.
      {{"set", "--low-channel", "99"},
       2,
       "channel '99' is not in the low band list of any standard (see: tessaline-cli lists STANDARD)\n"},
      {{"set", "--standard", "ntsc", "--high-channel", "S21"},
       2,
       "channel 'S21' is not in the high band list of NTSC (see: tessaline-cli lists STANDARD)\n"},
      {{"set", "--high-pilots", "299,301"},
       2,
       "--high-pilots: 299 MHz lies outside the high band, 299.995 to 1104.005 MHz\n"},
      {{"set", "--low-pilots", "120,126", "--low-code", "2"},
       2,
       "--low-code needs a channel; --low-pilots selects \"- Customized -\", which has no code\n"},
      {{"set", "--standard", "secam"}, 2, "unknown STANDARD 'secam': use ntsc, pal-bg or pal-dk\n"},
      {{"set", "--standard", "pal-nl"}, 2, "STANDARD 'pal-nl' has no band lists: use ntsc, pal-bg or pal-dk\n"},
      {{"read", "--device", ""}, 2, "--device needs a PATH or a SERIAL (see: tessaline-cli devices)\n"},
      {{"set", "--device", "", "--low-on", "on"},
       2,
       "--device needs a PATH or a SERIAL (see: tessaline-cli devices)\n"},
      {{"apply", "-"},
       2,
       "not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 1: "
       "syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
       "literal\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    const CliRun run = RunTessalineCli(c.Args);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(run.Out, "");
  }
}

// What the generator holds is never taken for what was typed: a typed pilot
// goes as typed, and a code byte that is none of the four is never kept
// beside pilots made with another code.
TEST(CliDevices, SetSendsWhatWasTypedExactly) {
  std::string held = SimulatedJson(16, "1", "20");
  const auto replace = [&held](const std::string& from, const std::string& to) {
    held.replace(held.find(from), from.size(), to);
  };
  replace(R"("channel":1,"code":0,"level":20,"pilot1Hz":120005000)",
          R"("channel":0,"code":7,"level":20,"pilot1Hz":123000400)");
  ResetBench();
  ASSERT_EQ(RunTessalineCli({"simulator", "load", "-"}, held).ExitCode, 0);

  const CliRun channel = RunTessalineCli({"--simulate", "set", "--low-channel", "20"});
  EXPECT_EQ(channel.ExitCode, 2);
  EXPECT_EQ(channel.Err,
            "the low band's code byte 7 is none of the codes 1 to 4; give --low-code with --low-channel\n");
  // The new standard's first channel needs a code just as well.
  const CliRun standard = RunTessalineCli({"--simulate", "set", "--standard", "pal-bg"});
  EXPECT_EQ(standard.ExitCode, 2);
  EXPECT_EQ(standard.Err, "the low band's code byte 7 is none of the codes 1 to 4; give --low-code with --standard\n");

  const CliRun pilots = RunTessalineCli({"--simulate", "set", "--json", "--low-pilots", "123.000,129.005"});
  EXPECT_EQ(pilots.ExitCode, 0) << pilots.Err;
  EXPECT_NE(pilots.Out.find(R"("pilot1Hz":123000000,"pilot2Hz":129005000)"), std::string::npos) << pilots.Out;

  const CliRun coded = RunTessalineCli({"--simulate", "set", "--low-channel", "20", "--low-code", "2"});
  EXPECT_EQ(coded.ExitCode, 0) << coded.Err;
  EXPECT_NE(coded.Out.find("\nlow\ton\t20/159MHz\t2\t"), std::string::npos) << coded.Out;
  ResetBench();
}

TEST(CliDevices, ApplyEndsWithExit5WhenTheGeneratorDidNotTakeEveryField) {
  const std::string profile = SimulatedJson(16, "1", "25");
  const std::string off = R"("high":{"on":1,)";
  std::string wanted = profile;
  wanted.replace(wanted.find(off), off.size(), R"("high":{"on":0,)");
  ResetBench();
  ASSERT_EQ(RunTessalineCli({"simulator", "fault", "ignore-writes"}).ExitCode, 0);
  const CliRun run = RunTessalineCli({"--simulate", "apply", "-"}, wanted);
  ResetBench();
  EXPECT_EQ(run.ExitCode, 5);
  EXPECT_EQ(run.Err,
            "Error get device echo.\nThe generator holds High band On/Off On; Off was sent.\n"
            "The generator holds High band Level 20.0 dBmV; 25.0 dBmV was sent.\n");
  EXPECT_EQ(run.Out, "");
}

TEST(CliDevices, ApplyWritesAProfileThroughTheWindowsRules) {
  // A profile from another generator: levels as codes (Hardware 0), other
  // device-owned bytes, a channel-mode low band and a customized high band.
  const std::string profile =
      R"({"command":16,"opaque1":1,"hardware":0,"tvStandard":0,)"
      R"("low":{"on":0,"channel":2,"code":1,"level":44,"pilot1Hz":1,"pilot2Hz":2},)"
      R"("high":{"on":1,"channel":0,"code":0,"level":50,"pilot1Hz":400123000,"pilot2Hz":410000000},)"
      R"("opaqueTail":"000000000000000000000000000000000000000000000000000000000000000000000000"})";
  ResetBench();
  const CliRun run = RunTessalineCli({"--simulate", "apply", "--json", "-"}, profile);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  // Device-owned bytes from the device; levels in its whole dBmV (20.0, and
  // 23.0 where "- Customized -" counts as the plan's lowest channel); the
  // channel's pilots from the channel and code "2".
  EXPECT_EQ(run.Out, R"({"command":32,"opaque1":90,"hardware":1,"tvStandard":0,)"
                     R"("low":{"on":0,"channel":2,"code":1,"level":20,"pilot1Hz":125995000,"pilot2Hz":131995000},)"
                     R"("high":{"on":1,"channel":0,"code":0,"level":23,"pilot1Hz":400123000,"pilot2Hz":410000000},)"
                     R"("opaqueTail":"a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbdbebfc0c1c2c3"})"
                     "\n");

  // read --json, then apply: a settings profile that comes back as it was.
  ResetBench();
  const CliRun read = RunTessalineCli({"--simulate", "read", "--json"});
  const CliRun again = RunTessalineCli({"--simulate", "apply", "-"}, read.Out);
  EXPECT_EQ(again.ExitCode, 0) << again.Err;
  EXPECT_EQ(again.Out, Generator1 + "standard\tNTSC\n" + FactoryLow + FactoryHigh);

  // What the window could not show, and a profile not read exactly, is
  // refused before a device is opened: one message, exit 2.
  const std::string good = SimulatedJson(16, "1", "20");
  const auto edited = [&good](const std::string& from, const std::string& to) {
    std::string json = good;
    json.replace(json.find(from), from.size(), to);
    return json;
  };
  struct Case {
    std::string Json;
    std::string Err;
  };
  const std::vector<Case> refused = {
      {edited(R"("tvStandard":0)", R"("tvStandard":3)"), "tvStandard 3 is no TV standard (0, 1 or 2)\n"},
      {edited(R"("channel":1,"code":0,"level":20,"pilot1Hz":120005000)",
              R"("channel":31,"code":0,"level":20,"pilot1Hz":120005000)"),
       "Low band channel 31 is not in the list (0..30)\n"},
      {edited(R"("on":1,"channel":1,"code":0,"level":20,"pilot1Hz":300005000)",
              R"("on":1,"channel":1,"code":4,"level":20,"pilot1Hz":300005000)"),
       "High band code 4 is not 0..3\n"},
      {edited(R"("level":20,"pilot1Hz":120005000)", R"("level":5,"pilot1Hz":120005000)"),
       "Low band level 5.0 dBmV is not 10.0 to 30.0\n"},
      {edited(R"("on":1,"channel":1,"code":0,"level":20,"pilot1Hz":300005000)",
              R"("on":1,"channel":0,"code":0,"level":20,"pilot1Hz":299994000)"),
       "High band Pilot1 299.994 MHz lies outside 299.995 to 1104.005 MHz\n"},
      {edited(R"("on":1,"channel":1,"code":0,"level":20,"pilot1Hz":300005000)",
              R"("on":1,"channel":0,"code":0,"level":20,"pilot1Hz":300005001)"),
       "High band Pilot1 300005001 Hz is no whole number of kHz, as the window types pilots\n"},
      {edited(R"("low":{"on":1)", R"("low":{"on":2)"), "Low band on 2 is not 0 (off) or 1 (on)\n"},
      {edited(R"("hardware":1,)", ""), "\"hardware\": is missing\n"},
      {edited(R"("level":20,"pilot1Hz":120005000)", R"("pilot1Hz":120005000)"), "\"low.level\": is missing\n"},
      {edited(R"("level":20,"pilot1Hz":120005000)", R"("level":20.0,"pilot1Hz":120005000)"),
       "\"low.level\": must be an integer, written without a point or exponent\n"},
      {edited(R"("opaque1":90,)", R"("opaque1":90,"opaque1":91,)"), "\"opaque1\": is given twice\n"},
      {edited(R"("low":{"on":1,)", R"("low":{"on":1,"on":0,)"), "\"low.on\": is given twice\n"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.Json);
    const CliRun bad = RunTessalineCli({"apply", "-"}, c.Json);
    EXPECT_EQ(bad.ExitCode, 2);
    EXPECT_EQ(bad.Err, c.Err);
    EXPECT_EQ(bad.Out, "");
  }

  // A level this generator cannot hold is refused once it has been read,
  // and nothing is written.
  std::string codes = edited(R"("hardware":1,)", R"("hardware":0,)");
  codes.replace(codes.find(R"("level":20,"pilot1Hz":120005000)"), 10, R"("level":45)");  // 20.5 dBmV at 14/123MHz
  codes.replace(codes.find(R"("level":20,"pilot1Hz":300005000)"), 10, R"("level":48)");  // 20.0 dBmV at 37/303MHz
  ExpectRefusedAfterRead(RunTessalineCli({"--simulate", "apply", "--verbose", "-"}, codes), HalfStepRefused);
}

// read --profile, apply, read --profile: the readable profile gives a
// generator of either hardware the settings it was read from, a customized
// band included, and goes from one hardware to the other where the levels
// allow.
TEST(CliDevices, AReadableProfileRoundTrips) {
  ResetBench();
  ASSERT_EQ(RunTessalineCli({"simulator", "plug", "--serial", "LAB-0", "--hardware", "0"}).ExitCode, 0);
  struct Case {
    std::string Device;
    std::string HighLevel;  // half a dB only where the generator holds it
  };
  for (const Case& c : {Case{"SIM-0001", "25"}, Case{"LAB-0", "20.5"}}) {
    SCOPED_TRACE(c.Device);
    const CliRun set = RunTessalineCli(
        {"--simulate",    "set",         "--device",     c.Device,   "--standard",  "pal-bg", "--low-on",  "on",
         "--low-channel", "E5/178MHz",   "--low-code",   "2",        "--low-level", "21",     "--high-on", "on",
         "--high-pilots", "400.123,410", "--high-level", c.HighLevel});
    ASSERT_EQ(set.ExitCode, 0) << set.Err;
    const std::string raw = RunTessalineCli({"--simulate", "read", "--json", "--device", c.Device}).Out;
    const CliRun read = RunTessalineCli({"--simulate", "read", "--profile", "--device", c.Device});
    ASSERT_EQ(read.ExitCode, 0) << read.Err;
    EXPECT_EQ(read.Out, R"({
  "standard": "PAL B/G",
  "low": {
    "on": true,
    "channel": "E5/178MHz",
    "code": "2",
    "levelDbmv": 21.0
  },
  "high": {
    "on": true,
    "channel": "- Customized -",
    "pilot1MHz": 400.123,
    "pilot2MHz": 410.0,
    "code": "1",
    "levelDbmv": )" + (c.HighLevel == "25" ? std::string("25.0") : c.HighLevel) +
                            "\n  }\n}\n");

    // Elsewhere, then back by the profile: every byte as it was.
    ASSERT_EQ(RunTessalineCli({"--simulate", "set", "--device", c.Device, "--standard", "ntsc"}).ExitCode, 0);
    const CliRun apply = RunTessalineCli({"--simulate", "apply", "--device", c.Device, "-"}, read.Out);
    EXPECT_EQ(apply.ExitCode, 0) << apply.Err;
    EXPECT_EQ(RunTessalineCli({"--simulate", "read", "--profile", "--device", c.Device}).Out, read.Out);
    std::string rawAfter = RunTessalineCli({"--simulate", "read", "--json", "--device", c.Device}).Out;
    EXPECT_EQ(rawAfter, raw);
  }
  // Whole levels go from hardware 1 to hardware 0 as they are.
  const std::string whole = RunTessalineCli({"--simulate", "read", "--profile", "--device", "SIM-0001"}).Out;
  EXPECT_EQ(RunTessalineCli({"--simulate", "apply", "--device", "LAB-0", "-"}, whole).ExitCode, 0);
  EXPECT_EQ(RunTessalineCli({"--simulate", "read", "--profile", "--device", "LAB-0"}).Out, whole);
}

// A readable profile not read exactly is refused before a device is
// opened: one message, exit 2, nothing sent; a level the generator cannot
// hold once it has been read, and nothing is written.
TEST(CliDevices, AReadableProfileNotExactIsRefused) {
  ResetBench();
  const std::string good = RunTessalineCli({"--simulate", "read", "--profile"}).Out;
  const auto edited = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    return text.replace(text.find(from), from.size(), to);
  };
  struct Case {
    std::string Text;
    std::string Err;
  };
  const std::vector<Case> refused = {
      {edited("\"code\": \"1\",", ""), "\"low.code\": is missing\n"},
      {edited("\"on\": true,", "\"on\": true, \"on\": true,"), "\"low.on\": is given twice\n"},
      {edited("14/123MHz", "E5/178MHz"), "\"low.channel\": \"E5/178MHz\" is not in the NTSC low band list\n"},
      {edited("\"code\": \"1\"", "\"code\": \"5\""), "\"low.code\": must be \"1\", \"2\", \"3\" or \"4\"\n"},
      {edited("20.0", "20.2"),
       "\"low.levelDbmv\": 20.2 dBmV lies between a generator's levels: they go in steps of 0.5 dBmV (whole dBmV "
       "with hardware 1)\n"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.Text);
    const CliRun bad = RunTessalineCli({"--simulate", "apply", "--verbose", "-"}, c.Text);
    EXPECT_EQ(bad.ExitCode, 2);
    EXPECT_EQ(bad.Err, c.Err);
    EXPECT_EQ(bad.Out, "");
  }
  ExpectRefusedAfterRead(RunTessalineCli({"--simulate", "apply", "--verbose", "-"}, edited("20.0", "20.5")),
                         HalfStepRefused);
  EXPECT_EQ(RunTessalineCli({"--simulate", "read", "--profile"}).Out, good);
}

}  // namespace
}  // namespace tessaline::testing
