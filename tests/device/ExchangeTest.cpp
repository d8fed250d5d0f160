// The generator session against the simulated generator: every wait
// outcome of a read and of a commit, the read again before a write, the
// device-owned bytes, the echo compared in every field, what the operator
// is told of each outcome, late answers, closing with a silent device and a
// device that goes away mid-transfer.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "DeviceTestSupport.h"
#include "device/GeneratorSession.h"
#include "core/Numbers.h"
#include "core/SettingsJson.h"
#include "device/SimulatedGenerator.h"

namespace tessaline {
namespace {

using testing::AnsweredWait;
using testing::Eventually;
using testing::LogCapture;
using testing::ShortWait;
using testing::SteppingClock;

// Passes everything through, but changes each settings write on its way
// into the device: a generator that stores other values than it was sent.
// With `loseEcho` set, the read request after a settings write is taken and
// never answered: the echo of a write the generator took is lost.
// A report the device sends once `Due` has come, though nobody asked;
// set by the test, taken by the worker's read.
struct UnaskedReport {
  std::mutex Mutex;  // guards both members
  std::optional<ReportImage> Report;
  std::chrono::steady_clock::time_point Due;
};

class AlteringDevice : public HidDevice {
 public:
  AlteringDevice(std::unique_ptr<HidDevice> device, const std::function<void(TDeviceSettings&)>& alter,
                 const std::atomic<bool>& loseEcho, UnaskedReport& unasked)
      : device_(std::move(device)), alter_(alter), loseEcho_(loseEcho), unasked_(unasked) {}
  HidCapabilities Capabilities() override { return device_->Capabilities(); }
  bool Write(const std::uint8_t* data, std::size_t length) override {
    if (length >= ReportLength && data[1] == cmdReadSettings && std::exchange(afterWrite_, false) && loseEcho_) {
      return true;
    }
    afterWrite_ = length >= ReportLength && data[1] == cmdWriteSettings;
    if (length < ReportLength || data[1] != cmdWriteSettings || !alter_) return device_->Write(data, length);
    ReportImage report{};
    std::copy(data, data + ReportLength, report.begin());
    TDeviceSettings settings = DecodeSettings(report.data() + 1);
    alter_(settings);
    EncodeSettings(settings, report.data() + 1);
    return device_->Write(report.data(), length);
  }
  HidReadResult Read(std::uint8_t* data, std::size_t length, int timeoutMs) override {
    {
      std::lock_guard lock(unasked_.Mutex);
      if (unasked_.Report) {
        if (std::chrono::steady_clock::now() >= unasked_.Due) {
          std::copy_n(unasked_.Report->begin(), std::min(length, ReportLength), data);
          unasked_.Report.reset();
          return HidReadResult::Ok;
        }
        timeoutMs = std::min(timeoutMs, 5);  // back in time for it
      }
    }
    return device_->Read(data, length, timeoutMs);
  }
  std::string ErrorText() override { return device_->ErrorText(); }
  bool DeviceGone() override { return device_->DeviceGone(); }

 private:
  std::unique_ptr<HidDevice> device_;
  // The backend's, set by the main thread between exchanges.
  const std::function<void(TDeviceSettings&)>& alter_;
  const std::atomic<bool>& loseEcho_;
  UnaskedReport& unasked_;
  bool afterWrite_ = false;  // the last report written was a settings write
};

class AlteringBackend : public HidBackend {
 public:
  explicit AlteringBackend(HidBackend& backend) : backend_(backend) {}
  std::vector<HidDeviceInfo> Enumerate() override { return backend_.Enumerate(); }
  std::unique_ptr<HidDevice> Open(const std::string& path, std::string& error) override {
    auto device = backend_.Open(path, error);
    return device ? std::make_unique<AlteringDevice>(std::move(device), Alter, LoseEcho, Unasked) : nullptr;
  }
  std::function<void(TDeviceSettings&)> Alter;  // changed only between exchanges
  std::atomic<bool> LoseEcho{false};
  UnaskedReport Unasked;

 private:
  HidBackend& backend_;
};

class ExchangeTest : public ::testing::Test {
 protected:
  // Checks the generator out and starts the worker; the model knows its settings.
  void Connect(std::chrono::milliseconds wait = AnsweredWait, bool worker = true) {
    link_.SetTransferWait(wait);
    controller_.DeviceNotice();
    device_ = controller_.CheckOutByIndex(0);
    ASSERT_NE(device_, nullptr);
    link_.SetCurrentDevice(device_);
    if (worker) link_.StartWorker();
    editor_.ShowDeviceSettings(generator_.Settings());
  }

  void Misbehave(const std::function<void(SimulatedMisbehaviour&)>& how) {
    SimulatedMisbehaviour odd;
    if (how) how(odd);
    generator_.SetMisbehaviour(odd);
  }

