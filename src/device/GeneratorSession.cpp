/*
 * Carries out reads and commits against the generator in use and turns how they ended into values
 * and operator texts. Read makes a single read exchange; the commit methods all end in CommitOver,
 * which settles the cases that need no exchange, takes the lock, compares what the generator holds
 * with what the caller knew, writes, and reads back. Outcome, Step, Held and Sent record how far
 * it got. Learnt and WordsFor work from that record alone, so a path that leaves one of these
 * fields wrong misinforms both the model and the operator.
 */
#include "device/GeneratorSession.h"

#include <algorithm>
#include <cstdio>

#include "core/Numbers.h"
#include "core/OperatorText.h"
#include "core/PilotMath.h"
#include "core/Standards.h"
#include "device/DeviceLog.h"

namespace tessaline {
namespace {

// Callers come here only after finding the wait not Signalled, so that case merely completes the
// switch and shares the fallback with Failed.
SessionOutcome FromWait(WaitOutcome wait) {
  switch (wait) {
    case WaitOutcome::TimedOut: return SessionOutcome::TimedOut;
    case WaitOutcome::Abandoned: return SessionOutcome::Abandoned;
    case WaitOutcome::WriteFailed: return SessionOutcome::WriteFailed;
    case WaitOutcome::Settling: return SessionOutcome::Settling;
    case WaitOutcome::Signalled:
    case WaitOutcome::Failed: break;
  }
  return SessionOutcome::WaitFailed;
}

std::string CommandText(std::uint8_t command) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", command);
  return text;
}

// A device that only mirrors its output reports (a demonstration board with
// the generator's IDs) answers a read request with the request itself: 0x10
// and zeros. A generator always holds pilot frequencies, so its answer never
// equals the request; that is the one test, so that a generator holding
// unusual settings still passes. The report ID byte is not examined.
bool IsEchoOf(const ReportImage& answer, const ReportImage& request) {
  return std::equal(answer.begin() + 1, answer.end(), request.begin() + 1);
}

// Takes the result of DifferingFields; an empty list means the echo matched. The check for an
// enabled log comes first so that no text is built for nothing.
void LogEcho(const std::vector<FieldDifference>& differences) {
  if (!DeviceLogEnabled()) return;
  if (differences.empty()) {
    DeviceLog("echo: every field sent confirmed");
    return;
  }
  std::string line = "echo differs:";
  for (const FieldDifference& d : differences) line += " " + d.Field + " holds " + d.Held + ", sent " + d.Sent + ";";
  // Each difference ends in a semicolon, so the last one is dropped; the list is not empty here,
  // so there is one to drop.
  line.pop_back();
  DeviceLog(line);
}

SessionResult Ended(SessionOutcome outcome, SessionStep step = SessionStep::None) {
  SessionResult result;
  result.Outcome = outcome;
  result.Step = step;
  return result;
}

}  // namespace

// The order of the tests matters. Confirmed comes first because such a result has Held as well.
// Held comes before the unconfirmed write, so an echo that differs teaches the model what the
// generator really holds, while an echo that timed out leaves Sent without Held and gives Unknown.
// NothingToSend, and a refusal with Refusal.Edit set, leave What at its default.
Learnt SessionResult::Learnt() const {
  // Qualified because the member function of the same name hides the type here; in front of ::
  // functions are ignored, so Learnt::Kind works below.
  tessaline::Learnt learnt;
  if (Outcome == SessionOutcome::Confirmed) {
    learnt.What = Learnt::Kind::Confirmed;
    // Sent is set whenever the outcome is Confirmed: CommitOver stores it before it compares the
    // echo.
    learnt.Settings = *Sent;
  } else if (Held) {
    learnt.What = Learnt::Kind::Held;  // a read, the read before a write, or the echo
    learnt.Settings = *Held;
  } else if (WriteUnconfirmed()) {
    learnt.What = Learnt::Kind::Unknown;
  } else if (Outcome == SessionOutcome::Refused ? !Refusal.Edit : Outcome != SessionOutcome::NothingToSend) {
    // A refused change leaves nothing behind to go out with a later one;
    // only a refusal of what was typed into an edit stays, for the
    // operator to mend there.
    learnt.What = Learnt::Kind::NotWritten;
  }
  return learnt;
}

