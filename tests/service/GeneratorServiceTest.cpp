// The generator service without a window: operator actions against simulated
// generators, with changes made elsewhere, take-overs and unplugs between
// them. After each sequence the generators hold exactly what the actions
// named, and every result says how the action ended.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../device/DeviceTestSupport.h"
#include "SettingsFixtures.h"
#include "device/SimulatedBus.h"
#include "device/SimulatedGenerator.h"
#include "service/GeneratorService.h"

namespace tessaline {
namespace {

using Kind = ActionResult::Kind;

SimulatedIdentity SecondGenerator() {
  SimulatedIdentity id;
  id.Path = "sim:generator-2";
  id.SerialNumber = "SIM-0002";
  return id;
}

// Two generators on one bus, the second unplugged; the service has found
// the first, which holds the baseline.
struct Bench {
  Bench() {
    first.SetSettings(testing::Baseline());
    second.SetSettings(testing::Baseline());
    bus.Attach(first);
    bus.Attach(second);
    second.Unplug();
    service.OnGeneratorChanged = [this] { ++generatorChanges; };
    service.OnNotice = [this](const ServiceNotice& notice) { notices.push_back(notice); };
    service.Link().StartWorker();
    service.Controller().DeviceNotice();
  }
  // Plugs or unplugs as the system would tell it.
  void Replug(SimulatedGenerator& generator, bool plugged) {
    plugged ? generator.Plug() : generator.Unplug();
    service.Controller().DeviceNotice();
  }
  // Another program writes to the generator.
  static void ChangeElsewhere(SimulatedGenerator& generator, const std::function<void(TDeviceSettings&)>& change) {
    TDeviceSettings settings = generator.Settings();
    change(settings);
    generator.SetSettings(settings);
  }

