#pragma once
// Settings records as JSON for the command line:
// {"command":16,"opaque1":0,"hardware":1,"tvStandard":0,
//  "low":{"on":1,"channel":1,"code":0,"level":20,"pilot1Hz":120005000,"pilot2Hz":126005000},
//  "high":{...the same keys...},"opaqueTail":"<72 hex digits>"}

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/SettingsReport.h"

namespace tessaline {

// Bad JSON, or a value that does not fit its field; the message names the field.
class SettingsJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

nlohmann::ordered_json SettingsToJson(const TDeviceSettings& settings);

// A missing key reads as 0 (an all-zero tail for "opaqueTail"). Unknown keys,
// wrong types, negative, fractional or too large numbers raise SettingsJsonError.
TDeviceSettings SettingsFromJson(const nlohmann::json& json);

// As above, from JSON text; text that is not JSON, or an object that names
// a key twice, raises SettingsJsonError.
TDeviceSettings SettingsFromJsonText(std::string_view text);

// A settings profile, as `read --json` writes it and the window saves it,
// read strictly: every key must be there, numbers must be integers (no point,
// no exponent), no key twice. Anything else raises SettingsJsonError.
TDeviceSettings ProfileFromJsonText(std::string_view text);

// The SHA-256 (hex) of a profile's canonical form: the fields a profile
// sets (standard, hardware, each band's on, channel, code, level and
// pilots) as compact JSON with sorted keys, whatever the file's layout. Two
// files that set the same settings have the same fingerprint.
std::string ProfileFingerprint(const TDeviceSettings& profile);

}  // namespace tessaline