  SimulatedGenerator generator_;
  AlteringBackend backend_{generator_};
  HidController controller_{backend_};
  HidDeviceRef device_;
  DeviceLink link_;
  GeneratorSession session_{link_};
  SettingsEditor editor_;
};

enum class Setup { Connected, NoDevice, NoWorker, WorkerStopping };

struct OutcomeCase {
  const char* Name;
  Setup How;
  std::function<void(SimulatedMisbehaviour&)> Misbehave;
  SessionOutcome ReadOutcome;
  SessionOutcome CommitOutcome;
  SessionStep CommitStep;  // where the commit ended
  int Writes;              // reports the device takes for the commit (read again, write, echo read)
};

class ExchangeOutcomeTest : public ExchangeTest, public ::testing::WithParamInterface<OutcomeCase> {
 protected:
  void Arrange() {
    const OutcomeCase& c = GetParam();
    const bool answers = c.ReadOutcome == SessionOutcome::Read;
    Connect(answers ? AnsweredWait : ShortWait, c.How != Setup::NoWorker);
    if (c.How == Setup::NoDevice) link_.SetCurrentDevice(nullptr);
    Misbehave(c.Misbehave);  // after the check-out, so lengths may grow
  }

  template <typename Exchange>
  SessionResult Run(Exchange exchange) {
    if (GetParam().How != Setup::WorkerStopping) return exchange();
    // A message handled during the close waits for a worker that has left.
    SessionResult result;
    bool ran = false;
    EXPECT_TRUE(link_.StopWorker([&](std::chrono::milliseconds) {
      if (!std::exchange(ran, true)) result = exchange();
    }));
    EXPECT_TRUE(ran);
    return result;
  }
};

const std::vector<OutcomeCase> OutcomeCases = {
    {"Answered", Setup::Connected, nullptr, SessionOutcome::Read, SessionOutcome::Confirmed, SessionStep::Echo, 3},
    {"AnswerWithWriteCommand", Setup::Connected, [](SimulatedMisbehaviour& m) { m.AnswerCommand = cmdWriteSettings; },
     SessionOutcome::OtherCommand, SessionOutcome::OtherCommand, SessionStep::Read, 1},
    {"AnswerWithCommandZero", Setup::Connected, [](SimulatedMisbehaviour& m) { m.AnswerCommand = 0; },
     SessionOutcome::OtherCommand, SessionOutcome::OtherCommand, SessionStep::Read, 1},
    // A mirroring board: its answer is the read request, so nothing is written.
    {"EchoesTheRequest", Setup::Connected, [](SimulatedMisbehaviour& m) { m.EchoRequest = true; },
     SessionOutcome::EchoedRequest, SessionOutcome::EchoedRequest, SessionStep::Read, 1},
    {"NeverAnswers", Setup::Connected, [](SimulatedMisbehaviour& m) { m.NeverAnswer = true; }, SessionOutcome::TimedOut,
     SessionOutcome::TimedOut, SessionStep::Read, 1},
    {"WriteFails", Setup::Connected, [](SimulatedMisbehaviour& m) { m.FailWrite = true; }, SessionOutcome::WriteFailed,
     SessionOutcome::WriteFailed, SessionStep::Read, 0},
    {"ReadFails", Setup::Connected, [](SimulatedMisbehaviour& m) { m.FailRead = true; }, SessionOutcome::TimedOut,
     SessionOutcome::TimedOut, SessionStep::Read, 1},
    {"VanishesMidTransfer", Setup::Connected, [](SimulatedMisbehaviour& m) { m.VanishDuringTransfer = true; },
     SessionOutcome::TimedOut, SessionOutcome::TimedOut, SessionStep::Read, 1},
    {"ReportsGrowAfterOpen", Setup::Connected, [](SimulatedMisbehaviour& m) { m.InputReportLength = 129; },
     SessionOutcome::TimedOut, SessionOutcome::TimedOut, SessionStep::Read, 0},
    {"NoDeviceCheckedOut", Setup::NoDevice, nullptr, SessionOutcome::NoGenerator, SessionOutcome::NoGenerator,
     SessionStep::None, 0},
    {"NoWorker", Setup::NoWorker, nullptr, SessionOutcome::TimedOut, SessionOutcome::TimedOut, SessionStep::Read, 0},
    {"WorkerStopping", Setup::WorkerStopping, nullptr, SessionOutcome::Abandoned, SessionOutcome::Abandoned,
     SessionStep::Read, 0},
};

TEST_P(ExchangeOutcomeTest, Read) {
  const OutcomeCase& c = GetParam();
  Arrange();
  const SessionResult result = Run([&] { return session_.Read(); });

  EXPECT_EQ(result.Outcome, c.ReadOutcome);
  EXPECT_EQ(result.Held.has_value(), c.ReadOutcome == SessionOutcome::Read);
  if (result.Held) {
    TDeviceSettings expected = generator_.Settings();
    expected.Command = cmdReadSettings;
    EXPECT_EQ(*result.Held, expected);
  }
  SimulatedMisbehaviour odd;
  if (c.Misbehave) c.Misbehave(odd);
  if (result.Outcome == SessionOutcome::OtherCommand) {
    EXPECT_EQ(result.AnswerCommand, *odd.AnswerCommand);
  }
  EXPECT_FALSE(result.Sent.has_value());
  if (c.How == Setup::NoWorker) {
    EXPECT_EQ(generator_.WritesTaken(), 0);
  }
}

TEST_P(ExchangeOutcomeTest, Commit) {
  const OutcomeCase& c = GetParam();
  Arrange();
  const TDeviceSettings before = generator_.Settings();
  editor_.StepLevel(Band::Low, true);
  const SessionResult result = Run([&] { return testing::CommitChange(session_, editor_); });

  EXPECT_EQ(result.Outcome, c.CommitOutcome);
  EXPECT_EQ(result.Step, c.CommitStep);
  EXPECT_EQ(generator_.WritesTaken(), c.Writes);
  const bool confirmed = c.CommitOutcome == SessionOutcome::Confirmed;
  EXPECT_EQ(result.Sent.has_value(), confirmed);
  EXPECT_EQ(generator_.Settings().LowLevel, before.LowLevel + (confirmed ? 1 : 0));
  // Only a confirmed write becomes what the model knows of the generator.
  EXPECT_EQ(editor_.Settings().LowLevel, before.LowLevel + (confirmed ? 1 : 0));
  EXPECT_TRUE(editor_.SettingsRead());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ExchangeOutcomeTest, ::testing::ValuesIn(OutcomeCases),
                         [](const ::testing::TestParamInfo<OutcomeCase>& param) { return param.param.Name; });

// What the operator is told: the window's own texts where it has them.
TEST(OperatorWordsTest, EachOutcomeHasItsWords) {
  struct Case {
    SessionOutcome Outcome;
    SessionStep Step;
    bool Sent;
    OperatorWords Words;
  };
  const std::string notConfirmed = "The last change was not confirmed";
  const std::vector<Case> cases = {
      {SessionOutcome::Read, SessionStep::Read, false, {TextDataReceiveComplete, "", ""}},
      {SessionOutcome::Confirmed, SessionStep::Echo, true, {TextEchoComplete, "Written and confirmed", ""}},
      {SessionOutcome::NothingToSend, SessionStep::None, false, {"", "", ""}},
      {SessionOutcome::NoGenerator, SessionStep::None, false, {"", "", "No generator connected."}},
      {SessionOutcome::TimedOut, SessionStep::Read, false, {"", "", TextTimeOut}},
      {SessionOutcome::TimedOut, SessionStep::Write, true, {"", notConfirmed, TextTimeOut}},
      {SessionOutcome::TimedOut, SessionStep::Echo, true, {TextDataSendComplete, notConfirmed, TextTimeOut}},
      {SessionOutcome::Abandoned, SessionStep::Read, false, {"", "", TextAbandoned}},
      {SessionOutcome::WaitFailed, SessionStep::Write, true, {"", notConfirmed, TextWaitFailed}},
      {SessionOutcome::OtherCommand,
       SessionStep::Read,
       false,
       {TextDataReceiveComplete, "",
        "The generator answered with command 0x20 instead of its settings; nothing was sent."}},
      {SessionOutcome::OtherCommand,
       SessionStep::Echo,
       true,
       {TextDataSendComplete, notConfirmed,
        "The generator answered with command 0x20 instead of its settings; the change was not confirmed."}},
      {SessionOutcome::EchoedRequest,
       SessionStep::Read,
       false,
       {"", "",
        "The device answered with the request itself instead of its settings: it is no generator; nothing was sent."}},
      {SessionOutcome::EchoedRequest,
       SessionStep::Echo,
       true,
       {TextDataSendComplete, notConfirmed,
        "The device answered with the request itself instead of its settings: it is no generator; "
        "the change was not confirmed."}},
  };
  for (const Case& c : cases) {
    SessionResult result;
    result.Outcome = c.Outcome;
    result.Step = c.Step;
    result.AnswerCommand = cmdWriteSettings;
    if (c.Sent) result.Sent = TDeviceSettings{};
    const OperatorWords words = WordsFor(result);
    SCOPED_TRACE(static_cast<int>(c.Outcome));
    EXPECT_EQ(words.Log, c.Words.Log);
    EXPECT_EQ(words.Status, c.Words.Status);
    EXPECT_EQ(words.Message, c.Words.Message);
  }
}

TEST(OperatorWordsTest, DifferingFieldsAreNamedAsTheWindowShowsThem) {
  SettingsEditor factory;
  TDeviceSettings sent;
  sent.Hardware = 1;
  sent.LowOn = 1;
  sent.LowChannel = 0;  // "- Customized -"
  sent.LowLevel = 20;
  sent.LowPilot1Hz = 160000000;
  sent.LowPilot2Hz = 166000000;
  sent.HighChannel = 1;
  sent.HighCode = 0;
  sent.HighLevel = 20;
  TDeviceSettings held = sent;
  EXPECT_TRUE(DifferingFields(held, sent).empty());

  held.LowPilot1Hz = 160001000;
  held.LowPilot2Hz = 166000001;  // the same to the kilohertz: told in hertz
  held.HighOn = 1;
  held.HighChannel = 200;  // beyond the list
  held.TvStandard = 1;
  SessionResult result;
  result.Outcome = SessionOutcome::EchoDiffers;
  result.Step = SessionStep::Echo;
  result.Sent = sent;
  result.Differences = DifferingFields(held, sent);
  EXPECT_EQ(WordsFor(result).Message,
            "Error get device echo.\n"
            "The generator holds TV standard PAL B/G; NTSC was sent.\n"
            "The generator holds Low band Pilot1 160.001 MHz; 160.000 MHz was sent.\n"
            "The generator holds Low band Pilot2 166000001 Hz; 166000000 Hz was sent.\n"
            "The generator holds High band On/Off On; Off was sent.\n"
            "The generator holds High band Channel/Freq item 200; 37/303MHz was sent.");
  EXPECT_EQ(WordsFor(result).Log, TextEchoErrorStatus);
  EXPECT_EQ(WordsFor(result).Status, "The last change was not confirmed");
}

TEST_F(ExchangeTest, EchoIsComparedInEveryFieldSent) {
  struct Case {
    const char* Name;
    std::function<void(TDeviceSettings&)> Store;  // what the generator makes of the write
    std::vector<std::string> Fields;
  };
  const std::vector<Case> cases = {
      {"StoredAsSent", nullptr, {}},
      {"PilotOneKilohertzOff", [](TDeviceSettings& s) { s.LowPilot1Hz += 1000; }, {"Low band Pilot1"}},
      {"LevelAndCodeOff",
       [](TDeviceSettings& s) {
         s.HighLevel = static_cast<std::uint8_t>(s.HighLevel + 2);
         s.HighCode = 3;
       },
       {"High band Code", "High band Level"}},
      {"StandardOff", [](TDeviceSettings& s) { s.TvStandard = 2; }, {"TV standard"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    backend_.Alter = c.Store;
    if (!device_) Connect();
    const TDeviceSettings before = generator_.Settings();
    editor_.StepLevel(Band::Low, true);
    const SessionResult result = testing::CommitChange(session_, editor_);
    std::vector<std::string> fields;
    for (const FieldDifference& d : result.Differences) fields.push_back(d.Field);
    EXPECT_EQ(fields, c.Fields);
    ASSERT_TRUE(result.Sent && result.Held);
    EXPECT_EQ(result.Sent->LowLevel, before.LowLevel + 1);
    EXPECT_EQ(result.Outcome, c.Fields.empty() ? SessionOutcome::Confirmed : SessionOutcome::EchoDiffers);
    // The model holds what the generator holds, known either way.
    EXPECT_TRUE(editor_.SettingsRead());
    EXPECT_TRUE(SameEditableSettings(editor_.Settings(), generator_.Settings()));
    EXPECT_EQ(editor_.Text({Band::Low, 0}), FormatFixed(generator_.Settings().LowLevel, 1));
  }
}

TEST_F(ExchangeTest, ReadAgainBeforeTheWrite) {
  Connect();
  // Someone else changed the generator since the model read it: nothing is
  // sent, and the model shows what the generator holds now.
  TDeviceSettings elsewhere = generator_.Settings();
  elsewhere.HighLevel = 27;
  generator_.SetSettings(elsewhere);
  editor_.StepLevel(Band::Low, true);
  SessionResult result = testing::CommitChange(session_, editor_);
  EXPECT_EQ(result.Outcome, SessionOutcome::ChangedElsewhere);
  EXPECT_EQ(generator_.WritesTaken(), 1);
  EXPECT_EQ(editor_.Text({Band::High, 0}), "27.0");
  EXPECT_EQ(editor_.Text({Band::Low, 0}), "20.0");

  // A write that was not confirmed leaves the settings unknown: the next
  // commit reads them, shows them and sends nothing, so that the failed
  // change never goes out as part of another.
  backend_.Alter = [this](TDeviceSettings&) {
    SimulatedMisbehaviour silent;  // takes this write, answers nothing from now on
    silent.NeverAnswer = true;
    generator_.SetMisbehaviour(silent);
  };
  link_.SetTransferWait(ShortWait);
  editor_.SetOn(Band::High, false);
  result = testing::CommitChange(session_, editor_);
  ASSERT_EQ(result.Outcome, SessionOutcome::TimedOut);
  EXPECT_EQ(result.Step, SessionStep::Write);
  EXPECT_FALSE(editor_.SettingsRead());
  // The wait gave up without the worker's word: the write must have been
  // taken (the read again and the write) before the backend is changed.
  ASSERT_TRUE(Eventually([&] { return generator_.WritesTaken() == 3; }));
  backend_.Alter = nullptr;
  Misbehave(nullptr);
  link_.SetTransferWait(AnsweredWait);
  editor_.StepLevel(Band::Low, false);
  const int writes = generator_.WritesTaken();
  result = testing::CommitChange(session_, editor_);
  EXPECT_EQ(result.Outcome, SessionOutcome::NotConfirmedBefore);
  EXPECT_EQ(generator_.WritesTaken(), writes + 1);  // the read only
  EXPECT_TRUE(editor_.SettingsRead());
  EXPECT_TRUE(SameEditableSettings(editor_.Settings(), generator_.Settings()));
  EXPECT_EQ(editor_.Text({Band::Low, 0}), "20.0");

  // Now the operator's next change goes out as usual.
  editor_.SetOn(Band::High, !editor_.View(Band::High).On);
  EXPECT_EQ(testing::CommitChange(session_, editor_).Outcome, SessionOutcome::Confirmed);
  EXPECT_EQ(generator_.Settings().HighOn, editor_.View(Band::High).On ? 1 : 0);
}

// The generator took the write but its echo never came: the model must not
// take the change for held, and it never rides out with the next change as
// if confirmed; the next commit reads, shows what the generator holds and
// sends nothing.
TEST_F(ExchangeTest, AWriteWhoseEchoWasLostLeavesTheSettingsUnknown) {
  Connect(ShortWait);
  backend_.LoseEcho = true;
  editor_.StepLevel(Band::Low, true);
  const SessionResult result = testing::CommitChange(session_, editor_);
  ASSERT_EQ(result.Outcome, SessionOutcome::TimedOut);
  EXPECT_EQ(result.Step, SessionStep::Echo);
  EXPECT_EQ(generator_.Settings().LowLevel, 21);  // taken
  EXPECT_FALSE(editor_.SettingsRead());

  backend_.LoseEcho = false;
  link_.SetTransferWait(AnsweredWait);  // outlasts the settling after the lost echo
  editor_.SetOn(Band::High, false);
  const SessionResult next = testing::CommitChange(session_, editor_);
  EXPECT_EQ(next.Outcome, SessionOutcome::NotConfirmedBefore);
  EXPECT_FALSE(next.Sent.has_value());
  EXPECT_EQ(generator_.Settings().HighOn, 1);
  EXPECT_EQ(editor_.Text({Band::Low, 0}), "21.0");
}

// What the window cannot show in a list goes back as the generator holds it.
TEST_F(ExchangeTest, AChannelBeyondTheListTravelsBackUnchanged) {
  TDeviceSettings odd = generator_.Settings();
  odd.LowChannel = 200;
  generator_.SetSettings(odd);
  Connect();
  editor_.SetOn(Band::High, false);
  const SessionResult result = testing::CommitChange(session_, editor_);
  EXPECT_EQ(result.Outcome, SessionOutcome::Confirmed);
  EXPECT_EQ(generator_.Settings().LowChannel, 200);
  EXPECT_EQ(generator_.Settings().HighOn, 0);
}

TEST_F(ExchangeTest, DeviceOwnedBytesTravelBackUnchanged) {
  TDeviceSettings own = generator_.Settings();
  own.Opaque1 = 0x5A;
  own.Hardware = 2;
  for (std::size_t i = 0; i < own.OpaqueTail.size(); ++i) own.OpaqueTail[i] = static_cast<std::uint8_t>(i * 7 + 1);
  generator_.SetSettings(own);
  Connect();
  editor_.SetOn(Band::Low, false);
  ASSERT_EQ(testing::CommitChange(session_, editor_).Outcome, SessionOutcome::Confirmed);

  const ReportImage written = generator_.LastWrite();
  EXPECT_EQ(written[0], 0);
  EXPECT_EQ(written[1], cmdReadSettings);  // the echo's read came last
  EXPECT_EQ(generator_.Settings().Opaque1, 0x5A);
  EXPECT_EQ(generator_.Settings().LowOn, 0);
  EXPECT_EQ(generator_.Settings().OpaqueTail, own.OpaqueTail);
}

TEST_F(ExchangeTest, NothingIsWrittenBeforeTheSettingsWereRead) {
  Connect();
  SettingsEditor unread;
  unread.SetOn(Band::Low, false);
  EXPECT_EQ(testing::CommitChange(session_, unread).Outcome, SessionOutcome::NotConfirmedBefore);
  EXPECT_EQ(generator_.WritesTaken(), 1);  // the read
  EXPECT_EQ(generator_.Settings().LowOn, 1);
}

// Each report is on record with what it carries before it is written, and a
// failed transfer with the system's own error text. The operator is told a
// failed write as such, with the system's reason, and a read that failed
// after its write went out as the time-out it is to the exchange.
TEST_F(ExchangeTest, LogTellsWhatIsSentBeforeTheWriteAndWhyATransferFailed) {
  struct Case {
    const char* Name;
    std::function<void(SimulatedMisbehaviour&)> Misbehave;
    std::string Failure;
    SessionOutcome Outcome;
    std::string Message;
  };
  Connect(ShortWait);
  for (const Case& c : {Case{"WriteFails", [](SimulatedMisbehaviour& m) { m.FailWrite = true; },
                             "write failed: simulated write failure", SessionOutcome::WriteFailed,
                             "Writing to the generator failed: simulated write failure"},
                        Case{"ReadFails", [](SimulatedMisbehaviour& m) { m.FailRead = true; },
                             "read failed: simulated read failure", SessionOutcome::TimedOut, TextTimeOut}}) {
    SCOPED_TRACE(c.Name);
    LogCapture log;
    Misbehave(c.Misbehave);
    const SessionResult result = session_.Read();
    ASSERT_EQ(result.Outcome, c.Outcome);
    EXPECT_EQ(WordsFor(result).Message, c.Message);
    ASSERT_TRUE(Eventually([&] { return log.IndexOf(c.Failure) >= 0; })) << ::testing::PrintToString(log.Lines());
    EXPECT_GE(log.IndexOf("sending read request"), 0);
    EXPECT_LT(log.IndexOf("sending read request"), log.IndexOf(c.Failure));
  }

  LogCapture log;
  Misbehave(nullptr);
  link_.SetTransferWait(AnsweredWait);
  editor_.Type({Band::Low, 0}, "21");
  editor_.Accept({Band::Low, 0});
  const SessionResult result = testing::CommitChange(session_, editor_);
  ASSERT_EQ(result.Outcome, SessionOutcome::Confirmed);
  std::string sending = "sending ";
  sending += SettingsToJson(*result.Sent).dump();
  EXPECT_GE(log.IndexOf(sending), 0) << ::testing::PrintToString(log.Lines());
  EXPECT_LT(log.IndexOf(sending), log.IndexOf("send exchange: answered, answer command 32"));
}

// The window waits this long for each answer; a longer wait would freeze it.
TEST(DeviceLinkTest, ExchangeWaitIs200Milliseconds) {
  EXPECT_EQ(DeviceLink().TransferWait(), std::chrono::milliseconds(200));
}

// How the wait for an answer that comes late ended, besides running out.
enum class Meanwhile { Nothing, ReadFails, Reopened };

struct LateCase {
  const char* Name;
  std::chrono::milliseconds Lateness;  // after the request's write
  Meanwhile How;
};

class LateAnswerTest : public ExchangeTest, public ::testing::WithParamInterface<LateCase> {};

// However late the answer to a request comes (just past its wait, past the
// 100 ms a time-bounded guard once waited for it, 1.5 s, 1.9 s) and however its
// wait ended (it ran out; a read failed meanwhile; the handle was closed and
// opened again, as discovery does after a probe), no later request takes it
// for its own: the operator's next action, right after the time-out, is
// told that the generator is settling or finds the change made meanwhile,
// and never writes the late answer's settings over it.
TEST_P(LateAnswerTest, NoWriteIsBuiltFromAnotherRequestsAnswer) {
  const LateCase& c = GetParam();
  LogCapture log;
  Connect(ShortWait);
  const TDeviceSettings before = generator_.Settings();
  SimulatedMisbehaviour odd;
  odd.AnswerDelay = c.Lateness;
  generator_.SetMisbehaviour(odd);
  ASSERT_EQ(session_.Read().Outcome, SessionOutcome::TimedOut);
  if (c.How == Meanwhile::ReadFails) {
    odd.FailRead = true;
    generator_.SetMisbehaviour(odd);
    ASSERT_TRUE(
        Eventually([&log] { return log.IndexOf("read failed while the link settles: simulated read failure") >= 0; }));
  } else if (c.How == Meanwhile::Reopened) {
    link_.SetCurrentDevice(nullptr);
    controller_.CheckIn(device_);
    device_ = controller_.CheckOutByIndex(0);
    ASSERT_NE(device_, nullptr);
    link_.SetCurrentDevice(device_);
  }

  // Changed elsewhere meanwhile; the generator answers at once again.
  generator_.SetMisbehaviour({});
  TDeviceSettings changed = before;
  changed.HighLevel = static_cast<std::uint8_t>(changed.HighLevel + 5);
  generator_.SetSettings(changed);

  link_.SetTransferWait(std::chrono::milliseconds(200));  // the window's wait
  editor_.StepLevel(Band::Low, true);
  const SessionResult commit = testing::CommitChange(session_, editor_);
  EXPECT_TRUE(commit.Outcome == SessionOutcome::Settling || commit.Outcome == SessionOutcome::ChangedElsewhere)
      << static_cast<int>(commit.Outcome);
  EXPECT_FALSE(commit.Sent.has_value());
  if (commit.Held) {
    EXPECT_EQ(commit.Held->HighLevel, changed.HighLevel);
  }
  EXPECT_TRUE(SameEditableSettings(generator_.Settings(), changed));

  // Once it has settled, the generator is read as it is; an action within
  // the quiet period with a wait that outlasts it is served within that wait.
  link_.SetTransferWait(TReadWriteDevice::QuietPeriod + c.Lateness + std::chrono::milliseconds(1000));
  const SessionResult read = session_.Read();
  ASSERT_TRUE(read.Held) << static_cast<int>(read.Outcome);
  EXPECT_EQ(read.Held->HighLevel, changed.HighLevel);
}

INSTANTIATE_TEST_SUITE_P(
    LatenessAndWaitEnd, LateAnswerTest,
    ::testing::Values(
        LateCase{"JustPastTheWait", ShortWait + std::chrono::milliseconds(30), Meanwhile::Nothing},
        LateCase{"PastTheOldGrace", ShortWait + std::chrono::milliseconds(180), Meanwhile::Nothing},
        LateCase{"OneAndAHalfSeconds", std::chrono::milliseconds(1500), Meanwhile::Nothing},
        // Lateness up to about 2 s is settled, as the README promises.
        LateCase{"NearlyTwoSeconds", std::chrono::milliseconds(1900), Meanwhile::Nothing},
        LateCase{"JustPastTheWaitReadFails", ShortWait + std::chrono::milliseconds(30), Meanwhile::ReadFails},
        LateCase{"PastTheOldGraceReadFails", ShortWait + std::chrono::milliseconds(180), Meanwhile::ReadFails},
        LateCase{"OneAndAHalfSecondsReadFails", std::chrono::milliseconds(1500), Meanwhile::ReadFails},
        LateCase{"JustPastTheWaitReopened", ShortWait + std::chrono::milliseconds(30), Meanwhile::Reopened},
        LateCase{"PastTheOldGraceReopened", ShortWait + std::chrono::milliseconds(180), Meanwhile::Reopened},
        LateCase{"OneAndAHalfSecondsReopened", std::chrono::milliseconds(1500), Meanwhile::Reopened}),
    [](const ::testing::TestParamInfo<LateCase>& param) { return param.param.Name; });

// The drain starts on the worker right after the fault, so that by the
// next action it has usually ended; an action that comes meanwhile is told
// the generator is settling at the end of its own wait, and its request is
// never written later.
TEST_F(ExchangeTest, ADrainStartsAtOnceAndAnActionMeanwhileIsToldSettling) {
  LogCapture log;
  Connect(ShortWait);
  Misbehave([](SimulatedMisbehaviour& m) { m.NeverAnswer = true; });
  ASSERT_EQ(session_.Read().Outcome, SessionOutcome::TimedOut);
  Misbehave(nullptr);
  const int writes = generator_.WritesTaken();
  const SessionResult settling = session_.Read();
  EXPECT_EQ(settling.Outcome, SessionOutcome::Settling);
  EXPECT_EQ(WordsFor(settling).Message,
            "The generator is settling after an answer that did not come in time; nothing was sent. "
            "Try again in a moment.");
  ASSERT_TRUE(Eventually([&log] { return log.IndexOf("link in step again") >= 0; }));
  EXPECT_EQ(generator_.WritesTaken(), writes);  // the withdrawn request never went out
  EXPECT_EQ(session_.Read().Outcome, SessionOutcome::Read);
}

// Every report heard while the link settles starts its quiet period again:
// after the late answer a second report comes, while a request waits to be
// written. It is written only once both were dropped, so the second report
// cannot pass for its answer.
TEST_F(ExchangeTest, EachReportDuringTheDrainStartsTheQuietAgain) {
  Connect(ShortWait);
  const TDeviceSettings before = generator_.Settings();
  Misbehave([](SimulatedMisbehaviour& m) { m.AnswerDelay = ShortWait * 3; });
  ASSERT_EQ(session_.Read().Outcome, SessionOutcome::TimedOut);
  TDeviceSettings changed = before;
  changed.HighLevel = static_cast<std::uint8_t>(changed.HighLevel + 5);
  generator_.SetSettings(changed);
  {
    TDeviceSettings stray = before;
    stray.HighLevel = 99;
    ReportImage report{};
    EncodeSettings(stray, report.data() + 1);
    report[1] = cmdReadSettings;
    std::lock_guard lock(backend_.Unasked.Mutex);
    backend_.Unasked.Report = report;
    // After the late answer, before the answer to a request written then.
    backend_.Unasked.Due = std::chrono::steady_clock::now() + ShortWait * 3;
  }

  link_.SetTransferWait(TReadWriteDevice::QuietPeriod * 2);
  const SessionResult read = session_.Read();
  ASSERT_TRUE(read.Held) << static_cast<int>(read.Outcome);
  EXPECT_EQ(read.Held->HighLevel, changed.HighLevel);
}

TEST_F(ExchangeTest, StaleInputReportIsDiscardedBeforeTheWrite) {
  Connect();
  ReportImage stale{};
  stale[1] = cmdReadSettings;
  stale[20] = 99;  // HighLevel
  generator_.InjectInputReport(stale);
  const SessionResult result = session_.Read();
  ASSERT_TRUE(result.Held);
  EXPECT_EQ(result.Held->HighLevel, 20);
}

TEST_F(ExchangeTest, DeviceThatDroppedAnAnswerIsServedAgainLater) {
  Connect(ShortWait);
  Misbehave([](SimulatedMisbehaviour& m) { m.NeverAnswer = true; });
  ASSERT_EQ(session_.Read().Outcome, SessionOutcome::TimedOut);

  Misbehave(nullptr);
  link_.SetTransferWait(AnsweredWait);
  EXPECT_EQ(session_.Read().Outcome, SessionOutcome::Read);
}

TEST_F(ExchangeTest, CloseEndsInTimeWhileTheDeviceKeepsAReadOpen) {
  Connect(ShortWait);
  Misbehave([](SimulatedMisbehaviour& m) { m.NeverAnswer = true; });
  session_.Read();  // the worker is now inside a read that never ends
  int messages = 0;
  // The read is done in short slices that heed the stop: the worker leaves
  // its loop well within this bound, instead of being left behind.
  EXPECT_TRUE(link_.StopWorker([&](std::chrono::milliseconds) { ++messages; }, std::chrono::milliseconds(1000)));
  EXPECT_GE(messages, 1);
  EXPECT_FALSE(link_.HasWorker());
}

TEST_F(ExchangeTest, CloseEndsWithinItsBoundWhileAWriteBlocks) {
  Connect(ShortWait);
  Misbehave([](SimulatedMisbehaviour& m) { m.WriteBlocksFor = std::chrono::milliseconds(1500); });
  ASSERT_EQ(session_.Read().Outcome, SessionOutcome::TimedOut);  // the worker is now inside the write

  EXPECT_FALSE(link_.StopWorker({}, ShortWait));
  // The close did not wait for the write: the device has not taken it yet.
  EXPECT_EQ(generator_.WritesTaken(), 0);
  EXPECT_FALSE(link_.HasWorker());

  // The worker, left on its own, ends after its write and lets the device go.
  link_.SetCurrentDevice(nullptr);
  controller_.CheckIn(device_);
  EXPECT_TRUE(Eventually([&] { return generator_.OpenHandles() == 0; }));
  EXPECT_EQ(generator_.WritesTaken(), 1);
}

// The waits run on the link's clock, the product's steady clock or another:
// an exchange nobody answers ends exactly when its wait has passed there.
TEST(TransferClockTest, AnUnansweredExchangeWaitsItsWholeWaitOnTheLinksClock) {
  SimulatedGenerator generator;
  HidController controller(generator);
  controller.DeviceNotice();
  for (const bool worker : {false, true}) {
    SCOPED_TRACE(worker ? "worker, no device" : "no worker");
    const auto clock = std::make_shared<SteppingClock>();
    DeviceLink link(std::chrono::milliseconds(200), clock);
    if (worker) link.StartWorker();
    const auto start = clock->Now();
    EXPECT_EQ(link.Exchange(ReadRequest(), "read").Wait, WaitOutcome::TimedOut);
    EXPECT_EQ(clock->Now() - start, std::chrono::milliseconds(200));
  }
}

// The whole close keeps to its bound: the window's message turns are given
// only what is left of it, in whole milliseconds rounded down, and the
// waits for the worker end at the bound itself.
TEST(TransferClockTest, TheCloseEndsByItsBoundMessageTurnsIncluded) {
  LogCapture log;
  SimulatedGenerator generator;
  HidController controller(generator);
  controller.DeviceNotice();
  HidDeviceRef device = controller.CheckOutByIndex(0);
  ASSERT_NE(device, nullptr);
  const auto clock = std::make_shared<SteppingClock>();
  DeviceLink link(std::chrono::milliseconds(200), clock);
  link.SetCurrentDevice(device);
  link.StartWorker();
  SimulatedMisbehaviour odd;
  odd.WriteBlocksFor = std::chrono::milliseconds(300);
  generator.SetMisbehaviour(odd);
  // The worker is inside the write, which it cannot leave before the close's
  // end, before the wait passes (a request not yet written when its wait
  // ends is withdrawn).
  clock->BeforeJump = [&log] { Eventually([&log] { return log.IndexOf("sending read request") >= 0; }); };
  EXPECT_EQ(link.Exchange(ReadRequest(), "read").Wait, WaitOutcome::TimedOut);
  clock->BeforeJump = nullptr;
  ASSERT_GE(log.IndexOf("sending read request"), 0);

  const auto start = clock->Now();
  std::vector<std::chrono::milliseconds> turns;
  // A busy window: each turn takes what it is given, less a quarter millisecond.
  EXPECT_FALSE(link.StopWorker([&](std::chrono::milliseconds most) {
    turns.push_back(most);
    clock->Advance(most - std::chrono::microseconds(250));
  }));
  EXPECT_EQ(clock->Now() - start, DeviceLink::CloseBound);
  ASSERT_FALSE(turns.empty());
  for (const std::chrono::milliseconds turn : turns) {
    EXPECT_GT(turn.count(), 0);
    EXPECT_LE(turn, DeviceLink::MessageTurn);
  }

  // The worker, left on its own, lets the device go after its write.
  link.SetCurrentDevice(nullptr);
  controller.CheckIn(device);
  EXPECT_TRUE(Eventually([&] { return generator.OpenHandles() == 0; }));
}

TEST_F(ExchangeTest, IdleWorkerDoesNotWakeUp) {
  Connect();
  ASSERT_EQ(session_.Read().Outcome, SessionOutcome::Read);
  const std::uint64_t before = link_.WorkerWakeups();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // A worker that polled, even every 100 ms, would have woken several times.
  EXPECT_LE(link_.WorkerWakeups() - before, 1u);
}

TEST_F(ExchangeTest, CloseWhileIdleEndsInTime) {
  Connect();
  EXPECT_TRUE(link_.StopWorker({}));
  EXPECT_FALSE(link_.HasWorker());
  // Once the worker has stopped nothing can answer: an exchange ends at once
  // as abandoned instead of running out its wait for nothing.
  EXPECT_EQ(session_.Read().Outcome, SessionOutcome::Abandoned);
  EXPECT_EQ(generator_.WritesTaken(), 0);
}

TEST_F(ExchangeTest, CheckInDuringATransferNeitherFreesNorKeepsTheDevice) {
  Connect(ShortWait);
  Misbehave([](SimulatedMisbehaviour& m) { m.NeverAnswer = true; });
  session_.Read();  // the worker keeps reading after the wait gave up
  ASSERT_EQ(generator_.OpenHandles(), 1);

  link_.SetCurrentDevice(nullptr);
  controller_.CheckIn(device_);
  // The worker lets go of the device at its next read slice; the handle closes then.
  EXPECT_TRUE(Eventually([&] { return generator_.OpenHandles() == 0; }));
  EXPECT_EQ(generator_.WritesTaken(), 1);
}

}  // namespace
}  // namespace tessaline