  SimulatedGenerator first;
  SimulatedGenerator second{SecondGenerator()};
  SimulatedBus bus;
  GeneratorService service{bus, testing::AnsweredWait};
  int generatorChanges = 0;
  std::vector<ServiceNotice> notices;
  GeneratorId asked;  // the generator the last question was asked about
};

// One step of a sequence: an action and how it must end, or something done
// outside the service.
struct Step {
  std::function<void(Bench&)> Elsewhere;
  Action Do;
  Kind Expect = Kind::NoChange;
  std::optional<SessionOutcome> Outcome;  // with Ended
  bool AnswerLastQuestion = false;        // Do goes with the operator's yes to the last question
};

Step Act(Action action, Kind expect, std::optional<SessionOutcome> outcome = std::nullopt) {
  Step step;
  step.Do = std::move(action);
  step.Expect = expect;
  step.Outcome = outcome;
  return step;
}
Step Confirmed(Action action) { return Act(std::move(action), Kind::Ended, SessionOutcome::Confirmed); }
Step Answer(Action action, Kind expect, std::optional<SessionOutcome> outcome = std::nullopt) {
  Step step = Act(std::move(action), expect, outcome);
  step.AnswerLastQuestion = true;
  return step;
}
Step Elsewhere(std::function<void(Bench&)> what) {
  Step step;
  step.Elsewhere = std::move(what);
  return step;
}
Step ElsewhereOnFirst(std::function<void(TDeviceSettings&)> change) {
  return Elsewhere([change](Bench& bench) { Bench::ChangeElsewhere(bench.first, change); });
}

void RunSteps(Bench& bench, const std::vector<Step>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const Step& step = steps[i];
    if (step.Elsewhere) {
      step.Elsewhere(bench);
      continue;
    }
    Action action = step.Do;
    if (step.AnswerLastQuestion) {
      action.Answered = true;
      action.About = bench.asked;
    }
    const ActionResult result = bench.service.Do(action);
    if (result.What == Kind::AskFirst) bench.asked = result.About;
    EXPECT_EQ(result.What, step.Expect) << WordsFor(result.Session).Message;
    if (step.Outcome) {
      EXPECT_EQ(result.Session.Outcome, *step.Outcome) << WordsFor(result.Session).Message;
    }
  }
}

// What each generator holds at the end: the baseline with these changes.
using Change = std::function<void(TDeviceSettings&)>;
const Change Unchanged = [](TDeviceSettings&) {};
TDeviceSettings Expected(const Change& change, TDeviceSettings from = testing::Baseline()) {
  change(from);
  return from;
}

constexpr EditRef LowLevel{Band::Low, 0};

TEST(GeneratorService, ActionSequencesChangeOnlyWhatTheyName) {
  struct Case {
    const char* Name;
    std::vector<Step> Steps;
    Change First;
    Change Second = Unchanged;
  };
  // A record the window cannot show whole: a low code byte none of the four.
  const Change oddLowCode = [](TDeviceSettings& s) { s.LowCode = 4; };
  const std::vector<Case> cases = {
      {"AStepWritesTheLevelAlone",
       {Confirmed(Action::Step(Band::Low, true))},
       [](TDeviceSettings& s) { s.LowLevel = 21; }},
      // Undo writes back only the field its write changed: the level set
      // elsewhere meanwhile stays, read live or not.
      {"UndoKeepsAChangeMadeElsewhereAfterALiveRead",
       {Confirmed(Action::Switch(Band::High, false)), ElsewhereOnFirst([](TDeviceSettings& s) { s.LowLevel = 27; }),
        Elsewhere([](Bench& bench) { bench.service.ReadLive(); }), Confirmed(Action::UndoLast())},
       [](TDeviceSettings& s) { s.LowLevel = 27; }},
      {"UndoKeepsAChangeMadeElsewhereNotYetRead",
       {Confirmed(Action::Switch(Band::High, false)), ElsewhereOnFirst([](TDeviceSettings& s) { s.LowLevel = 27; }),
        Confirmed(Action::UndoLast())},
       [](TDeviceSettings& s) { s.LowLevel = 27; }},
      // A second Ctrl+Z undoes no undo.
      {"ASecondUndoHasNothingToUndo",
       {Confirmed(Action::Switch(Band::High, false)), Confirmed(Action::UndoLast()),
        Act(Action::UndoLast(), Kind::NothingToUndo)},
       Unchanged},
      {"UndoIsRefusedWhenItsFieldWasChangedElsewhere",
       {Confirmed(Action::Switch(Band::High, false)), ElsewhereOnFirst([](TDeviceSettings& s) { s.HighOn = 2; }),
        Act(Action::UndoLast(), Kind::UndoRefused), Act(Action::UndoLast(), Kind::UndoRefused)},
       [](TDeviceSettings& s) { s.HighOn = 2; }},
      // Unplugged, loaded with an odd record, plugged again: the undo puts
      // back the one toggle and none of the odd fields.
      {"UndoAfterAReplugWithAnOddRecordPutsBackOneField",
       {Confirmed(Action::Switch(Band::High, false)), Elsewhere([](Bench& bench) {
          bench.Replug(bench.first, false);
          Bench::ChangeElsewhere(bench.first, [](TDeviceSettings& s) {
            s.LowCode = 7;
            s.LowLevel = 5;
            s.LowPilot1Hz = 111111000;
          });
          bench.Replug(bench.first, true);
        }),
        Confirmed(Action::UndoLast())},
       [](TDeviceSettings& s) {
         s.LowCode = 7;
         s.LowLevel = 5;
         s.LowPilot1Hz = 111111000;
       }},
      // A change refused with "nothing was sent" leaves nothing behind: the
      // code chosen afterwards carries neither the step nor the toggle.
      {"ARefusedChangeIsNotSentWithTheNextOne",
       {ElsewhereOnFirst(oddLowCode), Elsewhere([](Bench& bench) { bench.service.Read(); }),
        Act(Action::ChannelOf(Band::Low, 2), Kind::Waiting),
        Act(Action::Step(Band::High, true), Kind::Ended, SessionOutcome::Refused),
        Confirmed(Action::CodeOf(Band::Low, 0))},
       [](TDeviceSettings& s) { s.LowCode = 0; }},
      {"ARefusedChangeOnAnUnknownStandardIsNotSentLater",
       {ElsewhereOnFirst([](TDeviceSettings& s) { s.TvStandard = 9; }),
        Elsewhere([](Bench& bench) { bench.service.Read(); }),
        Act(Action::Step(Band::High, true), Kind::Ended, SessionOutcome::Refused),
        Act(Action::StandardOf(0), Kind::AskFirst),
        Answer(Action::StandardOf(0), Kind::Ended, SessionOutcome::Confirmed)},
       [](TDeviceSettings& s) {
         // The new standard's own change: both bands off on their first channel.
         s.HighOn = 0;
         s.LowOn = 0;
       }},
      // A question belongs to the generator it was asked about.
      {"AnAnswerForAGeneratorTakenOverIsDropped",
       {Act(Action::StandardOf(1), Kind::AskFirst), Elsewhere([](Bench& bench) { bench.Replug(bench.second, true); }),
        Answer(Action::StandardOf(1), Kind::Dropped)},
       Unchanged,
       Unchanged},
      {"AnAnswerForAnUnpluggedGeneratorIsDropped",
       {Act(Action::StandardOf(1), Kind::AskFirst), Elsewhere([](Bench& bench) {
          bench.Replug(bench.first, false);
          bench.Replug(bench.second, true);
        }),
        Answer(Action::StandardOf(1), Kind::Dropped)},
       Unchanged,
       Unchanged},
      // The standard held already is no change, asked or answered.
      {"TheCurrentStandardChosenAgainIsNoChange",
       {Act(Action::StandardOf(0), Kind::NoChange), Answer(Action::StandardOf(0), Kind::NoChange)},
       Unchanged},
      {"TheChannelHeldChosenAgainIsNoChange", {Act(Action::ChannelOf(Band::High, 1), Kind::NoChange)}, Unchanged},
      {"TheCodeHeldChosenAgainIsNoChange", {Act(Action::CodeOf(Band::Low, 0), Kind::NoChange)}, Unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Bench bench;
    ASSERT_TRUE(bench.service.InUse());
    RunSteps(bench, c.Steps);
    EXPECT_EQ(bench.first.Settings(), Expected(c.First));
    EXPECT_EQ(bench.second.Settings(), Expected(c.Second));
  }
}

// The fields an undo refuses for are named, as held and as written.
TEST(GeneratorService, ARefusedUndoNamesWhatChangedElsewhere) {
  Bench bench;
  RunSteps(bench, {Confirmed(Action::Switch(Band::High, false)), Confirmed(Action::Step(Band::Low, true)),
                   ElsewhereOnFirst([](TDeviceSettings& s) { s.LowLevel = 23; })});
  const ActionResult undo = bench.service.Do(Action::UndoLast());
  ASSERT_EQ(undo.What, Kind::UndoRefused);
  ASSERT_EQ(undo.Changed.size(), 1u);
  EXPECT_NE(undo.Changed[0].Field.find("Low band"), std::string::npos) << undo.Changed[0].Field;
  EXPECT_EQ(undo.Changed[0].Held, "23.0 dBmV");
  EXPECT_EQ(undo.Changed[0].Sent, "21.0 dBmV");
  EXPECT_EQ(bench.first.Settings(), Expected([](TDeviceSettings& s) {
              s.HighOn = 0;
              s.LowLevel = 23;
            }));
  // The model shows what the generator holds.
  EXPECT_EQ(bench.service.Model().View(Band::Low).LevelDbmv, 23.0);
}

// After "nothing was sent" the model shows what the generator holds.
TEST(GeneratorService, ARefusedChangeShowsWhatTheGeneratorHolds) {
  Bench bench;
  Bench::ChangeElsewhere(bench.first, [](TDeviceSettings& s) { s.LowCode = 4; });
  bench.service.Read();
  RunSteps(bench, {Act(Action::ChannelOf(Band::Low, 2), Kind::Waiting),
                   Act(Action::Switch(Band::High, false), Kind::Ended, SessionOutcome::Refused)});
  const SettingsEditor& model = bench.service.Model();
  EXPECT_TRUE(model.View(Band::High).On);
  EXPECT_EQ(model.View(Band::Low).Channel, 1);
  EXPECT_FALSE(model.ChoicePending());
}

// What was chosen and not sent belongs to the generator it was chosen for:
// a take-over puts it back and says so, and tells the new generator in use.
TEST(GeneratorService, ATakeOverDropsWhatWasChosenAndTellsIt) {
  Bench bench;
  Bench::ChangeElsewhere(bench.first, [](TDeviceSettings& s) { s.LowCode = 4; });
  bench.service.Read();
  RunSteps(bench, {Act(Action::ChannelOf(Band::Low, 2), Kind::Waiting)});
  const int changes = bench.generatorChanges;
  bench.Replug(bench.second, true);
  EXPECT_EQ(bench.service.Current().Serial, "SIM-0002");
  EXPECT_EQ(bench.generatorChanges, changes + 1);
  EXPECT_FALSE(bench.service.Model().ChoicePending());
  bool told = false;
  for (const ServiceNotice& notice : bench.notices) {
    told = told || (notice.What == ServiceNotice::Kind::TypingDropped && notice.About.Serial == "SIM-0002");
  }
  EXPECT_TRUE(told);
  RunSteps(bench, {Confirmed(Action::Step(Band::Low, true))});
  EXPECT_EQ(bench.second.Settings(), Expected([](TDeviceSettings& s) { s.LowLevel = 21; }));
  EXPECT_EQ(bench.first.Settings().LowChannel, 1);
}

// Choosing a generator in the menu is a change of the generator in use too.
TEST(GeneratorService, ChoosingAGeneratorIsTold) {
  Bench bench;
  bench.Replug(bench.second, true);
  ASSERT_EQ(bench.service.Current().Serial, "SIM-0002");
  const int changes = bench.generatorChanges;
  EXPECT_EQ(bench.service.Do(Action::Choose("sim:generator-1")).What, Kind::Taken);
  EXPECT_EQ(bench.service.Current().Serial, "SIM-0001");
  EXPECT_EQ(bench.generatorChanges, changes + 1);
  EXPECT_EQ(bench.service.Do(Action::Choose("sim:nothing")).What, Kind::NotAnswering);
}

// A "- Customized -" chosen with nothing typed waits for its pilots: no
// live read may put the channel back meanwhile; typing, or a new channel
// waiting for a code, holds it off too.
TEST(GeneratorService, TheLiveReadWaitsForWhatTheOperatorIsDoing) {
  struct Case {
    const char* Name;
    std::vector<Step> Steps;
    bool Allowed;
  };
  const std::vector<Case> cases = {
      {"Idle", {}, true},
      {"CustomizedChosen", {Act(Action::ChannelOf(Band::Low, 0), Kind::Taken)}, false},
      {"Typing", {Act(Action::TypeInto(LowLevel, "2"), Kind::Taken)}, false},
      {"TypingReverted",
       {Act(Action::TypeInto(LowLevel, "2"), Kind::Taken), Act(Action::RevertEdit(LowLevel), Kind::Taken)},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Bench bench;
    RunSteps(bench, c.Steps);
    EXPECT_EQ(bench.service.LiveReadAllowed(), c.Allowed);
  }
}

// After "changed elsewhere" the typing that Enter sent comes back, still
// not sent, unless its own field was the one changed elsewhere.
TEST(GeneratorService, TypingSurvivesAChangeElsewhereOfAnotherField) {
  struct Case {
    const char* Name;
    Change Elsewhere;
    EntryState Left;
  };
  const std::vector<Case> cases = {
      {"AnotherField", [](TDeviceSettings& s) { s.HighOn = 0; }, EntryState::Typed},
      {"TheTypedField", [](TDeviceSettings& s) { s.LowLevel = 27; }, EntryState::Held},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Bench bench;
    Bench::ChangeElsewhere(bench.first, c.Elsewhere);
    RunSteps(bench, {Act(Action::TypeInto(LowLevel, "22"), Kind::Taken),
                     Act(Action::EnterIn(LowLevel), Kind::Ended, SessionOutcome::ChangedElsewhere)});
    const Entry& entry = bench.service.Model().View(Band::Low).EntryOf(0);
    EXPECT_EQ(entry.State, c.Left);
    if (c.Left == EntryState::Typed) {
      EXPECT_EQ(bench.service.Model().Text(LowLevel), "22");
    }
    EXPECT_EQ(bench.first.Settings(), Expected(c.Elsewhere));
  }
}

// The last confirmed write is kept per generator, for the settings sheet.
TEST(GeneratorService, TheLastConfirmedWriteBelongsToItsGenerator) {
  Bench bench;
  EXPECT_FALSE(bench.service.LastConfirmed());
  RunSteps(bench, {Confirmed(Action::Step(Band::Low, true))});
  ASSERT_TRUE(bench.service.LastConfirmed());
  EXPECT_EQ(bench.service.LastConfirmed()->LowLevel, 21);
  bench.Replug(bench.second, true);
  EXPECT_FALSE(bench.service.LastConfirmed());
  EXPECT_EQ(bench.service.Do(Action::UndoLast()).What, Kind::NothingToUndo);
}

}  // namespace
}  // namespace tessaline