OperatorWords WordsFor(const SessionResult& result) {
  OperatorWords words;
  const bool afterWrite = result.Step == SessionStep::Echo;
  // The echo is read only after the write was signalled, so this line stands even when the echo
  // then times out; some cases below replace it.
  if (afterWrite) words.Log = TextDataSendComplete;
  switch (result.Outcome) {
    case SessionOutcome::Read: words.Log = TextDataReceiveComplete; break;
    case SessionOutcome::Confirmed:
      words.Log = TextEchoComplete;
      words.Status = OPERATOR_TEXT("Operator", "Written and confirmed");
      break;
    case SessionOutcome::NothingToSend: break;
    case SessionOutcome::Refused: words.Message = result.Detail; break;
    case SessionOutcome::NoGenerator: words.Message = OPERATOR_TEXT("Operator", "No generator connected."); break;
    case SessionOutcome::TimedOut: words.Message = TextTimeOut; break;
    case SessionOutcome::Abandoned: words.Message = TextAbandoned; break;
    case SessionOutcome::WaitFailed: words.Message = TextWaitFailed; break;
    case SessionOutcome::WriteFailed:
      words.Message = Fill(OPERATOR_TEXT("Operator", "Writing to the generator failed: %1"), {result.Detail});
      break;
    case SessionOutcome::Settling:
      words.Message = OPERATOR_TEXT("Operator",
                                    "The generator is settling after an answer that did not come in time; nothing "
                                    "was sent. Try again in a moment.");
      break;
    case SessionOutcome::OtherCommand:
      // At the echo the log line set above stays.
      if (!afterWrite) words.Log = TextDataReceiveComplete;
      words.Message =
          Fill(afterWrite ? OPERATOR_TEXT("Operator",
                                          "The generator answered with command %1 instead of its settings; the change "
                                          "was not confirmed.")
                          : OPERATOR_TEXT("Operator",
                                          "The generator answered with command %1 instead of its settings; nothing "
                                          "was sent."),
               {CommandText(result.AnswerCommand)});
      break;
    case SessionOutcome::EchoedRequest:
      words.Message = afterWrite ? OPERATOR_TEXT("Operator",
                                                 "The device answered with the request itself instead of its "
                                                 "settings: it is no generator; the change was not confirmed.")
                                 : OPERATOR_TEXT("Operator",
                                                 "The device answered with the request itself instead of its "
                                                 "settings: it is no generator; nothing was sent.");
      break;
    case SessionOutcome::ChangedElsewhere:
      words.Log = TextDataReceiveComplete;
      words.Message = OPERATOR_TEXT("Operator",
                                    "The generator's settings were changed elsewhere since they were read. "
                                    "What it holds now is shown; nothing was sent.");
      break;
    case SessionOutcome::NotConfirmedBefore:
      words.Log = TextDataReceiveComplete;
      words.Message = OPERATOR_TEXT(
          "Operator", "The last change was not confirmed. What the generator holds is shown now; nothing was sent.");
      break;
    case SessionOutcome::EchoDiffers:
      words.Log = TextEchoErrorStatus;
      words.Message = TextEchoError;
      for (const FieldDifference& d : result.Differences) {
        words.Message += '\n';
        words.Message +=
            Fill(OPERATOR_TEXT("Operator", "The generator holds %1 %2; %3 was sent."), {d.Field, d.Held, d.Sent});
      }
      break;
    case SessionOutcome::Busy:
      // Detail comes from the lock's Failure: empty means that another holder outlasted the wait,
      // otherwise it gives the reason the lock could not be taken.
      words.Message =
          result.Detail.empty()
              ? OPERATOR_TEXT("Operator",
                              "Another program is working with the generator; nothing was sent. Try again in a "
                              "moment.")
              : Fill(OPERATOR_TEXT("Operator",
                                   "The generator cannot be reserved for this program: %1 Nothing was "
                                   "sent."),
                     {result.Detail});
      break;
  }
  // Runs after the switch so that it covers each outcome with Sent set but not Confirmed, such as
  // a timeout at the echo or an echo that differs.
  if (result.WriteUnconfirmed()) words.Status = OPERATOR_TEXT("Operator", "The last change was not confirmed");
  return words;
}

SessionResult NotLocked(const GeneratorLock& lock) {
  SessionResult result = Ended(SessionOutcome::Busy);
  result.Detail = lock.Failure();
  return result;
}

// Serves both the plain read and the echo. Success is Read in either case; CommitOver turns it
// into Confirmed or EchoDiffers after comparing. The mirrored request is tested before the
// command, because it carries the settings command 0x10 itself and could otherwise pass for
// settings full of zeros.
SessionResult GeneratorSession::ReadStep(SessionStep step) {
  SessionResult result;
  result.Step = step;
  const ReportImage request = ReadRequest();
  const ExchangeAnswer answer = link_.Exchange(request, step == SessionStep::Echo ? "echo exchange" : "read exchange");
  if (answer.Wait != WaitOutcome::Signalled) {
    result.Outcome = FromWait(answer.Wait);
    result.Detail = answer.Failure;
  } else if (IsEchoOf(answer.Answer, request)) {
    result.Outcome = SessionOutcome::EchoedRequest;
  } else if (!IsSettingsAnswer(answer.Answer)) {
    result.Outcome = SessionOutcome::OtherCommand;
    // Byte 0 is the report ID, so the command is byte 1; decoding below skips the same byte.
    result.AnswerCommand = answer.Answer[1];
  } else {
    result.Outcome = SessionOutcome::Read;
    result.Held = DecodeSettings(answer.Answer.data() + 1);
  }
  return result;
}

