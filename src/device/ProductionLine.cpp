/*
 * Gives profiles to generators, or only compares them, and records the result of each. The
 * constructor seeds latest_, the newest result by path and serial, from an earlier log. Decide
 * only consults that map, and Provision does not call it, so skipping a finished generator is up
 * to the caller. Provision, LeaveAlone and Fail each end in Record, which stamps the time, appends
 * to the log and updates the counts and latest_.
 */
#include "device/ProductionLine.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/OperatorText.h"
#include "core/ProfileComparison.h"
#include "core/SettingsEditor.h"
#include "core/SettingsJson.h"
#include "device/RecordWorkbook.h"
#include "device/SharedFiles.h"

namespace tessaline {
namespace {

// A text log's format as --log-format names it.
const char* FormatName(RecordFormat format) { return format == RecordFormat::Csv ? "csv" : "jsonl"; }

std::string NoRecord(const std::filesystem::path& path, const char* why) {
  std::string message = path.string();
  message += " is no production record: ";
  message += why;
  return message;
}

// Each generator's latest record in an earlier run's log.
std::map<GeneratorKey, LatestRecord> LatestInLog(const std::filesystem::path& path, RecordFormat format) {
  // A workbook yields rows rather than text, so it has its own reader and skips the format check
  // below.
  if (format == RecordFormat::Workbook) {
    try {
      return RecordLogOfRows(WorkbookRecordRows(path)).Latest;
    } catch (const RecordLogError& error) {
      throw ProductionLineError(NoRecord(path, error.what()));
    }
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};  // a new log
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    std::string message = "cannot read the log ";
    message += path.string();
    throw ProductionLineError(message);
  }
  // An empty file counts as a new log in either text format, so it must return before the parser
  // sees it.
  if (text.str().empty()) return {};
  RecordLog log;
  try {
    log = ReadRecordLog(text.str());
  } catch (const RecordLogError& error) {
    throw ProductionLineError(NoRecord(path, error.what()));
  }
  // ReadRecordLog tells the format from the text itself. Going on with the other one would mix CSV
  // and JSON lines in one file: a JSON lines log opened as CSV is refused with the hint
  // "--log-format jsonl".
  if (log.Format != format) {
    std::string message = path.string();
    message += log.Format == RecordFormat::Csv ? " holds CSV" : " holds JSON lines";
    message += "; give --log-format ";
    message += FormatName(log.Format);
    message += " or another log";
    throw ProductionLineError(message);
  }
  return log.Latest;
}

}  // namespace

// Turns each refusal into ProductionLineError, the one type ProductionPlan::Read catches to add
// the plan's row to the message.
TDeviceSettings ProductionLine::ReadProfile(const std::string& profileText) {
  TDeviceSettings profile;
  try {
    profile = ProfileFromJsonText(profileText);
  } catch (const SettingsJsonError& error) {
    throw ProductionLineError(error.what());
  }
  // The editor is a temporary used for its verdict alone; what is returned is the profile as
  // parsed.
  if (const Expected<void> taken = SettingsEditor().ApplySettings(profile); !taken) {
    throw ProductionLineError(taken.Reason());
  }
  return profile;
}

// Wraps the one profile in a plan that answers for every serial, so the rest of the class knows
// only plans.
ProductionLine::ProductionLine(const TDeviceSettings& profile, std::string profileName, std::filesystem::path log,
                               RecordFormat format, bool again)
    : ProductionLine(ProductionPlan(profile, std::move(profileName)), std::move(log), format, again, false) {}

ProductionLine::ProductionLine(ProductionPlan plan, std::filesystem::path log, RecordFormat format, bool again,
                               bool verifyOnly)
    : plan_(std::move(plan)), log_(std::move(log)), format_(format), again_(again), verifyOnly_(verifyOnly) {
  // Runs before any session is used, so an unusable log stops the line early. Without a log the
  // map starts empty and only this run's results can lead to a skip.
  if (!log_.empty()) latest_ = LatestInLog(log_, format_);
}

ProductionLine::Decision ProductionLine::Decide(const HidDeviceInfo& generator) const {
  const LineProfile* profile = plan_.For(generator.SerialNumber);
  if (profile == nullptr) return {false, OPERATOR_TEXT("Operator", "not in plan"), true};
  // Must come before the lookup: a confirmed record would otherwise make a verify-only run skip
  // the generator.
  if (verifyOnly_) return {};
  const auto found = latest_.find({generator.Path, generator.SerialNumber});
  if (found == latest_.end()) return {};
  // Tested before the fingerprint, so a failed record made with another profile is reported as
  // failed.
  if (!found->second.Confirmed) return {false, OPERATOR_TEXT("Operator", "last record failed, done again")};
  // The fingerprint is made from the settings alone, so a renamed profile file with the same
  // settings still counts as done.
  if (found->second.ProfileFingerprint != profile->Fingerprint)
    return {false, OPERATOR_TEXT("Operator", "other profile, done again")};
  // By here the record is confirmed and has this profile, the one case in which again_ changes the
  // outcome.
  if (again_) return {false, OPERATOR_TEXT("Operator", "confirmed already, done again")};
  return {true, OPERATOR_TEXT("Operator", "confirmed already")};
}

