/*
 * Turns settings records into JSON and back in two forms: a raw one that holds each field as an
 * integer or hex string, and a readable one with list texts, dBmV and MHz. Text first passes
 * through StrictReader, which builds the document and notes repeated keys and the spelling of
 * fractional numbers. ReadSettings or ReadReadable then fills a record from it, and a refusal is
 * thrown as a SettingsJsonError that names the field. On the way out, the readable form is built
 * from Describe's result, narrowed to what a profile can express, and for a profile's text read
 * back as a final check.
 */
#include "core/SettingsJson.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Describe.h"
#include "core/HexText.h"
#include "core/Numbers.h"
#include "core/PilotMath.h"
#include "core/Sha256.h"
#include "core/Standards.h"

namespace tessaline {

namespace {

using Json = nlohmann::json;

// Must name the same keys as BandJson writes, since RejectUnknownKeys refuses a band with any
// other.
constexpr const char* BandKeys[] = {"on", "channel", "code", "level", "pilot1Hz", "pilot2Hz"};
constexpr const char* TopKeys[] = {"command", "opaque1", "hardware", "tvStandard", "low", "high", "opaqueTail"};
// The keys by which ProfileFromJsonText recognises a raw record. "low" and "high" are left out
// because both forms have them.
constexpr const char* RawOnlyKeys[] = {"command", "opaque1", "hardware", "tvStandard", "opaqueTail"};

// Being noreturn, it lets callers use a looked-up value right after the test. Fail("low.code", "is
// missing") gives the message "low.code": is missing, with the field in quotes.
[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
  throw SettingsJsonError("\"" + field + "\": " + problem);
}

// Without this a misspelt key would go unnoticed in a report, where the field it was meant for
// reads as 0. The prefix, such as "low.", makes the message name the full path.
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
  // The unsigned test has to come first, because is_number_integer is also true for unsigned
  // numbers.
  if (found->is_number_unsigned()) return static_cast<long double>(found->get<std::uint64_t>());
  if (found->is_number_integer()) Fail(field, "must not be negative");
  if (!found->is_number_float()) Fail(field, "must be a number");
  if (strictness == Strictness::Profile) Fail(field, "must be an integer, written without a point or exponent");
  const double value = found->get<double>();
  // In a report 12.0 passes as 12, while 12.5 is refused. A negative fraction such as -0.5 is
  // refused here too, before the sign is looked at.
  if (value != std::trunc(value)) Fail(field, "must be a whole number");
  if (value < 0) Fail(field, "must not be negative");
  return value;
}

// A field's range check, a refusal of the profile when it fails (its
// reason names the field already).
template <typename T>
T InRange(const Expected<T>& checked) {
  // Bridges the two ways of failing: the checks return an Expected, while the readers here throw,
  // so that they can assign fields without testing each one.
  if (!checked) throw SettingsJsonError(checked.Reason());
  return *checked;
}

// The value reaches the check as a long double, not yet narrowed to the field's type, so that 300
// for a byte can still be refused; a plain cast would turn it into 44.
template <typename Check>
auto Field(const Json& object, const char* key, const std::string& prefix, Strictness strictness, Check check) {
  const std::string field = prefix + key;
  return InRange(check(WholeNumber(object, key, field, strictness), field));
}

std::uint8_t ByteField(const Json& object, const char* key, Strictness strictness, const std::string& prefix = {}) {
  return Field(object, key, prefix, strictness, CheckedByte);
}

std::uint32_t HertzField(const Json& object, const char* key, Strictness strictness, const std::string& prefix) {
  return Field(object, key, prefix, strictness, CheckedHertz);
}

// In a report a missing band comes back as a default BandSettings. A band that is present must be
// an object, and its keys are checked before its values are read.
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

// Writes the keys that TopKeys lists, in this order, which ordered_json keeps. A field added here
// must be added to TopKeys and ReadSettings too, or the output will be refused when read.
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

// Every key is optional in a report and required in a profile. The object test comes first because
// the key lookups that follow need an object.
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
    // Two hex digits stand for one byte; the count is used only in the message, while the test
    // itself compares decoded bytes. The size must match before the copy, which writes into a
    // fixed-size field.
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

// JSON text read into a document. An object that names a key twice is
// refused (a parser would keep the last of two, unseen), and the text of
// each number written with a point or an exponent is kept by its field
// ("low.levelDbmv"), so that a readable profile's values are checked as
// written, never through a double's rounding.
struct ParsedJson {
  Json Root;
  // Holds entries only for numbers that the parser reported as floating-point; integers are exact
  // in Root and have none. The key is the path made by FieldName.
  std::map<std::string, std::string> NumberTexts;
};

// Receives the parser's events in document order and keeps a stack of the open objects and arrays.
// Each value goes into the innermost one through Put. The handlers return true to go on, and a
// syntax error leaves by exception.
class StrictReader final : public nlohmann::json_sax<Json> {
 public:
  ParsedJson Parsed;
  std::string Duplicate;  // the first field named twice

