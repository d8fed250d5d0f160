// Two programs on one generator of the simulated bench: tessaline-cli
// switching the high band on and off, run after run, while this process
// steps the low band's level as the window does (read again, write, echo).
// Neither may write over what the other has written, and neither may call a
// change confirmed that the generator does not hold.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "CliRunner.h"
#include "core/SettingsEditor.h"
#include "device/DeviceLink.h"
#include "device/GeneratorSession.h"
#include "device/HidController.h"
#include "device/SimulatedBench.h"

namespace tessaline::testing {
namespace {

// The high band as the bench's generator holds it now, read from the
// bench's file (no exchange with the generator).
std::uint8_t HighOnHeld() { return SimulatedBench().Generators().front().Settings.HighOn; }

TEST(SharedGenerator, TwoProgramsNeverWriteOverEachOther) {
#ifdef _WIN32
  // Under wine, sixty programs replacing the bench's state file while others
  // read it meet "Access denied" past every retry: the race is tested on
  // POSIX, where the lock is the same and the file replacement never fails.
  GTEST_SKIP() << "the simulated bench's file cannot be replaced under this much contention under wine";
#endif
  ResetBench();

  // The CLI's side: each run sets the high band the other way; once it says
  // confirmed, the generator must hold that until the next run.
  constexpr int CliRuns = 60;
  std::atomic<bool> cliDone{false};
  std::vector<std::string> cliFaults;
  std::thread cli([&] {
    for (int run = 0; run < CliRuns; ++run) {
      const bool on = run % 2 == 1;
      const CliRun set = RunTessalineCli({"--simulate", "set", "--high-on", on ? "on" : "off"});
      if (set.ExitCode != 0) {
        cliFaults.push_back("run " + std::to_string(run) + " exited " + std::to_string(set.ExitCode) + ": " + set.Err);
      } else if (HighOnHeld() != (on ? 1 : 0)) {
        cliFaults.push_back("run " + std::to_string(run) + " was confirmed, then written over");
      }
    }
    cliDone = true;
  });

  // This process's side: the window's way of stepping the low level up and
  // down; only it changes that level, so the generator must never hold
  // another level than its last confirmed one.
  SimulatedBench bench;
  HidController controller(bench);
  controller.DeviceNotice();
  DeviceLink link;
  link.SetCurrentDevice(controller.CheckOutByIndex(0));
  ASSERT_NE(link.CurrentDevice(), nullptr);
  link.StartWorker();
  GeneratorSession session(link);
  SettingsEditor editor;
  const SessionResult first = session.Read();
  ASSERT_EQ(first.Outcome, SessionOutcome::Read);
  editor.ShowDeviceSettings(*first.Held);
  std::uint8_t ourLevel = first.Held->LowLevel;

  int confirmed = 0;
  std::vector<std::string> ourFaults;
  for (bool up = true; !cliDone; up = !up) {
    ASSERT_TRUE(editor.StepLevel(Band::Low, up));
    const SessionResult result = session.Commit(editor.Known(), editor.Commit());
    editor.Take(result.Learnt());
    switch (result.Outcome) {
      case SessionOutcome::Confirmed:
        ++confirmed;
        ourLevel = result.Sent->LowLevel;
        break;
      case SessionOutcome::ChangedElsewhere:
        // The CLI switched the high band since our last read: nothing of
        // ours was sent, and our level must still be there.
        if (result.Held->LowLevel != ourLevel) ourFaults.push_back("our confirmed level was written over");
        editor.ShowDeviceSettings(*result.Held);
        break;
      default: ourFaults.push_back("commit ended " + WordsFor(result).Message);
    }
  }
  cli.join();

  EXPECT_TRUE(cliFaults.empty()) << cliFaults.size() << " of " << CliRuns << ", first: " << cliFaults.front();
  EXPECT_TRUE(ourFaults.empty()) << ourFaults.size() << " of " << confirmed << ", first: " << ourFaults.front();
  EXPECT_GT(confirmed, CliRuns);  // both programs were at work all along
  const TDeviceSettings final = SimulatedBench().Generators().front().Settings;
  EXPECT_EQ(final.LowLevel, ourLevel);
  EXPECT_EQ(final.HighOn, CliRuns % 2 == 0 ? 1 : 0);
}

}  // namespace
}  // namespace tessaline::testing
