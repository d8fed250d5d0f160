#pragma once
// Channel item text to centre frequency, centre and offset code to pilot
// frequencies, and dBmV to and from the device's level codes.

#include <cstdint>
#include <string>
#include <string_view>

#include "BandLists.h"

namespace tessaline {

// Centre frequency in Hz of a band-list item text such as "14/123MHz".
// Empty text gives 0. When the result would lie below LowMinMHz, `failed`
// is set (the caller shows "Error set frequency!") and 0 is returned.
std::int64_t ChannelTextToHz(std::string_view text, const TBandLimits& limits, bool& failed);

struct TPilotTexts {
  std::string Pilot1;  // "%0.3f" MHz
  std::string Pilot2;
};

// Pilots 3 MHz below and above the centre, moved by the code's offsets;
// codeIndex 0..3 is code "1".."4", -1 (no selection) acts as code "1".
TPilotTexts PilotTexts(std::int64_t centreHz, int codeIndex);

// Whole 100 MHz steps from the channel up to the top of the plan, exact
// at multiples of 100 MHz.
std::int32_t TiltTerm(std::int64_t centreHz, std::int32_t topChannelMHz);

double LevelCodeToDbmv(double code, std::int32_t tilt);
std::int32_t DbmvToLevelCode(double dbmv, std::int32_t tilt);

}  // namespace tessaline
