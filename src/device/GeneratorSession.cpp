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

constexpr Band Bands[] = {Band::Low, Band::High};

SessionOutcome FromWait(WaitOutcome wait) {
  switch (wait) {
    case WaitOutcome::TimedOut: return SessionOutcome::TimedOut;
    case WaitOutcome::Abandoned: return SessionOutcome::Abandoned;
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

std::string Item(unsigned value) { return Fill(OPERATOR_TEXT("Operator", "item %1"), {std::to_string(value)}); }

// A record as the window shows it, for naming its fields.
class Shown {
 public:
  explicit Shown(const TDeviceSettings& settings) : settings_(settings) { editor_.ShowDeviceSettings(settings); }

  std::string Standard() const {
    const tessaline::Standard* standard = StandardOfValue(settings_.TvStandard);
    return standard != nullptr && standard->ListText != nullptr ? standard->ListText : Item(settings_.TvStandard);
  }
  std::string On(Band band) const {
    const std::uint8_t on = GetBand(settings_, band).On;
    return on == 1   ? OPERATOR_TEXT("Operator", "On")
           : on == 0 ? OPERATOR_TEXT("Operator", "Off")
                     : Fill(OPERATOR_TEXT("Operator", "value %1"), {std::to_string(on)});
  }
  std::string Channel(Band band) const {
    const int channel = editor_.View(band).Channel;
    return channel < 0 ? Item(GetBand(settings_, band).Channel)
                       : editor_.Items(band)[static_cast<std::size_t>(channel)];
  }
  std::string Code(Band band) const {
    const int code = editor_.View(band).Code;
    return code < 0 ? Item(GetBand(settings_, band).Code) : std::to_string(code + 1);
  }
  std::string Level(Band band) const { return editor_.View(band).Level + " dBmV"; }

 private:
  TDeviceSettings settings_;
  SettingsEditor editor_;
};

// Adds the field when its values differ; where the window would show both
// alike (a level code clamped, a pilot below a kilohertz) the raw values speak.
void Compare(std::vector<FieldDifference>& out, const std::string& field, unsigned held, unsigned sent,
             const std::string& heldText, const std::string& sentText, const char* unit) {
  if (held == sent) return;
  if (heldText != sentText) {
    out.push_back({field, heldText, sentText});
  } else {
    out.push_back({field, std::to_string(held) + unit, std::to_string(sent) + unit});
  }
}

std::string PilotMHz(std::uint32_t hz) { return PilotTextFromHz(hz) + " MHz"; }

void LogEcho(const std::vector<FieldDifference>& differences) {
  if (!DeviceLogEnabled()) return;
  if (differences.empty()) {
    DeviceLog("echo: every field sent confirmed");
    return;
  }
  std::string line = "echo differs:";
  for (const FieldDifference& d : differences) line += " " + d.Field + " holds " + d.Held + ", sent " + d.Sent + ";";
  line.pop_back();
  DeviceLog(line);
}

SessionResult Ended(SessionOutcome outcome, SessionStep step = SessionStep::None) {
  SessionResult result;
  result.Outcome = outcome;
  result.Step = step;
  return result;
}

// Nothing was sent: the model shows again what the generator holds, when known.
void RevertToKnown(SettingsEditor& editor) {
  if (editor.SettingsRead()) editor.ShowDeviceSettings(editor.Settings());
}

}  // namespace

std::vector<FieldDifference> DifferingFields(const TDeviceSettings& held, const TDeviceSettings& sent) {
  std::vector<FieldDifference> out;
  const Shown h(held);
  const Shown s(sent);
  Compare(out, OPERATOR_TEXT("Operator", "Hardware"), held.Hardware, sent.Hardware, std::to_string(held.Hardware),
          std::to_string(sent.Hardware), "");
  Compare(out, OPERATOR_TEXT("Operator", "TV standard"), held.TvStandard, sent.TvStandard, h.Standard(), s.Standard(),
          "");
  for (const Band band : Bands) {
    const BandSettings hb = GetBand(held, band);
    const BandSettings sb = GetBand(sent, band);
    const std::string name = BandName(band);
    Compare(out, Fill(OPERATOR_TEXT("Operator", "%1 On/Off"), {name}), hb.On, sb.On, h.On(band), s.On(band), "");
    Compare(out, Fill(OPERATOR_TEXT("Operator", "%1 Channel/Freq"), {name}), hb.Channel, sb.Channel, h.Channel(band),
            s.Channel(band), "");
    Compare(out, Fill(OPERATOR_TEXT("Operator", "%1 Code"), {name}), hb.Code, sb.Code, h.Code(band), s.Code(band), "");
    Compare(out, Fill(OPERATOR_TEXT("Operator", "%1 Level"), {name}), hb.Level, sb.Level, h.Level(band), s.Level(band),
            " (level byte)");
    Compare(out, Fill(OPERATOR_TEXT("Operator", "%1 Pilot1"), {name}), hb.Pilot1Hz, sb.Pilot1Hz, PilotMHz(hb.Pilot1Hz),
            PilotMHz(sb.Pilot1Hz), " Hz");
    Compare(out, Fill(OPERATOR_TEXT("Operator", "%1 Pilot2"), {name}), hb.Pilot2Hz, sb.Pilot2Hz, PilotMHz(hb.Pilot2Hz),
            PilotMHz(sb.Pilot2Hz), " Hz");
  }
  return out;
}

OperatorWords WordsFor(const SessionResult& result) {
  OperatorWords words;
  const bool afterWrite = result.Step == SessionStep::Echo;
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
    case SessionOutcome::OtherCommand:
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
        words.Message += "\n" + Fill(OPERATOR_TEXT("Operator", "The generator holds %1 %2; %3 was sent."),
                                     {d.Field, d.Held, d.Sent});
      }
      break;
  }
  if (result.WriteUnconfirmed()) words.Status = OPERATOR_TEXT("Operator", "The last change was not confirmed");
  return words;
}