  bool null() override { return Value(nullptr); }
  bool boolean(bool value) override { return Value(value); }
  bool number_integer(number_integer_t value) override { return Value(value); }
  bool number_unsigned(number_unsigned_t value) override { return Value(value); }
  bool number_float(number_float_t value, const string_t& text) override {
    // The path comes from the keys now open: 12.5 under "levelDbmv" in "low" is stored as
    // "low.levelDbmv" with its text. ReadExact looks it up under the same name.
    Parsed.NumberTexts[FieldName()] = text;
    return Value(value);
  }
  bool string(string_t& value) override { return Value(value); }
  bool binary(binary_t& value) override { return Value(Json::binary(value)); }
  bool start_object(std::size_t) override {
    // Put runs before the new frame is pushed, so the empty object lands in its parent and the
    // frame then points at it there.
    open_.push_back({Put(Json::object()), {}, {}});
    return true;
  }
  bool key(string_t& key) override {
    Frame& frame = open_.back();
    frame.Key = key;
    // The key must already be in the frame, as FieldName reads it from there. Only the first
    // repeat is remembered; parsing goes on, and ParseOnce refuses the text at the end.
    if (!frame.Keys.insert(key).second && Duplicate.empty()) Duplicate = FieldName();
    return true;
  }
  bool end_object() override {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    open_.push_back({Put(Json::array()), {}, {}});
    return true;
  }
  bool end_array() override {
    open_.pop_back();
    return true;
  }
  // A syntax error, or a number beyond a double.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    // Throwing here, rather than returning false, is why ParseOnce need not look at the result of
    // sax_parse.
    throw SettingsJsonError(std::string("not valid JSON: ") + error.what());
  }

 private:
  struct Frame {
    Json* Node;  // an object's members and an array's open item stay where they are
    std::set<std::string> Keys;
    std::string Key;  // the member being read; empty in an array
  };

  // The keys from the top to the value being read, joined by ".".
  std::string FieldName() const {
    // Arrays add nothing to the path, so in {"a": [{"b": 1.5}]} the number is named "a.b", and
    // items of one array share a name.
    std::string name;
    for (const Frame& frame : open_) {
      if (frame.Node->is_array()) continue;
      if (!name.empty()) name += '.';
      name += frame.Key;
    }
    return name;
  }

  bool Value(Json value) {
    Put(std::move(value));
    return true;  // go on reading
  }

  // Stores a value where the document now stands and returns its address, which the start handlers
  // keep as the new frame's Node. With nothing open, the value is the root.
  Json* Put(Json value) {
    if (open_.empty()) {
      Parsed.Root = std::move(value);
      return &Parsed.Root;
    }
    Json& node = *open_.back().Node;
    if (node.is_array()) {
      // Growing the array may move its earlier items. That breaks no Node, because an item that
      // was itself open has had its frame popped before the next one is added.
      node.push_back(std::move(value));
      return &node.back();
    }
    // Creates the member, or finds the earlier one if the key is repeated. The later value then
    // replaces it, which does no harm as ParseOnce refuses such a text.
    Json& member = node[open_.back().Key];
    member = std::move(value);
    return &member;
  }

  std::vector<Frame> open_;
};

// Repeats are checked only after the whole text is read, so a syntax error is reported ahead of
// them. The explicit move is needed because a member of a local object would otherwise be copied
// on return.
ParsedJson ParseOnce(std::string_view text) {
  StrictReader reader;
  Json::sax_parse(text, &reader);
  if (!reader.Duplicate.empty()) Fail(reader.Duplicate, "is given twice");
  return std::move(reader.Parsed);
}

// The readable profile: the standard and channels by their list texts, the
// code as the window's "1" to "4", the level in dBmV and a customized
// band's pilots in MHz.
constexpr const char* ReadableKeys[] = {"standard", "low", "high"};
constexpr const char* ReadableBandKeys[] = {"on", "channel", "pilot1MHz", "pilot2MHz", "code", "levelDbmv"};

