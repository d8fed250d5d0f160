// tessaline-cli verify: the generator compared with what apply would leave
// on it, one line per field that differs, and never a write.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace tessaline::testing {
namespace {

// The settings writes the bench's SIM-0001 has taken.
std::uint64_t SettingsWrites() {
  // The count comes from the bench's own JSON through a separate `simulator show` run, so a test
  // can take it before and after a command and compare the two.
  const CliRun shown = RunTessalineCli({"simulator", "show", "--json"});
  EXPECT_EQ(shown.ExitCode, 0) << shown.Err;
  const nlohmann::json bench = nlohmann::json::parse(shown.Out);
  for (const auto& generator : bench.at("generators")) {
    if (generator.at("serial") == "SIM-0001") return generator.at("settingsWrites").get<std::uint64_t>();
  }
  // ADD_FAILURE records the failure and lets the function go on to its return; the ASSERT and FAIL
  // macros return without a value, so they compile only in void functions.
  ADD_FAILURE() << "no SIM-0001 on the bench: " << shown.Out;
  return 0;
}

void RunOk(const std::vector<std::string>& args, const std::string& input = {}) {
  const CliRun run = RunTessalineCli(args, input);
  // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test carries
  // on with its next statement.
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
}

// Loads SIM-0001 with its own settings JSON changed by `change`.
void LoadChanged(const std::function<void(nlohmann::json&)>& change) {
  // If the read prints no JSON, parse throws and the test fails here, before anything is loaded.
  nlohmann::json held = nlohmann::json::parse(RunTessalineCli({"--simulate", "read", "--json"}).Out);
  change(held);
  RunOk({"simulator", "load", "-"}, held.dump());
}

// Every line gets its own newline, as the tool prints them; an empty list gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(CliVerify, TellsEachFieldThatDiffersAndWritesNothing) {
  // The profile is read once, from the factory state. Each case resets the bench to that state
  // before its change, so the differences found come from the change alone.
  ResetBench();
  // The factory settings: NTSC, low 14/123MHz code 1 at 20.0 dBmV, high
  // 37/303MHz code 1 at 20.0 dBmV, both on.
  const std::string profile = RunTessalineCli({"--simulate", "read", "--profile"}).Out;
  struct Case {
    const char* Name;
    // Kept as a callable because it must run inside the loop, after that case's ResetBench; run
    // while the table is built, its effect would be wiped by the reset.
    std::function<void()> Change;  // what is done to the generator first
    std::vector<std::string> Lines;
  };
  const auto set = [](std::vector<std::string> options) {
    // The options are captured by copy: the returned callable runs long after this parameter is
    // gone.
    return [options] {
      std::vector<std::string> args = {"--simulate", "set"};
      args.insert(args.end(), options.begin(), options.end());
      RunOk(args);
    };
  };
  const std::vector<Case> cases = {
      {"matching", [] {}, {}},
      {"on/off", set({"--high-on", "off"}), {"High band On/Off: the generator holds Off; the profile has On."}},
      {"channel",
       set({"--low-channel", "20/159MHz", "--low-code", "1"}),
       {"Low band Channel/Freq: the generator holds 20/159MHz; the profile has 14/123MHz.",
        "Low band Pilot1: the generator holds 156.005 MHz; the profile has 120.005 MHz.",
        "Low band Pilot2: the generator holds 162.005 MHz; the profile has 126.005 MHz."}},
      {"code",
       set({"--high-code", "3"}),
       {"High band Code: the generator holds 3; the profile has 1.",
        "High band Pilot2: the generator holds 305.995 MHz; the profile has 306.005 MHz."}},
      {"level",
       set({"--low-level", "23"}),
       {"Low band Level: the generator holds 23.0 dBmV; the profile has 20.0 dBmV."}},
      {"typed pilots",
       set({"--low-pilots", "121.5,127.5"}),
       {"Low band Channel/Freq: the generator holds - Customized -; the profile has 14/123MHz.",
        "Low band Pilot1: the generator holds 121.500 MHz; the profile has 120.005 MHz.",
        "Low band Pilot2: the generator holds 127.500 MHz; the profile has 126.005 MHz."}},
      {"standard",
       set({"--standard", "pal-bg"}),
       // The new standard switched both bands off on its own first channels.
       {"TV standard: the generator holds PAL B/G; the profile has NTSC.",
        "Low band On/Off: the generator holds Off; the profile has On.",
        "Low band Pilot1: the generator holds 119.005 MHz; the profile has 120.005 MHz.",
        "Low band Pilot2: the generator holds 125.005 MHz; the profile has 126.005 MHz.",
        "High band On/Off: the generator holds Off; the profile has On.",
        "High band Pilot1: the generator holds 303.005 MHz; the profile has 300.005 MHz.",
        "High band Pilot2: the generator holds 309.005 MHz; the profile has 306.005 MHz."}},
      // Fields beyond the lists, which no profile can name.
      {"odd fields",
       [] {
         // Loading changes just these three fields. The pilots stay at their factory values, so no
         // pilot lines are expected, unlike in the channel case, where choosing a channel moves
         // them too.
         LoadChanged([](nlohmann::json& held) {
           held["low"]["channel"] = 200;
           held["low"]["code"] = 9;
           held["high"]["on"] = 5;
         });
       },
       {"Low band Channel/Freq: the generator holds item 200; the profile has 14/123MHz.",
        "Low band Code: the generator holds item 9; the profile has 1.",
        "High band On/Off: the generator holds value 5; the profile has On."}},
      {"unknown standard",
       [] { LoadChanged([](nlohmann::json& held) { held["tvStandard"] = 7; }); },
       {"TV standard: the generator holds item 7; the profile has NTSC."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetBench();
    c.Change();
    // Taken after the change, since a change made with `set` is itself a settings write; from here
    // on the count must stand still.
    const std::uint64_t writes = SettingsWrites();

    const CliRun verify = RunTessalineCli({"--simulate", "verify", "-"}, profile);
    // A difference has an exit code of its own, 7, which scripts can tell from the 2 of a bad
    // profile and the 3 of no generator.
    EXPECT_EQ(verify.ExitCode, c.Lines.empty() ? 0 : 7) << verify.Err;
    EXPECT_EQ(verify.Out, c.Lines.empty() ? "The generator holds the profile.\n" : Lines(c.Lines));

    const CliRun json = RunTessalineCli({"--simulate", "verify", "--json", "-"}, profile);
    EXPECT_EQ(json.ExitCode, verify.ExitCode) << json.Err;
    const nlohmann::json report = nlohmann::json::parse(json.Out);
    EXPECT_EQ(report.at("matches"), c.Lines.empty());
    // The text lines are rebuilt from the JSON fields, so one table of expectations holds for both
    // outputs. Field "High band Code", holds "3" and profile "1" give "High band Code: the
    // generator holds 3; the profile has 1." The order of the lines counts as well.
    std::vector<std::string> lines;
    for (const auto& difference : report.at("differences")) {
      lines.push_back(difference.at("field").get<std::string>() + ": the generator holds " +
                      difference.at("holds").get<std::string>() + "; the profile has " +
                      difference.at("profile").get<std::string>() + ".");
    }
    EXPECT_EQ(lines, c.Lines);
    // Covers both runs of verify, text and JSON.
    EXPECT_EQ(SettingsWrites(), writes);
  }
}

TEST(CliVerify, NoGeneratorAndABadProfileEndAsApplyEnds) {
  ResetBench();
  const std::string profile = RunTessalineCli({"--simulate", "read", "--profile"}).Out;
  const std::uint64_t writes = SettingsWrites();
  // The first is broken JSON; the second parses, but its content is refused.
  for (const std::string& bad : {std::string("{"), std::string(R"({"tvStandard":3})")}) {
    SCOPED_TRACE(bad);
    const CliRun verify = RunTessalineCli({"--simulate", "verify", "-"}, bad);
    EXPECT_EQ(verify.ExitCode, 2);
    EXPECT_EQ(verify.Out, "");
    const CliRun apply = RunTessalineCli({"--simulate", "apply", "-"}, bad);
    // Comparing with what apply prints keeps the two commands' messages alike without fixing the
    // wording here. The check below it keeps two empty outputs from passing as equal.
    EXPECT_EQ(verify.Err, apply.Err);
    EXPECT_FALSE(verify.Err.empty());
  }
  // The refused apply runs are counted too: a bad profile must be turned down before anything is
  // written.
  EXPECT_EQ(SettingsWrites(), writes);

  // No serial is needed, as the reset bench holds one generator. The profile used from here on is
  // the good one, so the exit code 3 can only come from the missing generator.
  RunOk({"simulator", "unplug"});
  const CliRun none = RunTessalineCli({"--simulate", "verify", "-"}, profile);
  EXPECT_EQ(none.ExitCode, 3);
  EXPECT_EQ(none.Err, "No generator found.\n");
  const CliRun elsewhere = RunTessalineCli({"--simulate", "verify", "--device", "LAB-1", "-"}, profile);
  EXPECT_EQ(elsewhere.ExitCode, 3);
  EXPECT_EQ(elsewhere.Err, "No generator at LAB-1.\n");
}

}  // namespace
}  // namespace tessaline::testing
