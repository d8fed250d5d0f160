/*
 * Exercises the conversions between text and numbers: fixed-decimal output, decimal and integer
 * input, rounding, truncation, MHz text to whole hertz, and the range checks before a value is
 * narrowed to a byte or a 32-bit field. Output uses a decimal point whatever the locale says, so
 * the suite has to run with a comma locale active. Failure looks different by helper: the parsers
 * return an empty optional, HertzFromMHzText gives 0 for unreadable text, truncation saturates,
 * and the checked conversions return an Expected with a reason.
 */
#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <random>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace tessaline {
namespace {

TEST(Numbers, RunsUnderADecimalCommaLocale) {
  // Guards the point of this suite: without the locale the checks below
  // could not tell a locale-bound helper from a correct one.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
}

TEST(Numbers, FormatFixedMatchesPrintfWithAPoint) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {135.005, 3, "135.005"},
      {119.995, 3, "119.995"},
      {-2.995, 3, "-2.995"},
      {20.0, 1, "20.0"},
      {-2.0, 1, "-2.0"},
      {-0.04, 1, "-0.0"},
      {0.5, 0, "0"},
      {1.5, 0, "2"},
      {2.5, 0, "2"},
      {1101.0, 0, "1101"},
      {1e20, 1, "100000000000000000000.0"},
  };
  // Exact ties round to even, so 0.5 gives "0" and 2.5 gives "2". A negative value that rounds to
  // zero keeps its sign, as in "-0.0".
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;

  // Over a dense grid the text equals printf's once its comma is a point.
  for (int step = -4000; step <= 40000; ++step) {
    // The grid runs from -150 to 1500. A value such as 0.0375 looks like a tie at three decimals,
    // but its stored binary value is not exactly one, so a formatter that scales before rounding
    // could differ from printf.
    const double value = step * 0.0375;
    for (int decimals = 0; decimals <= 3; ++decimals) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%0.*f", decimals, value);
      std::string expected = buffer;
      for (char& c : expected) c = c == ',' ? '.' : c;
      ASSERT_EQ(FormatFixed(value, decimals), expected) << value << " " << decimals;
    }
  }
}

