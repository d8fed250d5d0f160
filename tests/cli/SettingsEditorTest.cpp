// The window's editing rules as the set command applies them, for what the
// simulated generator never answers with: coded levels and values beyond the
// lists.

#include <gtest/gtest.h>

#include "CliContext.h"
#include "SettingsEditor.h"

namespace tessaline::cli {
namespace {

// NTSC, channel 1 in both bands (14/123MHz, tilt 9; 37/303MHz, tilt 7).
TDeviceSettings CodedSettings() {
  TDeviceSettings s;
  s.Hardware = 0;  // levels are codes
  s.LowOn = 1;
  s.LowChannel = 1;
  s.LowLevel = 44;   // 20.0 dBmV at tilt 9
  s.HighChannel = 1;
  s.HighLevel = 0;   // -4.0 dBmV at tilt 7, shown clamped to 10.0
  s.LowPilot1Hz = 135'005'123;
  s.LowPilot2Hz = 126'005'000;
  s.HighPilot1Hz = 300'005'000;
  s.HighPilot2Hz = 306'005'000;
  return s;
}

TEST(SettingsEditorTest, CodedLevelsAreShownAndCollectedAgainstTheSelectedChannel) {
  SettingsEditor editor(CodedSettings());
  EXPECT_EQ(editor.Describe(),
            "standard: ntsc\n"
            "low: on, channel 14/123MHz, code 1, level 20.0 dBmV, pilots 135.005 126.005 MHz\n"
            "high: off, channel 37/303MHz, code 1, level 10.0 dBmV, pilots 300.005 306.005 MHz\n");

  TDeviceSettings committed = editor.Commit();
  EXPECT_EQ(committed.LowLevel, 44);
  EXPECT_EQ(committed.HighLevel, 28);              // 10.0 dBmV at tilt 7
  EXPECT_EQ(committed.LowPilot1Hz, 135'005'000u);  // what the edit showed

  // The level text stays; its code follows the new channel's tilt.
  editor.SelectChannel(TBand::High, "175/1101MHz");
  editor.SetLevel(TBand::Low, "30");
  committed = editor.Commit();
  EXPECT_EQ(committed.HighLevel, 42);  // 10.0 dBmV at tilt 0
  EXPECT_EQ(committed.LowLevel, 64);   // 30.0 dBmV at tilt 9
  EXPECT_EQ(committed.HighChannel, 134);
  EXPECT_EQ(committed.HighPilot1Hz, 1'098'005'000u);
}

TEST(SettingsEditorTest, ValuesBeyondTheListsBlockTheCommitUntilChosen) {
  struct Case {
    const char* Name;
    void (*Break)(TDeviceSettings&);
    void (*Mend)(SettingsEditor&);
    const char* Shown;
  };
  const Case cases[] = {
      {"UnknownStandard", [](TDeviceSettings& s) { s.TvStandard = 3; },
       [](SettingsEditor& e) { e.SelectStandard(1); }, "standard: unknown (3)\n"},
      {"LowChannelBeyondTheList", [](TDeviceSettings& s) { s.LowChannel = 200; },
       [](SettingsEditor& e) { e.SetPilots(TBand::Low, 130, 140); }, "low: on, channel none,"},
      {"HighChannelBeyondTheList", [](TDeviceSettings& s) { s.HighChannel = 250; },
       [](SettingsEditor& e) { e.SelectChannel(TBand::High, "40"); }, "high: off, channel none,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TDeviceSettings broken = CodedSettings();
    c.Break(broken);
    SettingsEditor editor(broken);
    EXPECT_NE(editor.Describe().find(c.Shown), std::string::npos) << editor.Describe();
    EXPECT_THROW(editor.Commit(), CliError);
    c.Mend(editor);
    EXPECT_NO_THROW(editor.Commit());
  }
}

TEST(SettingsEditorTest, CodeBeyondTheListIsKeptByACommit) {
  TDeviceSettings s = CodedSettings();
  s.HighCode = 9;
  SettingsEditor editor(s);
  EXPECT_NE(editor.Describe().find("high: off, channel 37/303MHz, code none"), std::string::npos);
  EXPECT_EQ(editor.Commit().HighCode, 9);
  editor.SelectCode(TBand::High, 3);
  const TDeviceSettings committed = editor.Commit();
  EXPECT_EQ(committed.HighCode, 2);
  EXPECT_EQ(committed.HighPilot1Hz, 300'005'000u);  // code "3": +5 kHz, -5 kHz
  EXPECT_EQ(committed.HighPilot2Hz, 305'995'000u);
}

}  // namespace
}  // namespace tessaline::cli