// "\"NTSC\", \"PAL B/G\" or \"PAL D/K\"": the standards a profile can name.
std::string StandardListTexts() {
  // Uses the same condition as the lookup in ReadReadable, so the message offers just the names
  // which that lookup accepts.
  std::vector<std::string> names;
  for (const Standard& standard : Standards()) {
    if (standard.TvStandard >= 0 && standard.ListText != nullptr)
      names.push_back(std::string("\"") + standard.ListText + "\"");
  }
  std::string text;
  // The first name gets no separator, the last gets " or " and those between get ", ". The first
  // is tested before the last, so a single name stands alone.
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return text;
}

// Returns a reference into the given object, so it is valid only as long as the document is.
const Json& Member(const Json& object, const char* key, const std::string& field) {
  const auto found = object.find(key);
  if (found == object.end()) Fail(field, "is missing");
  return *found;
}

std::string TextMember(const Json& object, const char* key, const std::string& field) {
  const Json& value = Member(object, key, field);
  if (!value.is_string()) Fail(field, "must be text in quotes");
  return value.get<std::string>();
}

// A number as written, and its value in units of 10^-decimals when it has
// no more decimals than that (trailing zeros aside).
struct ExactNumber {
  std::string Text;
  // Empty when the number has too many decimals. Text is set even then, so that the caller can
  // quote it in a refusal that suits the field.
  std::optional<std::int64_t> Scaled;
};

