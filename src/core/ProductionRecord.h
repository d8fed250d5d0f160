#pragma once
// One record per generator given a profile on the production line: when,
// which generator, whether the echo confirmed it and the settings in the
// window's words. As CSV (RFC 4180, a header row, UTF-8) that spreadsheets
// open, or as JSON lines with the same fields.

#include <ctime>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/SettingsReport.h"

namespace tessaline {

struct ProductionEntry {
  std::string Time;  // ISO 8601 with the offset, "2026-12-17T10:42:07+01:00"
  std::string Serial;
  std::string Path;
  bool Confirmed = false;
  std::string Message;                      // why it failed; empty when confirmed
  std::optional<TDeviceSettings> Settings;  // what the generator holds, when known
};

// The record's fields in order, as name ("low_level_dbmv") and text in the
// window's words; the settings' fields are empty when they are not known.
std::vector<std::pair<std::string, std::string>> RecordFields(const ProductionEntry& entry);

enum class RecordFormat { Csv, JsonLines };

// The CSV header row (with its line end); empty for JSON lines.
std::string RecordHeader(RecordFormat format);
// One record with its line end.
std::string RecordLine(RecordFormat format, const ProductionEntry& entry);

// A log file that is no record of the production line; the message says why.
class RecordLogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A log as RecordHeader and RecordLine wrote it, read back: its format and
// the serials it records as confirmed.
struct RecordLog {
  RecordFormat Format = RecordFormat::Csv;
  std::set<std::string> Confirmed;
};
// Throws RecordLogError when `text` (not empty) is no such log.
RecordLog ReadRecordLog(const std::string& text);

// `when` in local time as ISO 8601 with the offset from UTC.
std::string LocalIsoTime(std::time_t when);

}  // namespace tessaline
