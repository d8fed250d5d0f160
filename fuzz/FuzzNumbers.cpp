// Number texts: the parsers must agree with each other and with the range
// checks, whatever the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzCheck.h"
#include "core/Numbers.h"
#include "core/PilotMath.h"

using namespace tessaline;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto decimal = ParseDecimal(text);
  if (decimal) {
    FUZZ_CHECK(std::isfinite(*decimal));
    // Its own fixed-point text reads as a number again.
    FUZZ_CHECK(ParseDecimal(FormatFixed(*decimal, 20)).has_value());
  }
  if (const auto integer = ParseInteger(text)) FUZZ_CHECK(decimal && *decimal == *integer);

  const std::int64_t hertz = HertzFromMHzText(text);
  // Unreadable text is 0 Hz; a readable one lies within half a hertz of its
  // value (or saturates far beyond any field).
  if (!decimal) FUZZ_CHECK(hertz == 0 || std::llabs(hertz) == INT64_MAX);
  if (decimal && std::fabs(*decimal) < 1e9)
    FUZZ_CHECK(std::fabs(*decimal * 1e6 - static_cast<double>(hertz)) <= 0.5 + std::fabs(*decimal) * 1e-9);
  if (const Expected<std::uint32_t> field = CheckedHertz(hertz, "pilot")) {
    FUZZ_CHECK(static_cast<std::int64_t>(*field) == hertz);
  } else {
    FUZZ_CHECK(hertz < 0 || hertz > 4294967295);
  }

  // An NTSC item: 0 or a centre within the plan's limits, unless it failed.
  const BandLimits ntsc{123.0, 300.0, 300.005, 1101.0, 1101};
  const Expected<std::int64_t> hz = ChannelTextToHz(text, ntsc);
  FUZZ_CHECK(!hz || (*hz == 0 ? text.empty() : *hz >= 123000000 && *hz <= 1101000000));
  return 0;
}
