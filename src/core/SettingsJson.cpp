#include "core/SettingsJson.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/HexText.h"
#include "core/Numbers.h"
#include "core/Sha256.h"

namespace tessaline {

namespace {

using Json = nlohmann::json;

constexpr const char* BandKeys[] = {"on", "channel", "code", "level", "pilot1Hz", "pilot2Hz"};
constexpr const char* TopKeys[] = {"command", "opaque1", "hardware", "tvStandard", "low", "high", "opaqueTail"};

[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
  throw SettingsJsonError("\"" + field + "\": " + problem);
}

template <std::size_t N>
void RejectUnknownKeys(const Json& object, const char* const (&known)[N], const std::string& prefix) {
  for (const auto& item : object.items()) {
    if (std::find(std::begin(known), std::end(known), item.key()) == std::end(known)) {
      Fail(prefix + item.key(), "unknown key");
    }
  }
}

// How strictly a record is read: a profile must name every key, with
// integers only; a record for a report may leave keys out (they read as 0).
enum class Strictness { Report, Profile };

// The whole, non-negative number under `key`, 0 when the key is missing.
long double WholeNumber(const Json& object, const char* key, const std::string& field, Strictness strictness) {
  const auto found = object.find(key);
  if (found == object.end()) {
    if (strictness == Strictness::Profile) Fail(field, "is missing");
    return 0.0L;
  }
  if (found->is_number_unsigned()) return static_cast<long double>(found->get<std::uint64_t>());
  if (found->is_number_integer()) Fail(field, "must not be negative");
  if (!found->is_number_float()) Fail(field, "must be a number");
  if (strictness == Strictness::Profile) Fail(field, "must be an integer, written without a point or exponent");
  const double value = found->get<double>();
  if (value != std::trunc(value)) Fail(field, "must be a whole number");
  if (value < 0) Fail(field, "must not be negative");
  return value;
}

template <typename Check>
auto Field(const Json& object, const char* key, const std::string& prefix, Strictness strictness, Check check) {
  const std::string field = prefix + key;
  const auto checked = check(WholeNumber(object, key, field, strictness), field);
  if (!checked) throw SettingsJsonError(checked.Reason());  // names the field already
  return *checked;
}

std::uint8_t ByteField(const Json& object, const char* key, Strictness strictness, const std::string& prefix = {}) {
  return Field(object, key, prefix, strictness, CheckedByte);
}

std::uint32_t HertzField(const Json& object, const char* key, Strictness strictness, const std::string& prefix) {
  return Field(object, key, prefix, strictness, CheckedHertz);
}

BandSettings ReadBand(const Json& json, const char* key, Strictness strictness) {
  BandSettings band;
  const auto found = json.find(key);
  if (found == json.end()) {
    if (strictness == Strictness::Profile) Fail(key, "is missing");
    return band;
  }
  const std::string prefix = std::string(key) + ".";
  if (!found->is_object()) Fail(key, "must be an object");
  RejectUnknownKeys(*found, BandKeys, prefix);
  band.On = ByteField(*found, "on", strictness, prefix);
  band.Channel = ByteField(*found, "channel", strictness, prefix);
  band.Code = ByteField(*found, "code", strictness, prefix);
  band.Level = ByteField(*found, "level", strictness, prefix);
  band.Pilot1Hz = HertzField(*found, "pilot1Hz", strictness, prefix);
  band.Pilot2Hz = HertzField(*found, "pilot2Hz", strictness, prefix);
  return band;
}

nlohmann::ordered_json BandJson(const BandSettings& band) {
  return {{"on", band.On},       {"channel", band.Channel},   {"code", band.Code},
          {"level", band.Level}, {"pilot1Hz", band.Pilot1Hz}, {"pilot2Hz", band.Pilot2Hz}};
}

}  // namespace

nlohmann::ordered_json SettingsToJson(const TDeviceSettings& settings) {
  return {{"command", settings.Command},
          {"opaque1", settings.Opaque1},
          {"hardware", settings.Hardware},
          {"tvStandard", settings.TvStandard},
          {"low", BandJson(GetBand(settings, Band::Low))},
          {"high", BandJson(GetBand(settings, Band::High))},
          {"opaqueTail", ToHex(settings.OpaqueTail.data(), settings.OpaqueTail.size())}};
}

namespace {

TDeviceSettings ReadSettings(const Json& json, Strictness strictness) {
  if (!json.is_object()) Fail("settings", "must be a JSON object");
  RejectUnknownKeys(json, TopKeys, "");
  TDeviceSettings settings;
  settings.Command = ByteField(json, "command", strictness);
  settings.Opaque1 = ByteField(json, "opaque1", strictness);
  settings.Hardware = ByteField(json, "hardware", strictness);
  settings.TvStandard = ByteField(json, "tvStandard", strictness);
  SetBand(settings, Band::Low, ReadBand(json, "low", strictness));
  SetBand(settings, Band::High, ReadBand(json, "high", strictness));
  const auto tail = json.find("opaqueTail");
  if (tail == json.end() && strictness == Strictness::Profile) Fail("opaqueTail", "is missing");
  if (tail != json.end()) {
    const std::size_t digits = settings.OpaqueTail.size() * 2;
    if (!tail->is_string()) Fail("opaqueTail", "must be a string of hex digits");
    const auto bytes = FromHex(tail->get<std::string>());
    if (!bytes || bytes->size() != settings.OpaqueTail.size()) {
      Fail("opaqueTail", "must be exactly " + std::to_string(digits) + " hex digits");
    }
    std::copy(bytes->begin(), bytes->end(), settings.OpaqueTail.begin());
  }
  return settings;
}

// JSON text whose objects name each key once: the parser would otherwise
// keep the last of two, unseen.
Json ParseOnce(std::string_view text) {
  std::vector<std::set<std::string>> open;  // the keys of each object being read
  std::string duplicate;
  const Json::parser_callback_t callback = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) open.emplace_back();
    if (event == Json::parse_event_t::object_end && !open.empty()) open.pop_back();
    if (event == Json::parse_event_t::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second &&
        duplicate.empty()) {
      duplicate = parsed.get<std::string>();
    }
    return true;
  };
  Json json;
  try {
    json = Json::parse(text, callback);
  } catch (const Json::exception& error) {  // a syntax error, or a number beyond a double
    throw SettingsJsonError(std::string("not valid JSON: ") + error.what());
  }
  if (!duplicate.empty()) Fail(duplicate, "is given twice");
  return json;
}

}  // namespace

TDeviceSettings SettingsFromJson(const Json& json) { return ReadSettings(json, Strictness::Report); }

TDeviceSettings SettingsFromJsonText(std::string_view text) {
  return ReadSettings(ParseOnce(text), Strictness::Report);
}

TDeviceSettings ProfileFromJsonText(std::string_view text) {
  return ReadSettings(ParseOnce(text), Strictness::Profile);
}

std::string ProfileFingerprint(const TDeviceSettings& profile) {
  Json canonical = SettingsToJson(profile);  // sorted keys, unlike the file's order
  for (const char* deviceOwned : {"command", "opaque1", "opaqueTail"}) canonical.erase(deviceOwned);
  return Sha256Hex(canonical.dump());
}

}  // namespace tessaline
