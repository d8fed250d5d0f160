// Settings profiles in both forms: the readable one as people write it,
// read exactly and strictly, and the raw record beside it; both give one
// fingerprint for one set of settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/SettingsEditor.h"
#include "core/SettingsJson.h"

namespace tessaline {
namespace {

// A hardware-0 generator on PAL B/G: the low band on channel E5 with code
// "2", the high band customized; levels as codes at each channel's tilt.
TDeviceSettings PalGenerator() {
  TDeviceSettings settings;
  settings.Hardware = 0;
  settings.TvStandard = 1;
  SettingsEditor editor;
  editor.ShowDeviceSettings(settings);
  const auto& low = editor.Items(Band::Low);
  const auto e5 = std::find(low.begin(), low.end(), "E5/178MHz");
  SetBand(settings, Band::Low, {1, static_cast<std::uint8_t>(e5 - low.begin()), 1, 0, 0, 0});
  SetBand(settings, Band::High, {0, 0, 3, 0, 400123000, 410000000});
  // The level codes of 20.0 and 20.5 dBmV, as the model makes them.
  editor.ShowDeviceSettings(settings);
  editor.Type({Band::Low, 0}, "20");
  editor.Accept({Band::Low, 0});
  editor.Type({Band::High, 0}, "20.5");
  editor.Accept({Band::High, 0});
  return editor.Commit().Settings;
}

const std::string PalProfile = R"({
  "standard": "PAL B/G",
  "low": {
    "on": true,
    "channel": "E5/178MHz",
    "code": "2",
    "levelDbmv": 20.0
  },
  "high": {
    "on": false,
    "channel": "- Customized -",
    "pilot1MHz": 400.123,
    "pilot2MHz": 410.0,
    "code": "4",
    "levelDbmv": 20.5
  }
}
)";

TEST(SettingsJson, AProfileNamesWhatTheWindowShows) {
  const TDeviceSettings generator = PalGenerator();
  EXPECT_EQ(ProfileText(generator), PalProfile);

  // Read back: the same settings in any generator's model, the same text.
  const TDeviceSettings read = ProfileFromJsonText(PalProfile);
  EXPECT_EQ(ProfileText(read), PalProfile);
  for (const int hardware : {0, 1}) {
    SCOPED_TRACE(hardware);
    TDeviceSettings held;
    held.Hardware = static_cast<std::uint8_t>(hardware);
    SettingsEditor editor;
    editor.ShowDeviceSettings(held);
    const Expected<void> taken = editor.ApplySettings(read);
    if (hardware == 1) {  // whole dBmV only: 20.5 is refused, never rounded
      ASSERT_FALSE(taken);
      EXPECT_EQ(
          taken.Reason(),
          "High band level 20.5 dBmV is not a level this generator can hold: it sets levels in steps of 1.0 dBmV");
      continue;
    }
    ASSERT_TRUE(taken) << taken.Reason();
    EXPECT_EQ(ProfileText(editor.Commit().Settings), PalProfile);
  }
}

TEST(SettingsJson, OneFingerprintForOneSetOfSettingsInEitherForm) {
  const TDeviceSettings generator = PalGenerator();
  const std::string fingerprint = ProfileFingerprint(generator);
  EXPECT_EQ(fingerprint.size(), 64u);
  // The readable form, a raw record with other device-owned bytes, and a
  // channel band whose pilot bytes (made by its channel) differ.
  TDeviceSettings raw = generator;
  raw.Command = 32;
  raw.Opaque1 = 9;
  raw.OpaqueTail[0] = 1;
  raw.LowPilot1Hz = 1;
  for (const TDeviceSettings& same :
       {ProfileFromJsonText(PalProfile), raw, ProfileFromJsonText(SettingsToJson(raw).dump())}) {
    EXPECT_EQ(ProfileFingerprint(same), fingerprint);
  }
  // A hardware-1 record and the readable profile of the same levels.
  TDeviceSettings whole;
  whole.Hardware = 1;
  SetBand(whole, Band::Low, {1, 1, 0, 20, 0, 0});
  SetBand(whole, Band::High, {1, 1, 0, 27, 0, 0});
  EXPECT_EQ(ProfileFingerprint(ProfileFromJsonText(ProfileText(whole))), ProfileFingerprint(whole));
  // Any setting changed changes it.
  TDeviceSettings other = generator;
  other.HighPilot2Hz += 1000;
  EXPECT_NE(ProfileFingerprint(other), fingerprint);
  other = generator;
  other.LowCode = 2;
  EXPECT_NE(ProfileFingerprint(other), fingerprint);
}

// Values are taken exactly as written: trailing zeros are no more
// precision, and the key order is free.
TEST(SettingsJson, AReadableProfileIsReadExactly) {
  const std::string written =
      R"({"high":{"levelDbmv":20.50,"code":"4","pilot2MHz":410,"pilot1MHz":400.1230,"channel":"- Customized -",)"
      R"("on":false},"low":{"on":true,"channel":"E5/178MHz","code":"2","levelDbmv":20},"standard":"PAL B/G"})";
  EXPECT_EQ(ProfileText(ProfileFromJsonText(written)), PalProfile);
}

