// The editing rules of the window and the command line, in one table: each
// case starts from a settings record as the device answers it, runs the
// operator's actions on the model and checks what a commit sends (or why it
// sends nothing) and what the controls show.

#include "core/SettingsEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessaline {
namespace {

// NTSC, whole-dBmV levels; low band off on 14/123MHz, high band on 37/303MHz.
TDeviceSettings Baseline() {
  TDeviceSettings s;
  s.Command = cmdReadSettings;
  s.Opaque1 = 0x5A;
  s.Hardware = 1;
  s.LowChannel = 1;
  s.LowLevel = 20;
  s.LowPilot1Hz = 120005000;
  s.LowPilot2Hz = 126005000;
  s.HighOn = 1;
  s.HighChannel = 1;
  s.HighLevel = 25;
  s.HighPilot1Hz = 300005000;
  s.HighPilot2Hz = 306005000;
  s.OpaqueTail[0] = 0xA5;
  return s;
}

// The same with level codes (Hardware 0): 20.0 dBmV on both channels.
TDeviceSettings Coded() {
  TDeviceSettings s = Baseline();
  s.Hardware = 0;
  s.LowLevel = 44;   // 14/123MHz, tilt 9
  s.HighLevel = 48;  // 37/303MHz, tilt 7
  return s;
}

struct Case {
  const char* Name;
  TDeviceSettings Reply;
  std::function<void(SettingsEditor&)> Act;
  // The record a commit sends: the reply changed by this. Empty when the
  // commit sends nothing.
  std::optional<std::function<void(TDeviceSettings&)>> Sent;
  std::string Refusal;  // the message when the commit is refused
  std::function<void(const SettingsEditor&)> Shown = {};
};

void Low(SettingsEditor& e, const std::string& pilot1, const std::string& pilot2) {
  e.SelectChannel(Band::Low, 0);
  e.SetPilotText(Band::Low, 1, pilot1, true);
  e.SetPilotText(Band::Low, 2, pilot2, true);
}

const std::vector<Case>& Cases() {
  using S = TDeviceSettings;
  using E = SettingsEditor;
  static const std::vector<Case> cases = {
      // --- a reply shown marks nothing; nothing is sent until a change
      {"reply alone sends nothing", Baseline(), [](E&) {}, std::nullopt, ""},
      // --- each handler's rule
      {"on/off toggle", Baseline(), [](E& e) { e.SetOn(Band::Low, true); }, [](S& s) { s.LowOn = 1; }, ""},
      {"channel recomputes the pilots with the code", Baseline(),
       [](E& e) {
         e.SelectCode(Band::High, 1);
         e.SelectChannel(Band::High, 134);
       },
       [](S& s) {
         s.HighChannel = 134, s.HighCode = 1;
         s.HighPilot1Hz = 1097995000, s.HighPilot2Hz = 1103995000;
       },
       ""},
      {"code 3", Baseline(), [](E& e) { e.SelectCode(Band::Low, 2); },
       [](S& s) { s.LowCode = 2, s.LowPilot2Hz = 125995000; }, ""},
      {"standard change: both off, first channels, pilots recomputed", Baseline(),
       [](E& e) { e.ChangeStandard(1); },
       [](S& s) {
         s.TvStandard = 1, s.HighOn = 0;
         s.LowPilot1Hz = 119005000, s.LowPilot2Hz = 125005000;
         s.HighPilot1Hz = 303005000, s.HighPilot2Hz = 309005000;
       },
       "",
       [](const E& e) {
         EXPECT_EQ(e.Items(Band::Low).size(), 27u);
         EXPECT_EQ(e.Limits().TopChannelMHz, 1026);
       }},
      {"level up, whole dBmV", Baseline(), [](E& e) { e.StepLevel(Band::Low, true); },
       [](S& s) { s.LowLevel = 21; }, ""},
      {"level down, level code at the channel's tilt", Coded(), [](E& e) { e.StepLevel(Band::High, false); },
       [](S& s) { s.HighLevel = 47; }, "", [](const E& e) { EXPECT_EQ(e.View(Band::High).Level, "19.5"); }},
      {"level step stops at 30.0 and still sends", [] { S s = Baseline(); s.LowLevel = 30; return s; }(),
       [](E& e) { e.StepLevel(Band::Low, true); }, [](S&) {}, ""},
      {"level 0.0 shown, kept by another action", [] { S s = Baseline(); s.LowLevel = 0; return s; }(),
       [](E& e) { e.SetOn(Band::High, false); }, [](S& s) { s.HighOn = 0; }, "",
       [](const E& e) { EXPECT_EQ(e.View(Band::Low).Level, "0.0"); }},
      {"level 0.0 up becomes 10.0", [] { S s = Baseline(); s.LowLevel = 0; return s; }(),
       [](E& e) { e.StepLevel(Band::Low, true); }, [](S& s) { s.LowLevel = 10; }, ""},
      {"\"- Customized -\" alone sends nothing and frees the pilots", Baseline(),
       [](E& e) { e.SelectChannel(Band::Low, 0); }, std::nullopt, "",
       [](const E& e) { EXPECT_TRUE(e.View(Band::Low).Custom); }},
      {"typing marks an edit; the typed pilots go with the next commit", Baseline(),
       [](E& e) { Low(e, "135.005", "140"); },
       [](S& s) { s.LowChannel = 0, s.LowPilot1Hz = 135005000, s.LowPilot2Hz = 140000000; }, "",
       [](const E& e) { EXPECT_EQ(e.View(Band::Low).Pilot2, "140.000"); }},
      {"text set without the focus marks nothing", Baseline(),
       [](E& e) {
         e.SelectChannel(Band::Low, 0);
         e.SetPilotText(Band::Low, 1, "130", false);
       },
       std::nullopt, ""},
      {"standard change keeps the band modes", Baseline(),
       [](E& e) {
         e.SelectChannel(Band::High, 0);
         e.ChangeStandard(2);
       },
       [](S& s) {
         s.TvStandard = 2, s.HighOn = 0;
         s.LowPilot1Hz = 111005000, s.LowPilot2Hz = 117005000;
         s.HighPilot1Hz = 303005000, s.HighPilot2Hz = 309005000;
       },
       "",
       [](const E& e) {
         EXPECT_TRUE(e.View(Band::High).Custom);
         EXPECT_EQ(e.View(Band::High).Channel, 1);
       }},
      // --- mended: Enter and every commit check only what the operator can type
      {"channel pilots below the band are never moved", Baseline(),
       [](E& e) {
         e.SelectCode(Band::High, 1);  // 37/303MHz code 2: Pilot1 299.995, below 300.005
         e.StepLevel(Band::Low, true);
       },
       [](S& s) {
         s.HighCode = 1, s.HighPilot1Hz = 299995000, s.HighPilot2Hz = 305995000;
         s.LowLevel = 21;
       },
       "", [](const E& e) { EXPECT_EQ(e.View(Band::High).Pilot1, "299.995"); }},
      {"typed pilots beyond the band go onto the limits, by any commit", Baseline(),
       [](E& e) {
         Low(e, "5000", "100");
         e.StepLevel(Band::High, true);
       },
       [](S& s) {
         s.LowChannel = 0, s.LowPilot1Hz = 300000000, s.LowPilot2Hz = 123000000;
         s.HighLevel = 26;
       },
       "",
       [](const E& e) {
         EXPECT_EQ(e.View(Band::Low).Pilot1, "300.000");
         EXPECT_EQ(e.View(Band::Low).Pilot2, "123.000");
       }},
      {"an emptied pilot sends nothing, whatever commits", Baseline(),
       [](E& e) {
         Low(e, "", "130");
         e.SetOn(Band::High, false);
       },
       std::nullopt, "Error Low band Pilot1 freq."},
      {"unreadable (pasted) text sends nothing", Baseline(),
       [](E& e) {
         e.SelectChannel(Band::High, 0);
         e.SetPilotText(Band::High, 2, "3,5e2", true);
       },
       std::nullopt, "Error High band Pilot2 freq."},
      {"the check stops at the first bad edit; those before are rewritten", Baseline(),
       [](E& e) {
         Low(e, "1", "1");
         e.SelectChannel(Band::High, 0);
         e.SetPilotText(Band::High, 1, "", true);
       },
       std::nullopt, "Error High band Pilot1 freq.",
       [](const E& e) {
         EXPECT_EQ(e.View(Band::Low).Pilot1, "123.000");
         EXPECT_EQ(e.View(Band::Low).Pilot2, "123.000");
       }},
      // --- replies beyond the lists
      {"unknown standard: a range error in the operator's words", [] { S s = Baseline(); s.TvStandard = 3; return s; }(),
       [](E& e) { e.SetOn(Band::Low, true); }, std::nullopt, "TV standard: no selection is out of range"},
      {"channel beyond the list blocks every commit", [] { S s = Baseline(); s.LowChannel = 200; return s; }(),
       [](E& e) { e.SetOn(Band::High, false); }, std::nullopt, ""},
      {"code beyond the list is kept", [] { S s = Baseline(); s.HighCode = 9; return s; }(),
       [](E& e) { e.SetOn(Band::High, false); }, [](S& s) { s.HighOn = 0; }, "",
       [](const E& e) { EXPECT_EQ(e.View(Band::High).Code, -1); }},
  };
  return cases;
}

TEST(SettingsEditor, RulesTable) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.Name);
    SettingsEditor editor;
    editor.ShowDeviceSettings(c.Reply);
    EXPECT_FALSE(editor.EditPending());
    c.Act(editor);
    const CommitOutcome outcome = editor.Commit();
    if (c.Sent) {
      ASSERT_EQ(outcome.Result, CommitOutcome::Kind::Ready) << outcome.Message;
      TDeviceSettings expected = c.Reply;
      (*c.Sent)(expected);
      EXPECT_TRUE(outcome.Settings == expected);
      EXPECT_EQ(GetBand(outcome.Settings, Band::Low), GetBand(expected, Band::Low));
      EXPECT_EQ(GetBand(outcome.Settings, Band::High), GetBand(expected, Band::High));
    } else {
      EXPECT_NE(outcome.Result, CommitOutcome::Kind::Ready);
      EXPECT_EQ(outcome.Message, c.Refusal);
      EXPECT_EQ(outcome.Result,
                c.Refusal.empty() ? CommitOutcome::Kind::NotReady : CommitOutcome::Kind::Refused);
    }
    if (c.Shown) c.Shown(editor);
  }
}