ProductionEntry ProductionLine::Provision(GeneratorSession& session, const HidDeviceInfo& generator) {
  ProductionEntry entry;
  entry.Serial = generator.SerialNumber;
  entry.Path = generator.Path;
  const LineProfile* profile = plan_.For(generator.SerialNumber);
  if (profile == nullptr) return LeaveAlone(generator);
  entry.ProfileName = profile->Name;
  entry.ProfileFingerprint = profile->Fingerprint;
  if (verifyOnly_) return Verify(session, std::move(entry), *profile);
  // The read has to come first: the profile is laid over what the generator holds, and the commit
  // below relies on this read being fresh.
  const SessionResult read = session.Read();
  if (read.Outcome != SessionOutcome::Read) {
    entry.Message = WordsFor(read).Message;
    return Record(std::move(entry));
  }
  // Kept already here so that a profile refused below is still recorded with the settings the
  // generator holds.
  entry.Settings = read.Held;
  SettingsEditor editor;
  if (const Expected<void> taken = TakeProfile(editor, *read.Held, profile->Settings); !taken) {
    entry.Message = taken.Reason();
    return Record(std::move(entry));
  }
  // Nothing went between that read and this commit: it stands for the read
  // again, so a generator takes three exchanges (read, write, echo).
  const SessionResult commit = session.CommitModel(editor, GeneratorSession::Reading::JustRead);
  // A generator that holds the profile already needs no write: its settings
  // were just read, every field of them.
  entry.Confirmed = commit.Outcome == SessionOutcome::Confirmed || commit.Outcome == SessionOutcome::NothingToSend;
  // What the commit reports as held replaces the earlier read. Without it the earlier read stays,
  // unless an unconfirmed write has made it doubtful.
  if (commit.Held) entry.Settings = commit.Held;
  if (!entry.Confirmed) {
    entry.Message = WordsFor(commit).Message;
    // After a write that was not confirmed what the generator holds is unknown.
    if (!commit.Held && commit.WriteUnconfirmed()) entry.Settings.reset();
  }
  return Record(std::move(entry));
}

// One read, and nothing written whatever it finds.
ProductionEntry ProductionLine::Verify(GeneratorSession& session, ProductionEntry entry, const LineProfile& profile) {
  // The entry arrives with serial, path, profile name and fingerprint filled in by Provision; only
  // the result is added here.
  const SessionResult read = session.Read();
  if (read.Outcome != SessionOutcome::Read) {
    entry.Message = WordsFor(read).Message;
    return Record(std::move(entry));
  }
  entry.Settings = read.Held;
  const auto differences = CompareWithProfile(*read.Held, profile.Settings);
  // A comparison that could not be made is not a mismatch: its reason is recorded and Matches is
  // left unset.
  if (!differences) {
    entry.Message = differences.Reason();
    return Record(std::move(entry));
  }
  entry.Matches = differences->empty();
  // One line per difference with the break only between lines, so two differences give
  // "first\nsecond".
  for (const FieldDifference& difference : *differences) {
    if (!entry.Message.empty()) entry.Message += '\n';
    entry.Message += DifferenceLine(difference);
  }
  return Record(std::move(entry));
}

ProductionEntry ProductionLine::LeaveAlone(const HidDeviceInfo& generator) {
  ProductionEntry entry;
  entry.Serial = generator.SerialNumber;
  entry.Path = generator.Path;
  entry.NotInPlan = true;
  return Record(std::move(entry));
}

ProductionEntry ProductionLine::Fail(const HidDeviceInfo& generator, const std::string& message) {
  ProductionEntry entry;
  entry.Serial = generator.SerialNumber;
  entry.Path = generator.Path;
  entry.Message = message;
  // The profile is named even though it was never given, so the record shows what was meant for
  // this generator. A serial outside the plan leaves both fields unfilled.
  if (const LineProfile* profile = plan_.For(generator.SerialNumber)) {
    entry.ProfileName = profile->Name;
    entry.ProfileFingerprint = profile->Fingerprint;
  }
  return Record(std::move(entry));
}

// Takes the entry by value and returns it completed with Time and, if the append failed,
// RecordError.
ProductionEntry ProductionLine::Record(ProductionEntry entry) {
  entry.Time = LocalIsoTime(std::time(nullptr));
  if (!log_.empty()) {
    try {
      if (format_ == RecordFormat::Workbook) {
        // Reports failure with SharedFileError as AppendShared does, so one catch serves both
        // kinds of log.
        AppendWorkbookRecord(log_, entry);
      } else {
        AppendShared(log_, RecordHeader(format_), RecordLine(format_, entry));
      }
    } catch (const SharedFileError& error) {
      entry.RecordError = error.what();  // the result still counts; the caller tells it
    }
  }
  // A generator outside the plan is logged, but it enters neither the counts nor latest_.
  if (entry.NotInPlan) return entry;
  ++count_;
  if (entry.Confirmed) ++confirmed_;
  // Only a profile given decides whether a generator is done.
  if (!verifyOnly_) latest_[{entry.Path, entry.Serial}] = {entry.Confirmed, entry.ProfileFingerprint};
  return entry;
}

}  // namespace tessaline
