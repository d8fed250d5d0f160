#pragma once
// Which profile the production line gives each generator: one profile for
// every serial, or a plan per serial read from a CSV file with a header row
// and the columns `serial` and `profile` (a profile's path, relative to the
// plan's folder). A plan is read whole, every profile in it included,
// before any generator is touched.

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "core/SettingsReport.h"

namespace tessaline {

// The profile or the log cannot be used; the message says why. Nothing was
// sent to any generator.
class ProductionLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A profile as the line gives it and records it.
struct LineProfile {
  TDeviceSettings Settings;
  std::string Name;         // as the record names it: the file's name, or its path in the plan
  std::string Fingerprint;  // ProfileFingerprint of Settings
};

class ProductionPlan {
 public:
  // Every generator gets `profile`.
  ProductionPlan(const TDeviceSettings& profile, std::string name);

  // The plan in `file`. Refuses, naming the row, a plan without the two
  // columns, a row without a serial or with another number of fields, a
  // serial twice, a profile that cannot be read (as ProductionLine reads
  // one), and a plan without rows.
  static ProductionPlan Read(const std::filesystem::path& file);

  // The profile for the generator with `serial`; nullptr when the plan has
  // no row for it.
  const LineProfile* For(const std::string& serial) const;
  // A plan per serial, not one profile for every generator.
  bool BySerial() const { return bySerial_; }
  // The plan's rows; 0 for one profile for every generator.
  int Rows() const { return bySerial_ ? static_cast<int>(rows_.size()) : 0; }
  // The one profile for every generator, or the first row's.
  const LineProfile& First() const { return rows_.begin()->second; }

 private:
  ProductionPlan() = default;

  bool bySerial_ = false;
  std::map<std::string, LineProfile> rows_;  // by serial; one row under "" for every serial
};

}  // namespace tessaline