TEST(SettingsEditor, ShowsARecordAsTheWindowShowsIt) {
  TDeviceSettings reply = Coded();
  reply.TvStandard = 1;
  reply.LowOn = 2;     // only 1 means on
  reply.LowCode = 2;
  reply.HighLevel = 100;  // 46.0 dBmV at S21/306MHz, shown at the limit
  reply.LowPilot1Hz = 135005123;
  SettingsEditor editor;
  editor.ShowDeviceSettings(reply);
  EXPECT_EQ(editor.LevelStep(), 0.5);
  EXPECT_EQ(editor.StandardIndex(), 1);
  const BandView& low = editor.View(Band::Low);
  EXPECT_FALSE(low.On);
  EXPECT_EQ(low.Code, 2);
  EXPECT_EQ(low.Level, "20.0");
  EXPECT_EQ(low.Pilot1, "135.005");
  EXPECT_FALSE(low.Custom);
  EXPECT_EQ(editor.View(Band::High).Level, "30.0");

  // A commit stores what the edits show.
  editor.SetOn(Band::Low, true);
  EXPECT_EQ(editor.Commit().Settings.LowPilot1Hz, 135005000u);
}

TEST(SettingsEditor, NothingIsWrittenUntilTheDevicesSettingsAreKnown) {
  SettingsEditor editor;
  EXPECT_FALSE(editor.SettingsRead());
  EXPECT_FALSE(editor.DeviceStillHolds(TDeviceSettings{}));  // not even an all-zero device

  editor.ShowDeviceSettings(Baseline());
  EXPECT_TRUE(editor.DeviceStillHolds(Baseline()));
  TDeviceSettings elsewhere = Baseline();
  elsewhere.HighLevel = 12;
  EXPECT_FALSE(editor.DeviceStillHolds(elsewhere));
  TDeviceSettings otherHardware = Baseline();
  otherHardware.Hardware = 2;  // the level bytes would mean something else
  EXPECT_FALSE(editor.DeviceStillHolds(otherHardware));
  TDeviceSettings otherTail = Baseline();
  otherTail.OpaqueTail[5] = 1;
  EXPECT_TRUE(editor.DeviceStillHolds(otherTail));  // the device's own bytes are its own

  // A confirmed write is what the device holds; any other outcome must be read again.
  editor.SetOn(Band::Low, true);
  const TDeviceSettings sent = editor.Commit().Settings;
  editor.WriteDone(sent, true);
  EXPECT_TRUE(editor.DeviceStillHolds(sent));
  EXPECT_FALSE(editor.DeviceStillHolds(Baseline()));
  editor.WriteDone(sent, false);
  EXPECT_FALSE(editor.SettingsRead());
  EXPECT_FALSE(editor.DeviceStillHolds(sent));
}