TEST(SettingsJson, AReadableProfileThatIsNotExactIsRefused) {
  const auto edited = [](const std::string& from, const std::string& to) {
    std::string text = PalProfile;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    std::string Text;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {edited(R"("code": "2",)", ""), "\"low.code\": is missing"},
      {edited(R"("standard": "PAL B/G",)", ""), "\"standard\": is missing"},
      {edited(R"("pilot1MHz": 400.123,)", ""), "\"high.pilot1MHz\": is missing"},
      {edited(R"("on": true,)", R"("on": true, "on": false,)"), "\"low.on\": is given twice"},
      {edited(R"("low": {)", R"("low": {"level": 44,)"), "\"low.level\": unknown key"},
      {edited("E5/178MHz", "E5"), "\"low.channel\": \"E5\" is not in the PAL B/G low band list"},
      {edited("E5/178MHz", "E5/177MHz"), "\"low.channel\": \"E5/177MHz\" is not in the PAL B/G low band list"},
      {edited("E5/178MHz", "7/177MHz"), "\"low.channel\": \"7/177MHz\" is not in the PAL B/G low band list"},
      {edited(R"("code": "2")", R"("code": "5")"), "\"low.code\": must be \"1\", \"2\", \"3\" or \"4\""},
      {edited(R"("code": "2")", R"("code": "0")"), "\"low.code\": must be \"1\", \"2\", \"3\" or \"4\""},
      {edited(R"("code": "2")", R"("code": 2)"), "\"low.code\": must be text in quotes"},
      {edited("20.0", "20.3"),
       "\"low.levelDbmv\": 20.3 dBmV lies between a generator's levels: they go in steps of 0.5 dBmV (whole dBmV "
       "with hardware 1)"},
      {edited("20.0", "20.25"),
       "\"low.levelDbmv\": 20.25 dBmV lies between a generator's levels: they go in steps of 0.5 dBmV (whole dBmV "
       "with hardware 1)"},
      // Closer to 20.5 than a double can tell: refused, not rounded.
      {edited("20.5", "20.50000000000000000001"),
       "\"high.levelDbmv\": 20.50000000000000000001 dBmV lies between a generator's levels: they go in steps of "
       "0.5 dBmV (whole dBmV with hardware 1)"},
      {edited("20.0", "30.5"), "\"low.levelDbmv\": 30.5 dBmV is not 10.0 to 30.0"},
      {edited("20.0", "-20"), "\"low.levelDbmv\": -20 dBmV is not 10.0 to 30.0"},
      {edited("20.0", "2e1"), "\"low.levelDbmv\": must be written without an exponent"},
      {edited("20.0", "\"20.0\""), "\"low.levelDbmv\": must be a number"},
      {edited("400.123", "400.1235"),
       "\"high.pilot1MHz\": 400.1235 MHz has more decimals than whole kHz, the pilots' steps"},
      {edited("400.123", "5000"), "Range check error: high.pilot1MHz = 5000000000 lies outside 0..4294967295"},
      {edited(R"("on": true)", R"("on": 1)"), "\"low.on\": must be true or false"},
      {edited(R"("channel": "E5/178MHz",)", R"("channel": "E5/178MHz", "pilot1MHz": 177.0,)"),
       "\"low.pilot1MHz\": is for a \"- Customized -\" band only: a channel's pilots follow from it and its code"},
      {edited("PAL B/G", "pal-bg"), "\"standard\": \"pal-bg\" is none of \"NTSC\", \"PAL B/G\" or \"PAL D/K\""},
      {R"({"standard": "NTSC", "low": 1, "high": {}})", "\"low\": must be an object"},
      {"{\"standard\": \"NTSC\",", "not valid JSON: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    try {
      ProfileFromJsonText(c.Text);
      ADD_FAILURE() << "read";
    } catch (const SettingsJsonError& error) {
      // A syntax error's message goes on with the parser's words.
      if (c.Message.back() == ' ') {
        EXPECT_EQ(std::string(error.what()).substr(0, c.Message.size()), c.Message);
      } else {
        EXPECT_EQ(error.what(), c.Message);
      }
    }
  }
}

// What a generator may hold but a profile cannot name is said, field by
// field, before anything is saved.
TEST(SettingsJson, SettingsAProfileCannotNameAreSaid) {
  const TDeviceSettings generator = PalGenerator();
  struct Case {
    void (*Change)(TDeviceSettings&);
    std::string Message;
  };
  const std::vector<Case> cases = {
      {[](TDeviceSettings& s) { s.TvStandard = 7; },
       "\"standard\": the TV standard 7 is none of \"NTSC\", \"PAL B/G\" or \"PAL D/K\""},
      {[](TDeviceSettings& s) { s.HighOn = 2; }, "\"high.on\": the byte 2 is neither on (1) nor off (0)"},
      {[](TDeviceSettings& s) { s.LowChannel = 200; }, "\"low.channel\": the item 200 is not in the band list"},
      {[](TDeviceSettings& s) { s.LowCode = 4; }, "\"low.code\": the byte 4 is none of the codes 1 to 4"},
      {[](TDeviceSettings& s) { s.LowLevel = 0; }, "\"low.levelDbmv\": -3.0 dBmV is not 10.0 to 30.0"},
      {[](TDeviceSettings& s) { s.HighPilot1Hz += 1; },
       "\"high.pilot1MHz\": 400.123001 MHz has more decimals than whole kHz, the pilots' steps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    TDeviceSettings held = generator;
    c.Change(held);
    try {
      ProfileText(held);
      ADD_FAILURE() << "written";
    } catch (const SettingsJsonError& error) {
      EXPECT_EQ(error.what(), c.Message);
    }
  }
}

}  // namespace
}  // namespace tessaline
