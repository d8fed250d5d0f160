#pragma once
// Settings records as JSON for the command line, the raw record:
// {"command":16,"opaque1":0,"hardware":1,"tvStandard":0,
//  "low":{"on":1,"channel":1,"code":0,"level":20,"pilot1Hz":120005000,"pilot2Hz":126005000},
//  "high":{...the same keys...},"opaqueTail":"<72 hex digits>"}
// and settings profiles, in that form or the readable one, which names what
// the window shows and holds nothing that depends on the hardware:
// {"standard": "PAL B/G",
//  "low": {"on": true, "channel": "E5/178MHz", "code": "1", "levelDbmv": 20.0},
//  "high": {"on": true, "channel": "- Customized -", "pilot1MHz": 300.25, "pilot2MHz": 306.25,
//           "code": "1", "levelDbmv": 20.5}}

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

// A settings profile read strictly: every key must be there, no key twice.
// The raw record (as `read --json` writes it) takes integers only (no point,
// no exponent). The readable form (it has "standard") takes the standard
// and the channel exactly as the lists name them, the code "1" to "4", the
// level on the half-dB steps within 10 to 30 dBmV and a customized band's
// pilots in whole kHz, each exactly as written: more decimals are refused,
// never rounded. It comes back as the record a hardware-0 generator would
// hold (level codes at each channel's tilt, a channel's pilots and the
// device-owned bytes 0), which the editing model converts for any
// generator. Anything else raises SettingsJsonError.
TDeviceSettings ProfileFromJsonText(std::string_view text);

// The settings in the readable profile's words, whatever they hold, for a
// record: each band with its pilots in MHz; a channel or code beyond the
// lists is null, a standard beyond them "unknown (N)".
nlohmann::ordered_json ReadableSettingsJson(const TDeviceSettings& settings);

// The readable profile of `settings`, pretty-printed, with a final line end;
// a channel's pilots are left out. SettingsJsonError, naming the field, when
// a profile cannot hold them (a standard, channel or code beyond the lists,
// an on byte that is neither, a level outside 10 to 30 dBmV, pilots between
// kHz).
std::string ProfileText(const TDeviceSettings& settings);

// The SHA-256 (hex) of a profile's canonical form: its readable profile as
// compact JSON with sorted keys, whatever the file's form or layout. Two
// files that set the same settings have the same fingerprint, whichever the
// form and the hardware of a raw record. SettingsJsonError for settings that
// a profile cannot name.
std::string ProfileFingerprint(const TDeviceSettings& profile);

}  // namespace tessaline