// Works on the digits as text, so no binary rounding enters. With one decimal, "12.5" splits into
// "12" and "5" and gives 125; "12.50" gives the same, the integer 12 gives 120, and "12.55" leaves
// Scaled empty.
ExactNumber ReadExact(const Json& value, const std::map<std::string, std::string>& texts, const std::string& field,
                      int decimals) {
  ExactNumber number;
  if (value.is_number_unsigned()) {
    number.Text = std::to_string(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    number.Text = std::to_string(value.get<std::int64_t>());
  } else if (value.is_number_float()) {
    // The parser hands its token over with the C locale's decimal point in
    // place of "."; a JSON number has no other sign but digits, "-", "+", "e".
    number.Text = texts.at(field);
    for (char& c : number.Text) {
      if ((c < '0' || c > '9') && c != '-' && c != '+' && c != 'e' && c != 'E') c = '.';
    }
  } else {
    Fail(field, "must be a number");
  }
  // The steps below count decimals from the position of the point, which an exponent would shift.
  if (number.Text.find_first_of("eE") != std::string::npos) Fail(field, "must be written without an exponent");
  const bool negative = number.Text.front() == '-';
  const std::string digits = number.Text.substr(negative ? 1 : 0);
  // Without a point, find returns npos and the minimum makes the whole text the integer part.
  const std::size_t point = std::min(digits.find('.'), digits.size());
  // Twelve digits before the point and the few decimals asked for here (1 or 3) make at most 15,
  // so stoll cannot overflow.
  if (point > 12) Fail(field, number.Text + " is too large");
  std::string fraction = point < digits.size() ? digits.substr(point + 1) : "";
  // For a fraction of zeros only, find_last_not_of returns npos, and npos + 1 wraps to 0, so the
  // whole fraction is erased: "12.000" counts as a whole number.
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (static_cast<int>(fraction.size()) > decimals) return number;
  fraction.resize(static_cast<std::size_t>(decimals), '0');
  const std::int64_t scaled = std::stoll(digits.substr(0, point) + fraction);
  number.Scaled = negative ? -scaled : scaled;
  return number;
}

// The order of reading matters: the level needs the tilt of the channel's item, and whether pilots
// are allowed depends on the channel. Both therefore come after the channel has been found.
BandSettings ReadReadableBand(const ParsedJson& parsed, Band band, const Standard& standard) {
  const char* key = band == Band::Low ? "low" : "high";
  const Json& object = Member(parsed.Root, key, key);
  if (!object.is_object()) Fail(key, "must be an object");
  const std::string prefix = std::string(key) + ".";
  RejectUnknownKeys(object, ReadableBandKeys, prefix);
  BandSettings fields;

  const Json& on = Member(object, "on", prefix + "on");
  if (!on.is_boolean()) Fail(prefix + "on", "must be true or false");
  fields.On = on.get<bool>() ? 1 : 0;

  const StandardLists& lists = ListsOfStandard(standard.TvStandard);
  const std::vector<std::string>& items = band == Band::Low ? lists.Lists.Low : lists.Lists.High;
  const std::string item = TextMember(object, "channel", prefix + "channel");
  const auto found = std::find(items.begin(), items.end(), item);
  if (found == items.end()) {
    Fail(prefix + "channel", "\"" + item + "\" is not in the " + standard.ListText + " " + key + " band list");
  }
  // The record holds the channel as its position in the band list, so the order of the list is
  // part of the meaning. Position 0 is the customized item, which the pilot loop below relies on.
  fields.Channel = static_cast<std::uint8_t>(found - items.begin());

  const std::string code = TextMember(object, "code", prefix + "code");
  if (code.size() != 1 || code[0] < '1' || code[0] > '4') Fail(prefix + "code", "must be \"1\", \"2\", \"3\" or \"4\"");
  // The record counts codes from 0: "1" is stored as 0 and "4" as 3.
  fields.Code = static_cast<std::uint8_t>(code[0] - '1');

  const std::string levelField = prefix + "levelDbmv";
  const ExactNumber tenths = ReadExact(Member(object, "levelDbmv", levelField), parsed.NumberTexts, levelField, 1);
  // In tenths, half-dB steps are multiples of 5: 12.5 gives 125 and passes, 12.7 gives 127 and is
  // refused. A value with more than one decimal, such as 12.25, has no Scaled and is refused as
  // well.
  if (!tenths.Scaled || *tenths.Scaled % 5 != 0) {
    Fail(levelField, tenths.Text +
                         " dBmV lies between a generator's levels: they go in steps of 0.5 dBmV (whole "
                         "dBmV with hardware 1)");
  }
  // Both ends are allowed: 100 is 10.0 dBmV and 300 is 30.0 dBmV.
  if (*tenths.Scaled < 100 || *tenths.Scaled > 300) Fail(levelField, tenths.Text + " dBmV is not 10.0 to 30.0");
  // A hardware-0 generator's level code at the channel's tilt: every level
  // on the half-dB steps has one, and each generator's model converts it.
  const std::int32_t levelCode =
      DbmvToLevelCode(static_cast<double>(*tenths.Scaled) / 10, TiltOfItem(item, lists.Limits));
  // The tilt enters the code, so a level within range is still checked to fit the byte rather than
  // cut down to it.
  fields.Level = InRange(CheckedByte(levelCode, levelField));

  // Both pilots are required for a customized band and refused for any other. In a channel's band
  // the record's pilot fields stay at their defaults.
  for (const int pilot : {1, 2}) {
    const std::string name = pilot == 1 ? "pilot1MHz" : "pilot2MHz";
    const std::string field = prefix + name;
    const auto value = object.find(name);
    if (fields.Channel != 0) {
      if (value != object.end()) {
        Fail(field, "is for a \"- Customized -\" band only: a channel's pilots follow from it and its code");
      }
      continue;
    }
    if (value == object.end()) Fail(field, "is missing");
    // Three decimals of a MHz are whole kHz: "55.25" becomes 55250, and times 1000 that is
    // 55250000 Hz. "55.2505" would need half a kHz and is refused.
    const ExactNumber kilohertz = ReadExact(*value, parsed.NumberTexts, field, 3);
    if (!kilohertz.Scaled) Fail(field, kilohertz.Text + " MHz has more decimals than whole kHz, the pilots' steps");
    (pilot == 1 ? fields.Pilot1Hz : fields.Pilot2Hz) =
        InRange(CheckedHertz(static_cast<long double>(*kilohertz.Scaled) * 1000, field));
  }
  return fields;
}

// The standard is resolved first because its lists give meaning to the channel texts of both
// bands.
TDeviceSettings ReadReadable(const ParsedJson& parsed) {
  RejectUnknownKeys(parsed.Root, ReadableKeys, "");
  const std::string name = TextMember(parsed.Root, "standard", "standard");
  const auto standards = Standards();
  const auto standard = std::find_if(standards.begin(), standards.end(), [&name](const Standard& s) {
    return s.TvStandard >= 0 && s.ListText != nullptr && name == s.ListText;
  });
  if (standard == standards.end()) Fail("standard", "\"" + name + "\" is none of " + StandardListTexts());
  // A readable profile names neither the command, the hardware nor the opaque bytes, so these keep
  // the values of a fresh record.
  TDeviceSettings settings;
  settings.TvStandard = static_cast<std::uint8_t>(standard->TvStandard);
  for (const Band band : {Band::Low, Band::High}) SetBand(settings, band, ReadReadableBand(parsed, band, *standard));
  return settings;
}

// The settings in the readable profile's words, each band with its pilots.
nlohmann::ordered_json ReadableJson(const TDeviceSettings& settings) {
  const SettingsDescription shown = Describe(settings);
  nlohmann::ordered_json json;
  // The "unknown" text is for display only. ProfileJson refuses such a standard before it gets
  // here.
  json["standard"] = shown.StandardOf != nullptr ? std::string(shown.StandardOf->ListText)
                                                 : "unknown (" + std::to_string(settings.TvStandard) + ")";
  for (const Band band : {Band::Low, Band::High}) {
    const BandDescription& described = shown.Of(band);
    const BandSettings held = GetBand(settings, band);
    nlohmann::ordered_json object;
    // Any byte but 1 shows as false, so a byte of 2 would look like off. ProfileJson tests the
    // held byte itself for that reason.
    object["on"] = described.On == 1;
    // A channel or code that Describe could not name becomes null. ProfileJson relies on these
    // nulls to refuse the settings.
    object["channel"] = described.Channel ? nlohmann::ordered_json(*described.Channel) : nullptr;
    object["pilot1MHz"] = held.Pilot1Hz / 1e6;
    object["pilot2MHz"] = held.Pilot2Hz / 1e6;
    object["code"] = described.Code ? nlohmann::ordered_json(std::to_string(*described.Code)) : nullptr;
    object["levelDbmv"] = described.LevelDbmv;
    json[band == Band::Low ? "low" : "high"] = std::move(object);
  }
  return json;
}

// The readable profile of settings that a profile can name.
nlohmann::ordered_json ProfileJson(const TDeviceSettings& settings) {
  // Refusals made here name the field and the byte held. Range and step errors are left to the
  // reading back in ProfileText.
  if (StandardOfValue(settings.TvStandard) == nullptr) {
    Fail("standard", "the TV standard " + std::to_string(settings.TvStandard) + " is none of " + StandardListTexts());
  }
  nlohmann::ordered_json json = ReadableJson(settings);
  for (const Band band : {Band::Low, Band::High}) {
    const char* key = band == Band::Low ? "low" : "high";
    const std::string prefix = std::string(key) + ".";
    const BandSettings held = GetBand(settings, band);
    if (held.On > 1) Fail(prefix + "on", "the byte " + std::to_string(held.On) + " is neither on (1) nor off (0)");
    if (json[key]["channel"].is_null()) {
      Fail(prefix + "channel", "the item " + std::to_string(held.Channel) + " is not in the band list");
    }
    if (json[key]["code"].is_null()) {
      Fail(prefix + "code", "the byte " + std::to_string(held.Code) + " is none of the codes 1 to 4");
    }
    // ReadReadableBand refuses pilots beside a channel, so they have to go before the text can be
    // read again.
    if (held.Channel != 0) {
      json[key].erase("pilot1MHz");
      json[key].erase("pilot2MHz");
    }
  }
  return json;
}

}  // namespace

