#include "core/ProductionRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Describe.h"
#include "core/HexText.h"
#include "core/TextUtil.h"
#include "core/Numbers.h"
#include "core/SettingsJson.h"
#include "core/Standards.h"

namespace tessaline {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

}  // namespace

const char* ResultText(const ProductionEntry& entry) {
  if (entry.NotInPlan) return "not in plan";
  if (entry.Matches) return *entry.Matches ? "matches" : "differs";
  return entry.Confirmed ? "confirmed" : "failed";
}

Fields RecordFields(const ProductionEntry& entry) {
  Fields fields = {{"time", entry.Time},
                   {"serial", entry.Serial},
                   {"path", entry.Path},
                   {"hardware", entry.Settings ? std::to_string(entry.Settings->Hardware) : ""},
                   {"result", ResultText(entry)}};
  const SettingsDescription shown = Describe(entry.Settings.value_or(TDeviceSettings{}));
  const Standard* standard = entry.Settings ? shown.StandardOf : nullptr;
  fields.emplace_back("standard", standard != nullptr ? standard->ListText
                                  : entry.Settings    ? "unknown (" + std::to_string(entry.Settings->TvStandard) + ")"
                                                      : "");
  for (const Band band : {Band::Low, Band::High}) {
    const std::string prefix = band == Band::Low ? "low_" : "high_";
    const BandDescription& described = shown.Of(band);
    const bool known = entry.Settings.has_value();
    fields.emplace_back(prefix + "on", known ? (described.On == 1 ? "on" : "off") : "");
    fields.emplace_back(prefix + "channel", known ? described.Channel.value_or("") : "");
    fields.emplace_back(prefix + "code",
                        known && !described.Custom && described.Code ? std::to_string(*described.Code) : "");
    // Beside each decimal its whole-number form: a spreadsheet in a locale
    // whose decimal sign is a comma reads "140.005" as 140005, but reads
    // integers right everywhere.
    const std::optional<double> dbmv = known ? ParseDecimal(described.Level) : std::nullopt;
    const BandSettings held = known ? GetBand(*entry.Settings, band) : BandSettings{};
    fields.emplace_back(prefix + "level_dbmv", known ? described.Level : "");
    fields.emplace_back(prefix + "level_tenths_dbmv",
                        dbmv ? std::to_string(static_cast<long long>(RoundHalfEven(*dbmv * 10))) : "");
    fields.emplace_back(prefix + "pilot1_mhz", known ? described.Pilot1 : "");
    fields.emplace_back(prefix + "pilot1_hz", known ? std::to_string(held.Pilot1Hz) : "");
    fields.emplace_back(prefix + "pilot2_mhz", known ? described.Pilot2 : "");
    fields.emplace_back(prefix + "pilot2_hz", known ? std::to_string(held.Pilot2Hz) : "");
  }
  fields.emplace_back("message", entry.Message);
  fields.emplace_back("profile", entry.ProfileName);
  fields.emplace_back("profile_sha256", entry.ProfileFingerprint);
  return fields;
}

namespace {

// A spreadsheet takes a field that starts with one of these for a formula
// (a serial comes from the device, a message from anywhere). A leading
// apostrophe keeps it text; reading takes it off again, so a field that
// starts with an apostrophe gets a second one.
constexpr std::string_view FormulaStarts = "=+-@\t\r'";

// RFC 4180: a field with a comma, a quote or a line break is quoted, its
// quotes doubled.
std::string CsvField(const std::string& field) {
  std::string text =
      !field.empty() && FormulaStarts.find(field.front()) != std::string_view::npos ? "'" + field : field;
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// A field as CsvField was given it.
std::string Unescaped(std::string field) {
  if (field.size() > 1 && field.front() == '\'' && FormulaStarts.find(field[1]) != std::string_view::npos) {
    field.erase(0, 1);
  }
  return field;
}

}  // namespace

std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(Unescaped(std::move(field)));
      field.clear();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row.push_back(Unescaped(std::move(field)));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
    } else {
      field += c;
    }
  }
  if (quoted) throw RecordLogError("its last record ends inside quotes");
  if (!row.empty() || !field.empty()) {
    row.push_back(Unescaped(std::move(field)));
    rows.push_back(std::move(row));
  }
  return rows;
}

RecordLog RecordLogOfRows(const std::vector<std::vector<std::string>>& rows) {
  if (rows.empty()) return {};
  const auto& header = rows.front();
  const auto column = [&](const std::string& name) {
    const auto at = std::find(header.begin(), header.end(), name);
    if (at == header.end()) {
      std::string message = "its header row has no ";
      message += name;
      message += " column";
      throw RecordLogError(message);
    }
    return static_cast<std::size_t>(at - header.begin());
  };
  const std::size_t path = column("path");
  const std::size_t serial = column("serial");
  const std::size_t result = column("result");
  // Records made before profiles were fingerprinted match no profile.
  const auto fingerprintAt = std::find(header.begin(), header.end(), "profile_sha256");
  const auto fingerprint = static_cast<std::size_t>(fingerprintAt - header.begin());
  RecordLog log;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].size() != header.size()) {
      std::string message = "record ";
      message += std::to_string(i);
      message += " has ";
      message += std::to_string(rows[i].size());
      message += " fields, not ";
      message += std::to_string(header.size());
      throw RecordLogError(message);
    }
    log.Latest[{rows[i][path], rows[i][serial]}] = {
        rows[i][result] == "confirmed", fingerprintAt == header.end() ? std::string() : rows[i][fingerprint]};
  }
  return log;
}

