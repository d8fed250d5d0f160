/*
 * Maps serials to profiles, either one for all or one per row of a CSV plan. Read loads every
 * profile through ProductionLine::ReadProfile while it walks the rows, and the first refusal
 * throws, so no partly read plan is returned. For then answers from memory without touching a
 * file.
 */
#include "device/ProductionPlan.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "core/ProductionRecord.h"
#include "device/ProductionLine.h"
#include "core/SettingsJson.h"

namespace tessaline {
namespace {

// Sets `error` only on failure and never clears it, so callers pass an empty string.
std::string FileText(const std::filesystem::path& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  if (file) text << file.rdbuf();
  // An empty file is no error: inserting nothing sets the fail bit on `text`, not on `file`.
  if (!file || file.bad()) error = "cannot be read";
  return text.str();
}

// A spreadsheet may save a CSV file with a byte order mark.
std::string WithoutByteOrderMark(std::string text) {
  // Left in place, the mark would become part of the first column's name and "serial" would not be
  // found.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

}  // namespace

ProductionPlan::ProductionPlan(const TDeviceSettings& profile, std::string name) {
  // The empty key stands for every serial; bySerial_ stays false, which makes For look there.
  rows_[""] = {profile, std::move(name), ProfileFingerprint(profile)};
}

ProductionPlan ProductionPlan::Read(const std::filesystem::path& file) {
  const std::string planName = file.string();
  // Always throws, so code after a call may rely on the check. Row 0 means the plan as a whole;
  // row 3 gives "plan.csv row 3: it has no serial".
  const auto refuse = [&planName](int row, const std::string& why) {
    std::string message = planName;
    if (row > 0) message += " row " + std::to_string(row);
    throw ProductionLineError(message + ": " + why);
  };
  std::string error;
  const std::string text = WithoutByteOrderMark(FileText(file, error));
  if (!error.empty()) refuse(0, error);
  std::vector<std::vector<std::string>> rows;
  try {
    rows = CsvRows(text);
  } catch (const RecordLogError& cut) {
    refuse(0, cut.what());
  }
  if (rows.empty()) refuse(0, "the plan is empty; it needs a header row with the columns serial and profile");
  const std::vector<std::string>& header = rows.front();
  // Names must match exactly, but the columns may stand in any order and among others.
  const auto column = [&](const char* name) {
    const auto at = std::find(header.begin(), header.end(), name);
    if (at == header.end()) refuse(1, std::string("the header row has no ") + name + " column");
    return static_cast<std::size_t>(at - header.begin());
  };
  const std::size_t serialAt = column("serial");
  const std::size_t profileAt = column("profile");
  // Rows are numbered as a spreadsheet numbers them: the header is row 1.
  ProductionPlan plan;
  plan.bySerial_ = true;
  std::map<std::string, int> rowOf;
  const std::filesystem::path folder = file.parent_path();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const std::vector<std::string>& fields = rows[i];
    // A real row has at least two fields, as the header has both columns, so nothing is lost here.
    // The skipped line still counts in the row numbers.
    if (fields.size() == 1 && fields.front().empty()) continue;  // an empty line
    // Must precede the indexing below, which would run past the end of a short row.
    if (fields.size() != header.size()) {
      refuse(row, "it has " + std::to_string(fields.size()) + " fields, not " + std::to_string(header.size()));
    }
    const std::string& serial = fields[serialAt];
    const std::string& profile = fields[profileAt];
    if (serial.empty()) refuse(row, "it has no serial");
    if (profile.empty()) refuse(row, "it has no profile");
    if (const auto seen = rowOf.find(serial); seen != rowOf.end()) {
      refuse(row, "the serial " + serial + " is in row " + std::to_string(seen->second) + " too");
    }
    rowOf[serial] = row;
    // An absolute path in the plan replaces the folder, as the path operator / defines.
    const std::filesystem::path path = folder / std::filesystem::path(profile);
    std::string readError;
    const std::string profileText = FileText(path, readError);
    if (!readError.empty()) refuse(row, profile + " " + readError);
    try {
      const TDeviceSettings settings = ProductionLine::ReadProfile(profileText);
      plan.rows_[serial] = {settings, profile, ProfileFingerprint(settings)};
    } catch (const ProductionLineError& bad) {
      refuse(row, profile + ": " + bad.what());
    }
  }
  if (plan.rows_.empty()) refuse(0, "the plan has no rows");
  return plan;
}

const LineProfile* ProductionPlan::For(const std::string& serial) const {
  // Read refuses rows without a serial, so under a plan per serial a generator with an empty
  // serial finds no profile.
  const auto found = rows_.find(bySerial_ ? serial : std::string());
  return found == rows_.end() ? nullptr : &found->second;
}

}  // namespace tessaline
