#pragma once
// The production line: one profile given to generator after generator,
// each through the editing model and the generator session as any change
// is, and one record each appended to the log. The command-line tool and
// the window find the generators their own way and share this.

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "core/ProductionRecord.h"
#include "core/SettingsReport.h"
#include "device/GeneratorSession.h"
#include "device/HidBackend.h"

namespace tessaline {

// The profile or the log cannot be used; the message says why. Nothing was
// sent to any generator.
class ProductionLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ProductionLine {
 public:
  // The profile in `profileText` (settings JSON); refuses one that is not
  // read exactly or that the window could not show.
  static TDeviceSettings ReadProfile(const std::string& profileText);

  // `profileName`: the profile's file name, which each record carries with
  // the profile's fingerprint. `log`: empty for no record. Refuses a log
  // that is no record or holds the other format, before any device I/O.
  ProductionLine(const TDeviceSettings& profile, std::string profileName, std::filesystem::path log,
                 RecordFormat format, bool again);

  // Whether a generator is done already, and why it is (not) done again.
  struct Decision {
    bool Skip = false;
    // "confirmed already" for a skip; "last record failed, done again" or
    // "other profile, done again" for one done again; empty for a
    // generator with no record.
    std::string Reason;
  };
  // A generator is done when the latest record of it (by path and serial),
  // in this run or in the log, is confirmed and was made with this profile.
  // --again does every generator again.
  Decision Decide(const HidDeviceInfo& generator) const;

  // Gives the generator `session` uses (`generator`) the profile: reads it,
  // puts the profile into the model over what it holds and commits it with
  // the echo check. Appends the record; when the log cannot be written the
  // entry's RecordError says why, and the line should stop: its record is
  // incomplete.
  ProductionEntry Provision(GeneratorSession& session, const HidDeviceInfo& generator);

  // Records a generator that could not be used at all (not opened), with why.
  ProductionEntry Fail(const HidDeviceInfo& generator, const std::string& message);

  int Count() const { return count_; }
  int ConfirmedCount() const { return confirmed_; }

 private:
  ProductionEntry Record(ProductionEntry entry);

  TDeviceSettings profile_;
  std::string profileName_;
  std::string fingerprint_;
  std::filesystem::path log_;
  RecordFormat format_;
  bool again_;
  std::map<GeneratorKey, LatestRecord> latest_;
  int count_ = 0;
  int confirmed_ = 0;
};

}  // namespace tessaline