namespace {

// A JSON string holds Unicode only, and a serial comes from the device, a
// path and a file name from the system: any bytes. A text that is no UTF-8
// is written with each stray byte as a visible "\xHH", and beside it, under
// its key with this suffix, its bytes exactly in hex.
constexpr const char* HexSuffix = "_hex";

// Puts `text` under `key`; a text that is no UTF-8 as HexSuffix describes.
void PutText(nlohmann::ordered_json& line, const std::string& key, std::string_view text) {
  line[key] = VisibleText(text);
  if (!IsUtf8(text)) line[key + HexSuffix] = ToHex(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

RecordLog ReadJsonLinesLog(const std::string& text) {
  RecordLog log;
  log.Format = RecordFormat::JsonLines;
  std::size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const auto record = nlohmann::json::parse(line, nullptr, false);
    if (!record.is_object() || !record.contains("serial") || !record["serial"].is_string() ||
        !record.contains("result") || !record["result"].is_string()) {
      std::string message = "line ";
      message += std::to_string(number);
      message += " is no record with a serial and a result";
      throw RecordLogError(message);
    }
    // A text that is no UTF-8 is read from its bytes in hex.
    const auto stringAt = [&record](const std::string& key) {
      const auto hex = record.find(key + HexSuffix);
      if (hex != record.end() && hex->is_string()) {
        if (const auto bytes = FromHex(hex->get<std::string>())) return std::string(bytes->begin(), bytes->end());
      }
      const auto found = record.find(key);
      return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    log.Latest[{stringAt("path"), stringAt("serial")}] = {stringAt("result") == "confirmed",
                                                          stringAt("profile_sha256")};
  }
  return log;
}

// A record as JSON: the CSV's fields, with the settings under the readable
// profile's keys and as numbers; settings not read are null.
std::string JsonRecordLine(const ProductionEntry& entry) {
  nlohmann::ordered_json line;
  PutText(line, "time", entry.Time);
  PutText(line, "serial", entry.Serial);
  PutText(line, "path", entry.Path);
  line["hardware"] = entry.Settings ? nlohmann::ordered_json(entry.Settings->Hardware) : nullptr;
  line["result"] = ResultText(entry);
  if (entry.Settings) {
    const nlohmann::ordered_json settings = ReadableSettingsJson(*entry.Settings);
    for (const auto& [key, value] : settings.items()) line[key] = value;
  } else {
    for (const char* key : {"standard", "low", "high"}) line[key] = nullptr;
  }
  PutText(line, "message", entry.Message);
  PutText(line, "profile", entry.ProfileName);
  PutText(line, "profile_sha256", entry.ProfileFingerprint);
  return line.dump() + "\n";
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8Length(text.substr(at));
    if (length == 0) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[at]));
      shown += escaped;
      ++at;
    } else {
      shown += text.substr(at, length);
      at += length;
    }
  }
  return shown;
}

RecordFormat RecordFormatOfName(const std::string& fileName) {
  const auto endsWith = [&fileName](std::string_view suffix) {
    return fileName.size() >= suffix.size() &&
           std::equal(suffix.rbegin(), suffix.rend(), fileName.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  if (endsWith(".jsonl")) return RecordFormat::JsonLines;
  if (endsWith(".xlsx")) return RecordFormat::Workbook;
  return RecordFormat::Csv;
}

bool IsNumberField(const std::string& name) {
  if (name == "hardware") return true;
  for (const std::string_view suffix : {"_code", "_dbmv", "_mhz", "_hz"}) {
    if (name.ends_with(suffix)) return true;
  }
  return false;
}

RecordLog ReadRecordLog(const std::string& text) {
  if (text.starts_with('{')) return ReadJsonLinesLog(text);
  if (text.starts_with("time,")) return RecordLogOfRows(CsvRows(text));
  // A workbook is a zip archive.
  if (text.starts_with("PK")) throw RecordLogError("it is a workbook, not text");
  throw RecordLogError("it is neither a CSV record with a header row nor JSON lines");
}

std::string RecordHeader(RecordFormat format) {
  if (format != RecordFormat::Csv) return {};
  std::string header;
  const char* separator = "";
  for (const auto& [name, text] : RecordFields({})) {
    header += separator + name;
    separator = ",";
  }
  return header + "\r\n";
}

std::string RecordLine(RecordFormat format, const ProductionEntry& entry) {
  if (format == RecordFormat::JsonLines) return JsonRecordLine(entry);
  const Fields fields = RecordFields(entry);
  std::string line;
  const char* separator = "";  // not decided by what came before: a first field may be empty
  for (const auto& [name, text] : fields) {
    line += separator;  // apart: MinGW's GCC takes "separator + field" for an overlapping copy
    line += CsvField(text);
    separator = ",";
  }
  return line + "\r\n";
}

std::string LocalIsoTime(std::time_t when) {
  // std::localtime and std::gmtime share a buffer: copy each at once.
  const std::tm local = *std::localtime(&when);
  const std::tm utc = *std::gmtime(&when);
  // The offset from the two calendars; the days differ by one at most.
  int dayShift = local.tm_yday - utc.tm_yday;
  if (local.tm_year != utc.tm_year) dayShift = local.tm_year > utc.tm_year ? 1 : -1;
  const int minutes = dayShift * 1440 + (local.tm_hour - utc.tm_hour) * 60 + (local.tm_min - utc.tm_min);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, minutes < 0 ? '-' : '+',
                std::abs(minutes) / 60, std::abs(minutes) % 60);
  return text;
}

}  // namespace tessaline