TEST(Numbers, ParseDecimalTakesOnlyPlainDecimals) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"135.005", 135.005}, {" 12.5\t", 12.5}, {"-3", -3.0}, {".5", 0.5}, {"5.", 5.0},   {"0", 0.0}, {"", {}},
      {"  ", {}},           {"-", {}},         {".", {}},    {"1,5", {}}, {"1.2.3", {}}, {"+1", {}}, {"1e3", {}},
      {"inf", {}},          {"nan", {}},       {"12 3", {}}, {"--1", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';

  // Too large to be finite is refused; too small to be represented is zero.
  EXPECT_EQ(ParseDecimal("1" + std::string(400, '0')), std::nullopt);
  // This is 1e-401, far below the smallest positive double of about 4.9e-324.
  EXPECT_EQ(ParseDecimal("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(Numbers, TypedNumbersTakeAPointOrAComma) {
  struct Case {
    const char* text;
    std::optional<std::string> normal;
  } cases[] = {
      {"130,5", "130.5"}, {" 130.5 ", "130.5"}, {"5000", "5000"}, {",5", ".5"}, {"7,", "7."}, {"", {}},  {" ", {}},
      {"1,000.5", {}},    {"1.000,5", {}},      {"-3", {}},       {"+3", {}},   {"3e2", {}},  {",", {}}, {"1 000", {}},
  };
  // One comma or point is taken as the decimal separator and comes out as a point. Two separators
  // are refused, so a grouped "1,000.5" cannot be misread. Signs are refused too, unlike in
  // ParseDecimal, which takes "-3".
  for (const auto& c : cases) EXPECT_EQ(TypedDecimalText(c.text), c.normal) << '"' << c.text << '"';
}

TEST(Numbers, ParseIntegerFits32Bits) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"123", 123},
      {"-5", -5},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", {}},
      {"", {}},
      {"-", {}},
      {"12a", {}},
      {" 1", {}},
      {"1.0", {}},
      {"+1", {}},
  };
  // Blanks are refused here although ParseDecimal trims them. 2147483648 is one above the 32-bit
  // maximum and gives no value instead of wrapping.
  for (const auto& c : cases) EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, RoundingAndTruncation) {
  struct Case {
    double value;
    double rounded;
    std::int32_t truncated;
  } cases[] = {
      {0.5, 0.0, 0},    {1.5, 2.0, 1},       {2.5, 2.0, 2},       {-1.5, -2.0, -1}, {-2.5, -2.0, -2},
      {2.4999, 2.0, 2}, {122.5, 122.0, 122}, {123.5, 124.0, 123}, {20.9, 21.0, 20}, {-20.9, -21.0, -20},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    EXPECT_EQ(TruncToInt32(c.value), c.truncated) << c.value;
  }
  EXPECT_EQ(RoundHalfEven(135005000.5L), 135005000.0L);
  EXPECT_EQ(RoundHalfEven(135005001.5L), 135005002.0L);
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));

  // Values out of range stop at the nearest bound and NaN gives 0; a plain cast would be undefined
  // behaviour for these inputs.
  EXPECT_EQ(TruncToInt32(1e10), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(TruncToInt32(-1e10), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(TruncToInt32(std::numeric_limits<double>::infinity()), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(TruncToInt32(std::nan("")), 0);
}

TEST(Numbers, HertzRule) {
  struct Case {
    const char* text;
    std::int64_t hertz;
  } cases[] = {
      {"135.005", 135005000},
      {"299.995", 299995000},
      {"4294.967295", 4294967295},
      {"", 0},
      {"abc", 0},
      {"1,5", 0},
      {"-1", -1000000},
      {"0.0000005", 0},
      {"0.0000015", 2},
      {" 300.005 ", 300005000},
      {"5", 5000000},
      {".5", 500000},
      {"7.", 7000000},
      {"-0.0000025", -2},
      {"-0.0000035", -4},
      // Ties at the seventh decimal go to the even hertz; anything beyond a
      // tie, however far out, goes up.
      {"123.4567885", 123456788},
      {"123.4567895", 123456790},
      {"123.45678850000", 123456788},
      {"123.456788500001", 123456789},
      {"123.4567884999999", 123456788},
      {"0.0000004999999999999999999999", 0},
  };
  // Half hertz go to the even neighbour on both sides of zero: -0.0000025 MHz is -2.5 Hz and gives
  // -2, while -3.5 Hz gives -4.
  for (const auto& c : cases) EXPECT_EQ(HertzFromMHzText(c.text), c.hertz) << '"' << c.text << '"';

  // An overflowing text must not read as 0 Hz: the range check has to refuse it.
  const std::int64_t huge = HertzFromMHzText("1" + std::string(5000, '0'));
  EXPECT_EQ(huge, std::numeric_limits<std::int64_t>::max());
  EXPECT_FALSE(CheckedHertz(huge, "LowPilot1Hz"));
  // Negative overflow stops at the negated maximum, which is one above the type's minimum.
  EXPECT_EQ(HertzFromMHzText("-" + std::string(30, '9')), -std::numeric_limits<std::int64_t>::max());
}

// Every typed value with a tie at the seventh decimal rounds to the even
// hertz, whatever precision the compiler's floating point has.
// (Binary floating point, even 80-bit, gets about 2% of these wrong.)
TEST(Numbers, HertzRuleTiesGoToTheEvenHertz) {
  // The fixed seed and the standardised generator give the same values in each run, so a failure
  // can be repeated.
  std::mt19937_64 random(1);
  for (int i = 0; i < 20000; ++i) {
    const auto hz = static_cast<std::int64_t>(random() % 1200000000);
    // Adding 1000000 and dropping the leading 1 pads the fraction to six digits; the final 5 is
    // half a hertz. For hz 5000123 the text is "5.0001235", that is 5000123.5 Hz, and the odd hz
    // must go up to 5000124.
    const std::string text =
        std::to_string(hz / 1000000) + "." + std::to_string(1000000 + hz % 1000000).substr(1) + "5";
    ASSERT_EQ(HertzFromMHzText(text), hz % 2 == 0 ? hz : hz + 1) << text;
  }
}

TEST(Numbers, FieldRangeChecks) {
  // The ValueOr fallback differs from the expected value, so a refused bound would show up as a
  // mismatch.
  EXPECT_EQ(CheckedByte(0.0L, "LowLevel").ValueOr(1), 0);
  EXPECT_EQ(CheckedByte(255.0L, "LowLevel").ValueOr(0), 255);
  EXPECT_EQ(CheckedHertz(0.0L, "LowPilot1Hz").ValueOr(1), 0u);
  EXPECT_EQ(CheckedHertz(4294967295.0L, "LowPilot1Hz").ValueOr(0), 4294967295u);

  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  // 255.5 must be refused rather than cut to 255. NaN needs its own case because it compares false
  // with both bounds. The reason has to name the field.
  for (const long double bad : {-1.0L, 256.0L, 255.5L, nan}) {
    const Expected<std::uint8_t> checked = CheckedByte(bad, "TvStandard");
    ASSERT_FALSE(checked) << "accepted " << static_cast<double>(bad);
    EXPECT_NE(checked.Reason().find("TvStandard"), std::string::npos);
  }
  for (const long double bad : {-1.0L, 4294967296.0L, nan}) {
    EXPECT_FALSE(CheckedHertz(bad, "HighPilot2Hz")) << static_cast<double>(bad);
  }
}

}  // namespace
}  // namespace tessaline
