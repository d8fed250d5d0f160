/*
 * Pins the arithmetic that turns a chosen channel into pilot and level settings. An item text
 * becomes a centre frequency within the BandLimits of its plan, the centre gives two pilot texts,
 * and the centre with the top channel gives a tilt. The level helpers use that tilt to convert
 * between dBmV and level codes, and must be called with the same tilt in both directions to
 * invert. Extreme inputs have to saturate instead of overflowing.
 */
#include "core/PilotMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

#include "core/uConst.h"

namespace tessaline {
namespace {

// The standard must be 0 to 2, since the plan pointer is dereferenced without a test. For 0 the
// limits run from 123 to 1101 MHz.
BandLimits LimitsOf(int standard) {
  TFrequencyCharts charts;
  LoadFrequencyCharts(charts, ChannelPlanStrings());
  BandLimits limits;
  BuildBandLists(*PlanForStandard(charts, standard), limits);
  return limits;
}

TEST(PilotMath, ChannelTextToHz) {
  struct Case {
    int standard;
    const char* text;
    std::int64_t hz;
  } cases[] = {
      {0, "14/123MHz", 123000000},        {0, "175/1101MHz", 1101000000},     {0, "", 0},
      {0, CustomizedItemText, 123000000}, {1, CustomizedItemText, 122000000}, {2, CustomizedItemText, 114000000},
      {0, "9/2000MHz", 1101000000},       {0, "X/0MHz", 123000000},           {0, "X/-5MHz", 123000000},
      {0, "123MHz", 123000000},           {0, "14/200", 123000000},           {0, "14/12.5MHz", 123000000},
      {0, "14/ 200MHz", 123000000},       {0, "MHz/200MHz", 123000000},       {0, "a/b/200MHz", 123000000},
      {0, "X/99999999999MHz", 123000000}, {1, "E90/1026MHz", 1026000000},
  };
  // Text that cannot be read as a name, a slash and whole MHz falls back to the low minimum, and
  // so do zero and negative numbers. 2000 MHz is cut to 1101, but 99999999999 does not fit 32
  // bits, counts as unreadable and gives 123 MHz. An empty text gives 0 Hz instead.
  for (const auto& c : cases) {
    const Expected<std::int64_t> hz = ChannelTextToHz(c.text, LimitsOf(c.standard));
    ASSERT_TRUE(hz) << c.text;
    EXPECT_EQ(*hz, c.hz) << c.text;
  }
}

TEST(PilotMath, ChannelTextToHzBelowTheLowMinimumFails) {
  struct Case {
    const char* text;
    BandLimits limits;
  } cases[] = {
      {"X/140MHz", {150.0, 300.0, 300.005, 1101.0, 1101}},
      // The rounded minimum itself lies below the unrounded one.
      {CustomizedItemText, {122.4, 300.0, 300.005, 1101.0, 1101}},
      // Limits far outside any plan saturate instead of overflowing.
      {"X/0MHz", {1e300, 300.0, 300.005, 1e300, 0}},
  };
  // A positive frequency below the low minimum is an error and is not raised to it, as with 140
  // under 150. In the second case 122.4 rounds to 122, so even the fallback is too low.
  for (const auto& c : cases) {
    const Expected<std::int64_t> hz = ChannelTextToHz(c.text, c.limits);
    ASSERT_FALSE(hz) << c.text;
    EXPECT_EQ(hz.Reason(), "Error set frequency!") << c.text;
  }
  const BandLimits wide{-1e300, 300.0, 300.005, std::nan(""), 0};
  const Expected<std::int64_t> hz = ChannelTextToHz("X/0MHz", wide);
  ASSERT_TRUE(hz);
  // The minimum saturates at -2147483648 MHz, and multiplying that by 1000000 needs 64 bits.
  EXPECT_EQ(*hz, -2147483648000000);
}

TEST(PilotMath, PilotTextsForEveryCode) {
  struct Case {
    std::int64_t centreHz;
    const char* pilots[5][2];  // no selection, then codes "1".."4"
  } cases[] = {
      {123000000,
       {{"120.005", "126.005"},
        {"120.005", "126.005"},
        {"119.995", "125.995"},
        {"120.005", "125.995"},
        {"119.995", "126.005"}}},
      {303000000,
       {{"300.005", "306.005"},
        {"300.005", "306.005"},
        {"299.995", "305.995"},
        {"300.005", "305.995"},
        {"299.995", "306.005"}}},
      {306000000,
       {{"303.005", "309.005"},
        {"303.005", "309.005"},
        {"302.995", "308.995"},
        {"303.005", "308.995"},
        {"302.995", "309.005"}}},
      {1101000000,
       {{"1098.005", "1104.005"},
        {"1098.005", "1104.005"},
        {"1097.995", "1103.995"},
        {"1098.005", "1103.995"},
        {"1097.995", "1104.005"}}},
      {0, {{"-2.995", "3.005"}, {"-2.995", "3.005"}, {"-3.005", "2.995"}, {"-2.995", "2.995"}, {"-3.005", "3.005"}}},
  };
  for (const auto& c : cases) {
    // Pilots sit 3 MHz either side of the centre, shifted 5 kHz up or down by the code. Index 1,
    // code "2", shifts both down: 123 - 3 - 0.005 is 119.995 and 123 + 3 - 0.005 is 125.995. Index
    // -1 means no selection and gives the same texts as code "1".
    for (int code = -1; code <= 3; ++code) {
      const PilotTextPair texts = PilotTexts(c.centreHz, code);
      const auto& expected = c.pilots[code + 1];
      EXPECT_EQ(texts.Pilot1, expected[0]) << c.centreHz << " code index " << code;
      EXPECT_EQ(texts.Pilot2, expected[1]) << c.centreHz << " code index " << code;
    }
  }
  // An index beyond the code list acts like no selection.
  EXPECT_EQ(PilotTexts(123000000, 4).Pilot1, "120.005");
}

TEST(PilotMath, TiltAndLevels) {
  struct Case {
    std::int64_t centreHz;
    std::int32_t top;
    std::int32_t tilt;
    double code;  // converts to dbmv
    double dbmv;
  } cases[] = {
      {123000000, 1101, 9, 44, 20.0},
      {123000000, 1101, 9, 24, 10.0},
      {123000000, 1101, 9, 64, 30.0},
      {123000000, 1101, 9, 0, -2.0},
      {201000000, 1101, 9, 44, 20.0},
      {297000000, 1101, 8, 46, 20.0},
      {303000000, 1101, 7, 48, 20.0},
      {1101000000, 1101, 0, 62, 20.0},
      {1101000000, 1101, 0, 82, 30.0},
      {1101000000, 1101, 0, 42, 10.0},
      {0, 1101, 11, 44, 22.0},
      {122000000, 1026, 9, 44, 20.0},
      {114000000, 1026, 9, 44, 20.0},
      {306000000, 1026, 7, 48, 20.0},
      // Above the top the steps truncate toward zero.
      {1200000000, 1101, 0, 62, 20.0},
      {1301000000, 1101, -2, 66, 20.0},
  };
  // Tilt counts 100 MHz steps from the centre up to the top, truncated: (1101 - 123) / 100 is
  // 9.78, so 9. A level is code / 2 - 11 + tilt, so code 44 gives 22 - 11 + 9 = 20 dBmV, and back
  // again (20 + 11 - 9) * 2 = 44. At 1200 MHz the quotient is -0.99 and becomes 0, not -1.
  for (const auto& c : cases) {
    const std::int32_t tilt = TiltTerm(c.centreHz, c.top);
    EXPECT_EQ(tilt, c.tilt) << c.centreHz;
    EXPECT_EQ(LevelCodeToDbmv(c.code, tilt), c.dbmv) << c.centreHz;
    EXPECT_EQ(DbmvToLevelCode(c.dbmv, tilt), c.code) << c.centreHz;
  }
}

TEST(PilotMath, LevelCodesTruncateAndInvertOnTheHalfDecibelGrid) {
  EXPECT_EQ(DbmvToLevelCode(20.5, 9), 45);
  // (20.3 + 11 - 9) * 2 is 44.6 and is cut to 44, so a level off the half-decibel grid does not
  // survive a round trip.
  EXPECT_EQ(DbmvToLevelCode(20.3, 9), 44);
  EXPECT_EQ(DbmvToLevelCode(20.99, 9), 45);
  for (std::int32_t tilt = 0; tilt <= 11; ++tilt) {
    // Multiples of 0.5 are exact in binary, so the counter reaches 30.0 without drift and the
    // results can be compared for equality.
    for (double dbmv = 10.0; dbmv <= 30.0; dbmv += 0.5) {
      const std::int32_t code = DbmvToLevelCode(dbmv, tilt);
      EXPECT_EQ(LevelCodeToDbmv(code, tilt), dbmv) << tilt << " " << dbmv;
    }
  }
}

TEST(PilotMath, LevelBytesAndDbmv) {
  // Hardware 1 keeps whole dBmV, other hardware level codes; neither is
  // clamped, as a generator may hold any byte.
  struct Shown {
    std::uint8_t hardware, level;
    std::int32_t tilt;
    double dbmv;
  };
  // The list type is spelled out because a range-for cannot deduce it from nested braces.
  for (const Shown& c : std::initializer_list<Shown>{{1, 20, 9, 20.0},
                                                     {1, 0, 9, 0.0},
                                                     {1, 255, 0, 255.0},
                                                     {0, 44, 9, 20.0},
                                                     {2, 44, 9, 20.0},
                                                     {0, 0, 9, -2.0},
                                                     {0, 100, 0, 39.0},
                                                     {0, 45, 9, 20.5}}) {
    // On hardware 1 the byte 20 is 20 dBmV and the tilt plays no part; on 0 and 2 it is a level
    // code, so 100 at tilt 0 is 50 - 11 = 39 dBmV. The int{} makes the message show a number, as a
    // byte would print as a character.
    EXPECT_EQ(LevelByteToDbmv(c.hardware, c.level, c.tilt), c.dbmv) << int{c.hardware} << " " << int{c.level};
    EXPECT_EQ(LevelField(c.hardware, c.dbmv, c.tilt), c.level) << int{c.hardware} << " " << c.dbmv;
  }
  EXPECT_EQ(LevelResolution(1), 1.0);
  EXPECT_EQ(LevelResolution(0), 0.5);
  EXPECT_EQ(LevelResolution(2), 0.5);
}

TEST(PilotMath, PilotTextFromHz) {
  EXPECT_EQ(PilotTextFromHz(135005000), "135.005");
  EXPECT_EQ(PilotTextFromHz(0), "0.000");
  // Three decimals keep whole kilohertz, so the last 295 Hz are lost from the text.
  EXPECT_EQ(PilotTextFromHz(4294967295U), "4294.967");
}

TEST(PilotMath, CraftedValuesSaturate) {
  constexpr auto max = std::numeric_limits<std::int32_t>::max();
  constexpr auto min = std::numeric_limits<std::int32_t>::min();
  // The gap here is about 92 billion steps of 100 MHz, far more than 32 bits hold.
  EXPECT_EQ(TiltTerm(std::numeric_limits<std::int64_t>::min(), max), max);
  EXPECT_EQ(TiltTerm(std::numeric_limits<std::int64_t>::max(), min), min);
  EXPECT_EQ(DbmvToLevelCode(1e300, 0), max);
  EXPECT_EQ(DbmvToLevelCode(-1e300, 0), min);
  EXPECT_EQ(DbmvToLevelCode(std::nan(""), 0), 0);
  // Subtracting the lowest tilt adds 2147483648 to the level, so the code has to stop at the
  // maximum rather than wrap.
  EXPECT_EQ(DbmvToLevelCode(20.0, min), max);
}

}  // namespace
}  // namespace tessaline