SessionResult GeneratorSession::Read() {
  const HidDeviceRef device = link_.CurrentDevice();
  if (!device) return Ended(SessionOutcome::NoGenerator);
  // A named local, so the lock is kept until ReadStep has returned; a temporary would let go at
  // the end of this statement.
  const GeneratorLock lock(device->Info().Path, lockWait_);
  if (!lock.Held()) return NotLocked(lock);
  return ReadStep(SessionStep::Read);
}

SessionResult GeneratorSession::Commit(const std::optional<TDeviceSettings>& known, const CommitOutcome& wanted) {
  return CommitOver(known, wanted, true);
}

// Without the read again, `known` is compared with itself and passes. When it is empty, CommitOver
// reads all the same and ends in NotConfirmedBefore.
SessionResult GeneratorSession::CommitJustRead(const std::optional<TDeviceSettings>& known,
                                               const CommitOutcome& wanted) {
  return CommitOver(known, wanted, false);
}

SessionResult GeneratorSession::CommitModel(SettingsEditor& model, Reading reading) {
  return CommitModel(model, model.Commit(), reading);
}

SessionResult GeneratorSession::CommitModel(SettingsEditor& model, const CommitOutcome& wanted, Reading reading) {
  const SessionResult result = CommitOver(model.Known(), wanted, reading == Reading::Again);
  // The model is told whatever the outcome, since a write that timed out also changes what it may
  // rely on.
  model.Take(result.Learnt());
  return result;
}

SessionResult GeneratorSession::CommitOver(const std::optional<TDeviceSettings>& known, const CommitOutcome& wanted,
                                           bool readAgain) {
  SessionResult result;
  // A default SessionResult already says NothingToSend. This and the refusal come before the
  // device and the lock, so neither needs a generator.
  if (wanted.Result == CommitOutcome::Kind::NotReady) return result;  // nothing changed
  if (wanted.Result == CommitOutcome::Kind::Refused) {
    result.Outcome = SessionOutcome::Refused;
    result.Detail = wanted.Message;
    // Kept whole because Learnt decides by Refusal.Edit.
    result.Refusal = wanted;
    return result;
  }
  const HidDeviceRef device = link_.CurrentDevice();
  if (!device) return Ended(SessionOutcome::NoGenerator);
  // From the read again to the echo no other program of ours may write:
  // what was read is what the write goes over.
  const GeneratorLock lock(device->Info().Path, lockWait_);
  if (!lock.Held()) return NotLocked(lock);

  // Written only over what is known, so that the write changes nothing but
  // what the operator changed.
  if (readAgain || !known) {
    result = ReadStep(SessionStep::Read);
    // Sent is still empty here, so Learnt gives NotWritten rather than Unknown.
    if (result.Outcome != SessionOutcome::Read) return result;
  } else {
    result.Held = *known;
  }
  const TDeviceSettings held = *result.Held;
  // An empty `known` is tested first, which keeps it from being dereferenced. Held stays in the
  // result, so the model learns the settings just read.
  if (!known || !SameEditableSettings(held, *known)) {
    result.Outcome = known ? SessionOutcome::ChangedElsewhere : SessionOutcome::NotConfirmedBefore;
    return result;
  }

  TDeviceSettings sent = wanted.Settings;
  // Done before the request is built and Sent is stored, so the write, the echo comparison and
  // Learnt all use the same record.
  CopyDeviceOwnedBytes(held, sent);
  const ReportImage request = WriteRequest(sent);
  const ExchangeAnswer written = link_.Exchange(request, "send exchange");
  if (written.Wait != WaitOutcome::Signalled) {
    // Starts a fresh result, which drops the Held of the earlier read: after a write that may have
    // arrived, Learnt would otherwise report those old settings as current.
    result = Ended(FromWait(written.Wait), SessionStep::Write);
    result.Detail = written.Failure;
    result.Sent = sent;
    return result;
  }
  result = ReadStep(SessionStep::Echo);
  // Set before the outcome is checked, so that a failed echo counts as an unconfirmed write.
  result.Sent = sent;
  if (result.Outcome != SessionOutcome::Read) return result;
  result.Differences = DifferingFields(*result.Held, sent);
  LogEcho(result.Differences);
  result.Outcome = result.Differences.empty() ? SessionOutcome::Confirmed : SessionOutcome::EchoDiffers;
  return result;
}

}  // namespace tessaline