// Takes a document that is already parsed, in which a key given twice can no longer be seen. For
// text, use SettingsFromJsonText, which refuses repeats.
TDeviceSettings SettingsFromJson(const Json& json) { return ReadSettings(json, Strictness::Report); }

TDeviceSettings SettingsFromJsonText(std::string_view text) {
  return ReadSettings(ParseOnce(text).Root, Strictness::Report);
}

TDeviceSettings ProfileFromJsonText(std::string_view text) {
  // An object with neither "standard" nor a raw-only key counts as readable, so the reason given
  // is the missing "standard". One with both "standard" and "hardware" is readable too, and
  // "hardware" is then refused as unknown. Anything but an object goes on to ReadSettings, which
  // refuses it.
  const ParsedJson parsed = ParseOnce(text);
  // Readable unless it has a key of the raw record's own (and not "standard").
  const bool raw = parsed.Root.is_object() && !parsed.Root.contains("standard") &&
                   std::any_of(std::begin(RawOnlyKeys), std::end(RawOnlyKeys),
                               [&parsed](const char* key) { return parsed.Root.contains(key); });
  if (parsed.Root.is_object() && !raw) return ReadReadable(parsed);
  return ReadSettings(parsed.Root, Strictness::Profile);
}

nlohmann::ordered_json ReadableSettingsJson(const TDeviceSettings& settings) { return ReadableJson(settings); }

std::string ProfileText(const TDeviceSettings& settings) {
  std::string text = ProfileJson(settings).dump(2) + "\n";
  // The result is dropped on purpose: the call matters for the exception it throws when the text
  // just made would not be accepted as a profile.
  ProfileFromJsonText(text);  // a level outside 10..30 dBmV or pilots between kHz make no profile either
  return text;
}

std::string ProfileFingerprint(const TDeviceSettings& profile) {
  // Converting to Json sorts the keys, so the hash does not depend on the order in which
  // ReadableJson adds them. Pilots of a band on a channel were erased and do not affect it.
  // Settings that ProfileJson refuses throw here, but the reading back of ProfileText is not done.
  const Json canonical = ProfileJson(profile);  // sorted keys, unlike the file's order
  return Sha256Hex(canonical.dump());
}

}  // namespace tessaline