TEST(SettingsEditor, RangeErrorsNameTheBandAndField) {
  SettingsEditor editor;
  editor.ShowDeviceSettings(Baseline());
  // A channel-mode band cannot be typed into, so its pilots skip the
  // clamp; a pilot text that no hertz field holds is refused by the range check.
  editor.SetPilotText(Band::Low, 1, "5000", true);
  const CommitOutcome outcome = editor.Commit();
  EXPECT_EQ(outcome.Result, CommitOutcome::Kind::Refused);
  EXPECT_EQ(outcome.Message, "Low band Pilot1: 5000.000 MHz is out of range");
}

TEST(SettingsEditor, ApplyingARecordConvertsLevelsToThisDevice) {
  TDeviceSettings profile = Coded();  // levels as codes
  profile.LowChannel = 0;
  profile.LowPilot1Hz = 150000000;
  profile.LowPilot2Hz = 151000000;
  profile.Opaque1 = 1;
  SettingsEditor editor;
  editor.ShowDeviceSettings(Baseline());  // whole dBmV
  ASSERT_EQ(editor.ApplySettings(profile), std::nullopt);
  const CommitOutcome outcome = editor.Commit();
  ASSERT_EQ(outcome.Result, CommitOutcome::Kind::Ready);
  EXPECT_EQ(outcome.Settings.Opaque1, 0x5A);  // the device's own
  EXPECT_EQ(outcome.Settings.LowLevel, 20);
  EXPECT_EQ(outcome.Settings.HighLevel, 20);
  EXPECT_EQ(outcome.Settings.LowPilot1Hz, 150000000u);
  EXPECT_EQ(outcome.Settings.LowChannel, 0);
}

}  // namespace
}  // namespace tessaline
