#pragma once
// The one path between the editing model and the generator in use, for the
// window and the command-line tool alike: reading its settings, and
// committing what the model collected. A commit reads the generator again
// and writes only when it still holds what the model knows, takes the
// device-owned bytes from that answer, writes, reads the echo and compares
// every field sent. Each exchange ends in a value; WordsFor turns it into
// what the operator is told. A read, and a commit from its read again
// through the echo, hold the generator's lock (GeneratorLock), so that no
// other program of ours exchanges with the generator meanwhile.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Describe.h"
#include "core/SettingsEditor.h"
#include "core/SettingsReport.h"
#include "device/DeviceLink.h"
#include "device/GeneratorLock.h"

namespace tessaline {

enum class SessionOutcome {
  Read,                // the generator's settings were read (Held)
  Confirmed,           // written, and the echo carried every field sent
  NothingToSend,       // nothing changed yet: no exchange
  Refused,             // the model refused the change (Detail): nothing sent
  NoGenerator,         // no generator in use: nothing sent
  TimedOut,            // the wait of Step ran out
  Abandoned,           // the wait of Step was abandoned (closing)
  WaitFailed,          // the wait of Step itself failed
  WriteFailed,         // the write of Step's request failed; Detail is the system's reason
  Settling,            // the link is draining after an answer not read: Step's request was not written
  OtherCommand,        // the answer of Step carried AnswerCommand instead of settings
  EchoedRequest,       // the answer of Step was the request itself: no generator answers so
  ChangedElsewhere,    // read again, the generator held other settings (Held): nothing sent
  NotConfirmedBefore,  // the last write was not confirmed; read again (Held): nothing sent
  EchoDiffers,         // written; the echo (Held) differs in Differences
  Busy,                // another program held the generator past the wait, or its lock failed (Detail): nothing sent
};

// Which exchange an outcome came from.
enum class SessionStep { None, Read, Write, Echo };

struct SessionResult {
  SessionOutcome Outcome = SessionOutcome::NothingToSend;
  SessionStep Step = SessionStep::None;
  std::optional<TDeviceSettings> Held;  // what the generator holds, when this exchange learnt it
  std::optional<TDeviceSettings> Sent;  // the record written, when a write went out
  std::vector<FieldDifference> Differences;
  std::string Detail;
  std::uint8_t AnswerCommand = 0;
  CommitOutcome Refusal;  // Refused: the model's refusal (which edit, whether a limit is offered)

  // A write went out and was not confirmed: what the generator holds is unknown
  // (or, with Held, other than the change).
  bool WriteUnconfirmed() const { return Sent.has_value() && Outcome != SessionOutcome::Confirmed; }
  // What the editing model learns from a commit (SettingsEditor::Take).
  tessaline::Learnt Learnt() const;
};

// What the operator is told of a result: the log line (how the last exchange
// ended), the status line (a write confirmed, or not) and the message (the
// reason nothing was sent or what the generator now holds, for the
// operator's attention). Each is empty when the outcome has none.
struct OperatorWords {
  std::string Log;
  std::string Status;
  std::string Message;
};
OperatorWords WordsFor(const SessionResult& result);

// The result of an exchange that `lock`, not held, kept from going out.
SessionResult NotLocked(const GeneratorLock& lock);

class GeneratorSession {
 public:
  explicit GeneratorSession(DeviceLink& link) : link_(link) {}

  DeviceLink& Link() const { return link_; }

  // How long a read or commit waits for the generator's lock.
  void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

  // Reads the generator's settings (Held when the outcome is Read).
  SessionResult Read();

  // Writes the settings `wanted` (as the model collected them: a refusal or
  // nothing to send ends here) over what the generator is `known` to hold:
  // it is read again first, and written only when it still holds exactly
  // that (nullopt: it must be read first; nothing is sent). The device-owned
  // bytes come from that read; the echo must carry every field sent.
  SessionResult Commit(const std::optional<TDeviceSettings>& known, const CommitOutcome& wanted);
  // As Commit, when `known` was read from the generator just before, with
  // no exchange since (the command-line tool reads, then commits), under a
  // GeneratorLock its caller holds from that read on: that read stands for
  // the read again, so a commit is three exchanges (read, write, echo)
  // there as in the window.
  SessionResult CommitJustRead(const std::optional<TDeviceSettings>& known, const CommitOutcome& wanted);

  // Whether a commit reads the generator again first, or the model's
  // settings were read from it just before with no exchange since.
  enum class Reading { Again, JustRead };
  // The one way a change reaches the generator: what `model` collected
  // committed over what it knows, and the result given to the model in one
  // call (SettingsEditor::Take).
  SessionResult CommitModel(SettingsEditor& model, Reading reading = Reading::Again);
  // As CommitModel, with a record made for the model rather than collected
  // by it (an undo).
  SessionResult CommitModel(SettingsEditor& model, const CommitOutcome& wanted, Reading reading = Reading::Again);

 private:
  // The read exchange of `step`: Read with Held, or how it failed.
  SessionResult ReadStep(SessionStep step);
  SessionResult CommitOver(const std::optional<TDeviceSettings>& known, const CommitOutcome& wanted, bool readAgain);

  DeviceLink& link_;
  std::chrono::milliseconds lockWait_ = GeneratorLock::DefaultWait;
};

}  // namespace tessaline
