#include "core/PilotMath.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "core/Numbers.h"
#include "core/uConst.h"

namespace tessaline {

namespace {

constexpr std::int64_t HzPerMHz = 1000000;

// Codes "1".."4"; no selection acts as code "1".
constexpr CodeOffset CodeOffsets[] = {{+5, +5}, {-5, -5}, {+5, -5}, {-5, +5}};

// The number text of an item: after the first "/" and before the first "MHz".
std::string_view ItemNumberText(std::string_view text) {
  const auto slash = text.find('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  const auto mhz = text.find("MHz");
  if (mhz == std::string_view::npos || mhz < start) return {};
  return text.substr(start, mhz - start);
}

// Rounded half to even, kept inside 32 bits like the integer it stands for.
std::int64_t RoundedMHz(double mhz) { return TruncToInt32(RoundHalfEven(mhz)); }

}  // namespace

Expected<std::int64_t> ChannelTextToHz(std::string_view text, const BandLimits& limits) {
  if (text.empty()) return std::int64_t{0};
  std::int64_t mhz = ParseInteger(ItemNumberText(text)).value_or(0);
  if (mhz <= 0) mhz = RoundedMHz(limits.LowMinMHz);
  if (static_cast<double>(mhz) > limits.HighMaxMHz) mhz = RoundedMHz(limits.HighMaxMHz);
  const std::int64_t hz = mhz * HzPerMHz;
  if (limits.LowMinMHz * static_cast<double>(HzPerMHz) > static_cast<double>(hz)) {
    return Failure{TextErrorSetFrequency};
  }
  return hz;
}

CodeOffset CodeOffsetOf(int codeIndex) {
  const bool selected = codeIndex >= 0 && codeIndex < static_cast<int>(std::size(CodeOffsets));
  return CodeOffsets[selected ? static_cast<std::size_t>(codeIndex) : 0];
}

std::string CodeOffsetText(int codeIndex) {
  const CodeOffset offsets = CodeOffsetOf(codeIndex);
  // Appended piece by piece: GCC 12 at -O3 takes "sign" + std::string for an
  // overlapping copy (-Wrestrict) in the MinGW build.
  const auto withSign = [](int kHz) {
    std::string text(kHz < 0 ? "-" : "+");
    text += std::to_string(kHz < 0 ? -kHz : kHz);
    text += " kHz";
    return text;
  };
  return "Pilot1 " + withSign(offsets.Pilot1KHz) + ", Pilot2 " + withSign(offsets.Pilot2KHz);
}

PilotTextPair PilotTexts(std::int64_t centreHz, int codeIndex) {
  const CodeOffset offsets = CodeOffsetOf(codeIndex);
  const double centreKHz = static_cast<double>(centreHz) * 0.001;
  return {FormatFixed((centreKHz - 3000 + offsets.Pilot1KHz) * 0.001, 3),
          FormatFixed((centreKHz + 3000 + offsets.Pilot2KHz) * 0.001, 3)};
}

PilotPair PilotsHz(std::int64_t centreHz, int codeIndex) {
  const CodeOffset offsets = CodeOffsetOf(codeIndex);
  constexpr std::int64_t Spacing = 3 * HzPerMHz;
  constexpr std::int64_t HzPerKHz = 1000;
  return {centreHz - Spacing + offsets.Pilot1KHz * HzPerKHz, centreHz + Spacing + offsets.Pilot2KHz * HzPerKHz};
}

std::int32_t TiltTerm(std::int64_t centreHz, std::int32_t topChannelMHz) {
  // Whole hertz keep multiples of 100 MHz exact. Clamping the centre cannot
  // change a result that saturates anyway, and keeps the difference in range.
  constexpr std::int64_t Bound = std::int64_t{1} << 60;
  const std::int64_t differenceHz = std::int64_t{topChannelMHz} * HzPerMHz - std::clamp(centreHz, -Bound, Bound);
  const std::int64_t steps = differenceHz / (100 * HzPerMHz);  // truncates toward zero
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(steps, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

double LevelCodeToDbmv(double code, std::int32_t tilt) { return tilt + code * 0.5 - 11; }

std::int32_t DbmvToLevelCode(double dbmv, std::int32_t tilt) { return TruncToInt32(2 * (dbmv + 11 - tilt)); }

std::string PilotTextFromHz(std::uint32_t hz) { return FormatFixed(static_cast<double>(hz) * 0.000001, 3); }

double LevelByteToDbmv(std::uint8_t hardware, std::uint8_t level, std::int32_t tilt) {
  return hardware == 1 ? level : LevelCodeToDbmv(level, tilt);
}

double LevelResolution(std::uint8_t hardware) { return hardware == 1 ? 1.0 : 0.5; }

long double LevelField(std::uint8_t hardware, double dbmv, std::int32_t tilt) {
  return hardware == 1 ? TruncToInt32(dbmv) : DbmvToLevelCode(dbmv, tilt);
}

}  // namespace tessaline
