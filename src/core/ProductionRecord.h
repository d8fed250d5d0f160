#pragma once
// One record per generator given a profile on the production line: when,
// which generator, whether the echo confirmed it and the settings in the
// window's words. As CSV (RFC 4180, a header row, UTF-8) that spreadsheets
// open, or as JSON lines: the same fields, with the settings under the
// readable profile's keys and as numbers.

#include <ctime>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/SettingsReport.h"

namespace tessaline {

struct ProductionEntry {
  std::string Time;  // ISO 8601 with the offset, "2026-12-17T10:42:07+01:00"
  std::string Serial;
  std::string Path;
  std::string ProfileName;         // the profile's file name
  std::string ProfileFingerprint;  // ProfileFingerprint of the profile given
  bool Confirmed = false;
  // Verify-only: whether the generator holds the profile; nullopt when it
  // was not compared (given the profile, or not read).
  std::optional<bool> Matches;
  // Its serial is not in the plan: left untouched.
  bool NotInPlan = false;
  std::string Message;                      // why it failed; empty when confirmed
  std::optional<TDeviceSettings> Settings;  // what the generator holds, when known
  // Why this record is not in the log (it could not be written); empty when
  // it is. Not a field of the record.
  std::string RecordError;
};

// The record's result: "confirmed" or "failed" for a generator given the
// profile, "matches" or "differs" (or "failed" when not read) for one
// compared with it, "not in plan".
const char* ResultText(const ProductionEntry& entry);

// The record's fields in order, as name ("low_level_dbmv") and text in the
// window's words; the settings' fields are empty when they are not known.
std::vector<std::pair<std::string, std::string>> RecordFields(const ProductionEntry& entry);

enum class RecordFormat { Csv, JsonLines, Workbook };

// The format a record file's name asks for: ".jsonl" JSON lines, ".xlsx" a
// workbook, anything else CSV (case aside).
RecordFormat RecordFormatOfName(const std::string& fileName);

// Whether a record field holds a number (MHz, dBmV, Hz, code, hardware)
// when it is not empty; every other field is text.
bool IsNumberField(const std::string& name);

// `text` with every byte that is no part of UTF-8 written as a visible
// "\xHH": what a file that holds Unicode only can carry.
std::string VisibleText(std::string_view text);

// The CSV header row (with its line end); empty for JSON lines. A workbook
// is written by RecordWorkbook from RecordFields.
std::string RecordHeader(RecordFormat format);
// One record with its line end.
std::string RecordLine(RecordFormat format, const ProductionEntry& entry);

// A log file that is no record of the production line; the message says why.
class RecordLogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a log's latest record of one generator says.
struct LatestRecord {
  bool Confirmed = false;
  std::string ProfileFingerprint;  // empty in a record made before fingerprints
};

// A generator as records name it: its path and its serial.
using GeneratorKey = std::pair<std::string, std::string>;

// The rows of RFC 4180 text: a quoted field may hold commas, doubled
// quotes and line breaks. RecordLogError for text cut off inside quotes.
std::vector<std::vector<std::string>> CsvRows(const std::string& text);

// A log as RecordHeader and RecordLine wrote it, read back: its format and
// each generator's latest record.
struct RecordLog {
  RecordFormat Format = RecordFormat::Csv;
  std::map<GeneratorKey, LatestRecord> Latest;
};
// Throws RecordLogError when `text` (not empty) is no such log.
RecordLog ReadRecordLog(const std::string& text);
// A log read from a table of rows, the first of them the header row (a
// workbook's sheet); throws RecordLogError as ReadRecordLog does.
RecordLog RecordLogOfRows(const std::vector<std::vector<std::string>>& rows);

// `when` in local time as ISO 8601 with the offset from UTC.
std::string LocalIsoTime(std::time_t when);

}  // namespace tessaline
