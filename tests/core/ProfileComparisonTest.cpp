// A profile set against what a generator holds: what applying it would
// leave there, and what a profile sets in one line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../SettingsFixtures.h"
#include "core/ProfileComparison.h"

namespace tessaline::testing {
namespace {

TEST(ProfileComparison, DifferencesAreWhatApplyingWouldChange) {
  const TDeviceSettings held = Baseline();
  // Held as it is: nothing differs, the device-owned bytes included.
  TDeviceSettings profile = held;
  profile.Opaque1 = 0;
  profile.OpaqueTail[0] = 0;
  ASSERT_TRUE(CompareWithProfile(held, profile));
  EXPECT_TRUE(CompareWithProfile(held, profile)->empty());

  // Each field the profile changes, in the window's words.
  profile.LowOn = 1;
  profile.HighLevel = 21;
  const auto differs = CompareWithProfile(held, profile);
  ASSERT_TRUE(differs);
  std::vector<std::string> lines;
  for (const FieldDifference& difference : *differs) lines.push_back(DifferenceLine(difference));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Low band On/Off: the generator holds Off; the profile has On.",
                                      "High band Level: the generator holds 25.0 dBmV; the profile has 21.0 dBmV."}));

  // What apply refuses over these settings is refused with its reason.
  profile.LowLevel = 40;
  const auto refused = CompareWithProfile(held, profile);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.Reason().find("level 40.0 dBmV is not 10.0 to 30.0"), std::string::npos) << refused.Reason();
}

TEST(ProfileComparison, ASummaryNamesWhatTheProfileSets) {
  struct Case {
    const char* Name;
    void (*Change)(TDeviceSettings&);
    const char* Summary;
  };
  const std::vector<Case> cases = {
      {"as held", [](TDeviceSettings&) {}, "NTSC; low off; high 37/303MHz code 1 25.0 dBmV on"},
      {"code and level",
       [](TDeviceSettings& s) {
         s.LowOn = 1;
         s.LowCode = 2;
         s.LowLevel = 21;
       },
       "NTSC; low 14/123MHz code 3 21.0 dBmV on; high 37/303MHz code 1 25.0 dBmV on"},
      {"customized",
       [](TDeviceSettings& s) {
         s.HighChannel = 0;
         s.HighPilot1Hz = 310000000;
         s.HighPilot2Hz = 316500000;
       },
       "NTSC; low off; high 310.000/316.500MHz 25.0 dBmV on"},
      {"another standard",
       [](TDeviceSettings& s) {
         s.TvStandard = 1;
         s.HighOn = 0;
       },
       "PAL B/G; low off; high off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TDeviceSettings profile = Baseline();
    c.Change(profile);
    EXPECT_EQ(ProfileSummary(profile), c.Summary);
  }
}

}  // namespace
}  // namespace tessaline::testing
