#pragma once
// Channel item text to centre frequency, centre and offset code to pilot
// frequencies, and dBmV to and from the device's level codes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/BandLists.h"
#include "core/Expected.h"

namespace tessaline {

// Centre frequency in Hz of a band-list item text such as "14/123MHz".
// Empty text gives 0. A result below LowMinMHz fails with "Error set frequency!".
Expected<std::int64_t> ChannelTextToHz(std::string_view text, const BandLimits& limits);

// The pilots' offsets from 3 MHz below and above the centre, in kHz, of a
// code index 0..3 (code "1".."4"); any other index, no selection included,
// acts as code "1".
struct CodeOffset {
  int Pilot1KHz;
  int Pilot2KHz;
};
CodeOffset CodeOffsetOf(int codeIndex);
// "Pilot1 +5 kHz, Pilot2 -5 kHz", in the words of the window's labels.
std::string CodeOffsetText(int codeIndex);

struct PilotTextPair {
  std::string Pilot1;  // "%0.3f" MHz
  std::string Pilot2;
};

// Pilots 3 MHz below and above the centre, moved by the code's offsets;
// codeIndex 0..3 is code "1".."4", -1 (no selection) acts as code "1".
PilotTextPair PilotTexts(std::int64_t centreHz, int codeIndex);

// The same in hertz, exact: the window's pilots are values, never texts.
struct PilotPair {
  std::int64_t Pilot1Hz;
  std::int64_t Pilot2Hz;
};
PilotPair PilotsHz(std::int64_t centreHz, int codeIndex);

// Whole 100 MHz steps from the channel up to the top of the plan, exact
// at multiples of 100 MHz.
std::int32_t TiltTerm(std::int64_t centreHz, std::int32_t topChannelMHz);

double LevelCodeToDbmv(double code, std::int32_t tilt);
std::int32_t DbmvToLevelCode(double dbmv, std::int32_t tilt);

// The levels an operator may set.
inline constexpr double MinLevelDbmv = 10.0;
inline constexpr double MaxLevelDbmv = 30.0;

// "%0.3f" MHz of a pilot frequency field.
std::string PilotTextFromHz(std::uint32_t hz);

// The dBmV a level byte stands for: with hardware 1 the byte is whole dBmV;
// otherwise it is a level code, converted at the channel's tilt. Not
// clamped: a generator may hold levels outside the settable ones.
double LevelByteToDbmv(std::uint8_t hardware, std::uint8_t level, std::int32_t tilt);

// dB between neighbouring levels the generator can hold: whole dBmV with
// hardware 1, half-dB level codes otherwise.
double LevelResolution(std::uint8_t hardware);

// The level byte for a level on the generator's grid: whole dBmV with
// hardware 1, else the level code at the channel's tilt. Not range-checked.
long double LevelField(std::uint8_t hardware, double dbmv, std::int32_t tilt);

}  // namespace tessaline