SessionResult GeneratorSession::ReadStep(SessionStep step) {
  SessionResult result;
  result.Step = step;
  const ReportImage request = ReadRequest();
  const ExchangeAnswer answer = link_.Exchange(request, step == SessionStep::Echo ? "echo exchange" : "read exchange");
  if (answer.Wait != WaitOutcome::Signalled) {
    result.Outcome = FromWait(answer.Wait);
  } else if (IsEchoOf(answer.Answer, request)) {
    result.Outcome = SessionOutcome::EchoedRequest;
  } else if (!IsSettingsAnswer(answer.Answer)) {
    result.Outcome = SessionOutcome::OtherCommand;
    result.AnswerCommand = answer.Answer[1];
  } else {
    result.Outcome = SessionOutcome::Read;
    result.Held = DecodeSettings(answer.Answer.data() + 1);
  }
  return result;
}

SessionResult GeneratorSession::Read() {
  if (!link_.CurrentDevice()) return Ended(SessionOutcome::NoGenerator);
  return ReadStep(SessionStep::Read);
}

SessionResult GeneratorSession::Commit(SettingsEditor& editor) {
  SessionResult result;
  const CommitOutcome collected = editor.Commit();
  if (collected.Result == CommitOutcome::Kind::NotReady) return result;  // nothing changed
  if (collected.Result == CommitOutcome::Kind::Refused) {
    result.Outcome = SessionOutcome::Refused;
    result.Detail = collected.Message;
    result.Refusal = collected;
    return result;
  }
  if (!link_.CurrentDevice()) {
    RevertToKnown(editor);
    return Ended(SessionOutcome::NoGenerator);
  }

  // Written only over what the model knows, so that the write changes
  // nothing but what the operator changed.
  const bool known = editor.SettingsRead();
  result = ReadStep(SessionStep::Read);
  if (result.Outcome != SessionOutcome::Read) {
    RevertToKnown(editor);
    return result;
  }
  const TDeviceSettings held = *result.Held;
  if (!known || !editor.DeviceStillHolds(held)) {
    editor.ShowDeviceSettings(held);
    result.Outcome = known ? SessionOutcome::ChangedElsewhere : SessionOutcome::NotConfirmedBefore;
    return result;
  }

  TDeviceSettings sent = collected.Settings;
  CopyDeviceOwnedBytes(held, sent);
  const ReportImage request = WriteRequest(sent);
  const ExchangeAnswer written = link_.Exchange(request, "send exchange");
  if (written.Wait != WaitOutcome::Signalled) {
    editor.WriteDone(sent, false);
    result = Ended(FromWait(written.Wait), SessionStep::Write);
    result.Sent = sent;
    return result;
  }
  result = ReadStep(SessionStep::Echo);
  result.Sent = sent;
  if (result.Outcome != SessionOutcome::Read) {
    editor.WriteDone(sent, false);
    return result;
  }
  result.Differences = DifferingFields(*result.Held, sent);
  LogEcho(result.Differences);
  if (result.Differences.empty()) {
    result.Outcome = SessionOutcome::Confirmed;
    editor.WriteDone(sent, true);
  } else {
    result.Outcome = SessionOutcome::EchoDiffers;
    editor.WriteDone(sent, false);
    editor.ShowDeviceSettings(*result.Held);
  }
  return result;
}

}  // namespace tessaline
