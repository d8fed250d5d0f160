#pragma once
// The production line: a profile given to generator after generator (one
// for every generator, or each serial's own from a plan), each through the
// editing model and the generator session as any change is, or in a
// verify-only run each compared with its profile and nothing written; one
// record each appended to the log. The command-line tool and the window find
// the generators their own way and share this.

#include <filesystem>
#include <map>
#include <string>

#include "core/ProductionRecord.h"
#include "core/SettingsReport.h"
#include "device/GeneratorSession.h"
#include "device/HidBackend.h"
#include "device/ProductionPlan.h"

namespace tessaline {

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
  // Each generator's profile from `plan`; `verifyOnly`: each generator is
  // compared with its profile and nothing is written.
  ProductionLine(ProductionPlan plan, std::filesystem::path log, RecordFormat format, bool again, bool verifyOnly);

  // Whether a generator is done already, and why it is (not) done again.
  struct Decision {
    bool Skip = false;
    // "confirmed already" for a skip; "last record failed, done again" or
    // "other profile, done again" for one done again; empty for a
    // generator with no record.
    std::string Reason;
    // Its serial is not in the plan: LeaveAlone records it, untouched.
    bool NotInPlan = false;
  };
  // A generator is done when the latest record of it (by path and serial),
  // in this run or in the log, is confirmed and was made with this profile.
  // --again does every generator again. A verify-only run skips none.
  Decision Decide(const HidDeviceInfo& generator) const;

  // Gives the generator `session` uses (`generator`) its profile: reads it,
  // puts the profile into the model over what it holds and commits it with
  // the echo check. In a verify-only run it reads the generator and
  // compares it with what the profile would leave on it. A generator whose
  // serial the plan lacks is recorded and left untouched. Appends the
  // record; when the log cannot be written the entry's RecordError says
  // why, and the line should stop: its record is incomplete.
  ProductionEntry Provision(GeneratorSession& session, const HidDeviceInfo& generator);

  // Records a generator whose serial the plan lacks as "not in plan",
  // without a word to it.
  ProductionEntry LeaveAlone(const HidDeviceInfo& generator);

  // Records a generator that could not be used at all (not opened), with why.
  ProductionEntry Fail(const HidDeviceInfo& generator, const std::string& message);

  // The generators recorded, those whose serial the plan lacks left out.
  int Count() const { return count_; }
  int ConfirmedCount() const { return confirmed_; }
  const ProductionPlan& Plan() const { return plan_; }
  bool VerifyOnly() const { return verifyOnly_; }

 private:
  ProductionEntry Verify(GeneratorSession& session, ProductionEntry entry, const LineProfile& profile);
  ProductionEntry Record(ProductionEntry entry);

  ProductionPlan plan_;
  std::filesystem::path log_;
  RecordFormat format_;
  bool again_;
  bool verifyOnly_;
  std::map<GeneratorKey, LatestRecord> latest_;
  int count_ = 0;
  int confirmed_ = 0;
};

}  // namespace tessaline
