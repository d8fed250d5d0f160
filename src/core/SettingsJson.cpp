#include "core/SettingsJson.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/HexText.h"
#include "core/Numbers.h"

namespace tessaline {

namespace {

using Json = nlohmann::json;

constexpr const char* BandKeys[] = {"on", "channel", "code", "level", "pilot1Hz", "pilot2Hz"};
constexpr const char* TopKeys[] = {"command", "opaque1",  "hardware", "tvStandard",
                                   "low",     "high",     "opaqueTail"};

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

// The whole, non-negative number under `key`, 0 when the key is missing.
long double WholeNumber(const Json& object, const char* key, const std::string& field) {
  const auto found = object.find(key);
  if (found == object.end()) return 0.0L;
  if (found->is_number_unsigned()) return static_cast<long double>(found->get<std::uint64_t>());
  if (found->is_number_integer()) Fail(field, "must not be negative");
  if (!found->is_number_float()) Fail(field, "must be a number");
  const double value = found->get<double>();
  if (value != std::trunc(value)) Fail(field, "must be a whole number");
  if (value < 0) Fail(field, "must not be negative");
  return value;
}

template <typename Check>
auto Field(const Json& object, const char* key, const std::string& prefix, Check check) {
  const std::string field = prefix + key;
  const long double value = WholeNumber(object, key, field);
  try {
    return check(value, field);
  } catch (const RangeError& error) {
    throw SettingsJsonError(error.what());  // names the field already
  }
}

std::uint8_t ByteField(const Json& object, const char* key, const std::string& prefix = {}) {
  return Field(object, key, prefix, CheckedByte);
}

std::uint32_t HertzField(const Json& object, const char* key, const std::string& prefix) {
  return Field(object, key, prefix, CheckedHertz);
}

BandSettings ReadBand(const Json& json, const char* key) {
  BandSettings band;
  const auto found = json.find(key);
  if (found == json.end()) return band;
  const std::string prefix = std::string(key) + ".";
  if (!found->is_object()) Fail(key, "must be an object");
  RejectUnknownKeys(*found, BandKeys, prefix);
  band.On = ByteField(*found, "on", prefix);
  band.Channel = ByteField(*found, "channel", prefix);
  band.Code = ByteField(*found, "code", prefix);
  band.Level = ByteField(*found, "level", prefix);
  band.Pilot1Hz = HertzField(*found, "pilot1Hz", prefix);
  band.Pilot2Hz = HertzField(*found, "pilot2Hz", prefix);
  return band;
}

nlohmann::ordered_json BandJson(const BandSettings& band) {
  return {{"on", band.On},           {"channel", band.Channel},
          {"code", band.Code},       {"level", band.Level},
          {"pilot1Hz", band.Pilot1Hz}, {"pilot2Hz", band.Pilot2Hz}};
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

TDeviceSettings SettingsFromJson(const Json& json) {
  if (!json.is_object()) Fail("settings", "must be a JSON object");
  RejectUnknownKeys(json, TopKeys, "");
  TDeviceSettings settings;
  settings.Command = ByteField(json, "command");
  settings.Opaque1 = ByteField(json, "opaque1");
  settings.Hardware = ByteField(json, "hardware");
  settings.TvStandard = ByteField(json, "tvStandard");
  SetBand(settings, Band::Low, ReadBand(json, "low"));
  SetBand(settings, Band::High, ReadBand(json, "high"));
  if (const auto tail = json.find("opaqueTail"); tail != json.end()) {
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

TDeviceSettings SettingsFromJsonText(std::string_view text) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& error) {  // a syntax error, or a number beyond a double
    throw SettingsJsonError(std::string("not valid JSON: ") + error.what());
  }
  return SettingsFromJson(json);
}

}  // namespace tessaline
