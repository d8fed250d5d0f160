#pragma once
// Text made from values, in one place: a field as the window shows it, and a
// whole settings record as the window, the command line, the records and the
// echo's differences name it. Nothing here is parsed back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/BandLists.h"
#include "core/SettingsReport.h"
#include "core/Standards.h"

namespace tessaline {

// "%0.1f" dBmV and "%0.3f" MHz.
std::string DescribeLevel(double dbmv);
std::string DescribePilot(std::int64_t hz);

// The band lists and limits a standard's plan gives, built once per standard;
// a value that selects no standard gives NTSC's.
struct StandardLists {
  BandLists Lists;
  BandLimits Limits;
};
const StandardLists& ListsOfStandard(int tvStandard);

// The level conversions' tilt of a band-list item ("" for none).
std::int32_t TiltOfItem(const std::string& item, const BandLimits& limits);

// One band of a record as the window shows it.
struct BandDescription {
  std::uint8_t On = 0;                 // the byte: 1 on, 0 off, anything else as it is
  std::optional<std::string> Channel;  // the band-list item; nullopt beyond the list
  bool Custom = false;                 // "- Customized -", or a channel beyond the list
  std::optional<int> Code;             // 1..4; nullopt beyond the code list
  double LevelDbmv = 0.0;              // not clamped: a generator may hold any level byte
  std::string Level;                   // "%0.1f"
  std::string Pilot1;                  // "%0.3f" MHz
  std::string Pilot2;
};

struct SettingsDescription {
  const Standard* StandardOf = nullptr;  // nullptr: a value that selects no standard
  BandDescription Low;
  BandDescription High;
  const BandDescription& Of(Band band) const { return band == Band::Low ? Low : High; }
};

// A record as the window shows it; the band lists are those of its standard
// (NTSC's for a standard the lists do not know).
SettingsDescription Describe(const TDeviceSettings& settings);

// One field that the generator holds otherwise than it was sent, in the
// window's words: "Low band Pilot1", "160.001 MHz", "160.000 MHz".
struct FieldDifference {
  std::string Field;
  std::string Held;
  std::string Sent;
};

// Every field in which `held` differs from `sent`, in the window's words.
std::vector<FieldDifference> DifferingFields(const TDeviceSettings& held, const TDeviceSettings& sent);

// "Low band" / "High band", as the window's boxes name them.
const char* BandName(Band band);

}  // namespace tessaline
