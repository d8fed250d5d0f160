// The three exchanges against the simulated generator: every wait outcome,
// the accept and echo rules, the device-owned bytes, late answers, closing
// with a silent device and a device that goes away mid-transfer.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

#include "DeviceTestSupport.h"
#include "device/SimulatedGenerator.h"

namespace tessaline {
namespace {

using testing::AnsweredWait;
using testing::Eventually;
using testing::RecordingSink;
using testing::ShortWait;
using Texts = std::vector<std::string>;

class ExchangeTest : public ::testing::Test {
 protected:
  // Checks the generator out and starts the worker.
  void Connect(std::chrono::milliseconds wait = AnsweredWait) {
    link_.SetTransferWait(wait);
    controller_.DeviceNotice();
    device_ = controller_.CheckOutByIndex(0);
    ASSERT_NE(device_, nullptr);
    link_.SetCurrentDevice(device_);
    link_.StartWorker();
  }

  // Sends CurrentSettings; the write's report as the device took it (the
  // echo's read request follows it on the wire).
  ReportImage SentSettingsReport() {
    ReportImage written{};
    sink_.OnStatus = [&](const std::string& text) {
      if (text == TextDataSendComplete) written = generator_.LastWrite();
    };
    link_.SendDeviceSettings();
    sink_.OnStatus = nullptr;
    return written;
  }

  SimulatedGenerator generator_;
  HidController controller_{generator_};
  RecordingSink sink_;
  HidDeviceRef device_;
  DeviceLink link_{sink_};
};

enum class Setup { Connected, NoDevice, NoWorker, WorkerStopping };

struct OutcomeCase {
  const char* Name;
  Setup How;
  std::function<void(SimulatedMisbehaviour&)> Misbehave;
  Texts ReadStatuses;
  Texts SendStatuses;
  Texts Dialogs;  // the same for either exchange
  bool ReadShows;
};

class ExchangeOutcomeTest : public ExchangeTest, public ::testing::WithParamInterface<OutcomeCase> {
 protected:
  void Arrange() {
    const OutcomeCase& c = GetParam();
    const bool answers = c.Dialogs.empty();
    if (c.How == Setup::NoWorker) {
      link_.SetTransferWait(ShortWait);
    } else {
      Connect(answers ? AnsweredWait : ShortWait);
    }
    if (c.How == Setup::NoDevice) link_.SetCurrentDevice(nullptr);
    SimulatedMisbehaviour odd;
    if (c.Misbehave) c.Misbehave(odd);
    generator_.SetMisbehaviour(odd);  // after the check-out, so lengths may grow
  }

  void Run(const std::function<void()>& exchange) {
    if (GetParam().How != Setup::WorkerStopping) {
      exchange();
      return;
    }
    // A message handled during the close waits for a worker that has left.
    bool ran = false;
    EXPECT_TRUE(link_.StopWorker([&] {
      if (!std::exchange(ran, true)) exchange();
    }));
    EXPECT_TRUE(ran);
  }
};

const std::vector<OutcomeCase> OutcomeCases = {
    {"Answered", Setup::Connected, nullptr, {TextDataReceiveComplete},
     {TextDataSendComplete, TextEchoComplete}, {}, true},
    {"AnswerWithWriteCommand", Setup::Connected,
     [](SimulatedMisbehaviour& m) { m.AnswerCommand = cmdWriteSettings; },
     {TextDataReceiveComplete}, {TextDataSendComplete}, {}, false},
    {"AnswerWithCommandZero", Setup::Connected, [](SimulatedMisbehaviour& m) { m.AnswerCommand = 0; },
     {TextDataReceiveComplete}, {TextDataSendComplete}, {}, false},
    {"NeverAnswers", Setup::Connected, [](SimulatedMisbehaviour& m) { m.NeverAnswer = true; }, {}, {},
     {TextTimeOut}, false},
    {"WriteFails", Setup::Connected, [](SimulatedMisbehaviour& m) { m.FailWrite = true; }, {}, {},
     {TextTimeOut}, false},
    {"ReadFails", Setup::Connected, [](SimulatedMisbehaviour& m) { m.FailRead = true; }, {}, {},
     {TextTimeOut}, false},
    {"VanishesMidTransfer", Setup::Connected,
     [](SimulatedMisbehaviour& m) { m.VanishDuringTransfer = true; }, {}, {}, {TextTimeOut}, false},
    {"ReportsGrowAfterOpen", Setup::Connected,
     [](SimulatedMisbehaviour& m) { m.InputReportLength = 129; }, {}, {}, {TextTimeOut}, false},
    {"NoDeviceCheckedOut", Setup::NoDevice, nullptr, {}, {}, {TextTimeOut}, false},
    {"NoWorker", Setup::NoWorker, nullptr, {}, {}, {TextTimeOut}, false},
    {"WorkerStopping", Setup::WorkerStopping, nullptr, {}, {}, {TextAbandoned}, false},
};

TEST_P(ExchangeOutcomeTest, ReadExchange) {
  const OutcomeCase& c = GetParam();
  Arrange();
  link_.CurrentSettings.HighLevel = 99;  // must survive anything but an accepted answer
  Run([&] { link_.RequestDeviceSettings(); });

  EXPECT_EQ(sink_.Statuses, c.ReadStatuses);
  EXPECT_EQ(sink_.Dialogs, c.Dialogs);
  ASSERT_EQ(sink_.Shown.size(), c.ReadShows ? 1u : 0u);
  if (c.ReadShows) {
    TDeviceSettings expected = generator_.Settings();
    expected.Command = cmdReadSettings;
    EXPECT_EQ(link_.CurrentSettings, expected);
    EXPECT_EQ(DecodeSettings(sink_.Shown[0].data() + 1), expected);
  } else {
    EXPECT_EQ(link_.CurrentSettings.HighLevel, 99);
  }
  if (c.How == Setup::NoWorker) {
    EXPECT_EQ(generator_.WritesTaken(), 0);
  }
}

TEST_P(ExchangeOutcomeTest, SendExchange) {
  const OutcomeCase& c = GetParam();
  Arrange();
  link_.CurrentSettings = generator_.Settings();
  link_.CurrentSettings.LowLevel = 25;
  Run([&] { link_.SendDeviceSettings(); });

  EXPECT_EQ(sink_.Statuses, c.SendStatuses);
  // A failed write shows one dialog and no echo exchange follows it.
  EXPECT_EQ(sink_.Dialogs, c.Dialogs);
  if (!c.Dialogs.empty()) {
    EXPECT_LE(generator_.WritesTaken(), 1);
  }
  EXPECT_EQ(link_.CurrentSettings.Command, c.How == Setup::NoWorker ? 0 : cmdWriteSettings);
  EXPECT_EQ(link_.CurrentSettings.LowLevel, 25);
  EXPECT_TRUE(sink_.Shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ExchangeOutcomeTest, ::testing::ValuesIn(OutcomeCases),
                         [](const ::testing::TestParamInfo<OutcomeCase>& param) { return param.param.Name; });

TEST(WaitFailureTest, EachOutcomeHasItsDialog) {
  struct Case {
    WaitOutcome Outcome;
    Texts Dialogs;
  };
  for (const Case& c : {Case{WaitOutcome::Signalled, {}}, Case{WaitOutcome::TimedOut, {TextTimeOut}},
                        Case{WaitOutcome::Abandoned, {TextAbandoned}},
                        Case{WaitOutcome::Failed, {TextWaitFailed}}}) {
    RecordingSink sink;
    ShowWaitFailure(c.Outcome, sink);
    EXPECT_EQ(sink.Dialogs, c.Dialogs);
    EXPECT_TRUE(sink.Statuses.empty());
  }
}

TEST_F(ExchangeTest, EchoComparesTheNineProgramBytesOnly) {
  struct Case {
    const char* Name;
    std::function<void(TDeviceSettings&)> Change;
    Texts Statuses;
    Texts Dialogs;
  };
  const std::vector<Case> cases = {
      {"Same", [](TDeviceSettings&) {}, {TextDataSendComplete, TextEchoComplete}, {}},
      {"LowPilot1Differs", [](TDeviceSettings& s) { s.LowPilot1Hz += 5000; },
       {TextDataSendComplete, TextEchoComplete}, {}},
      {"DeviceBytesDiffer", [](TDeviceSettings& s) { s.Hardware = 2; s.OpaqueTail[5] ^= 0xFF; },
       {TextDataSendComplete, TextEchoComplete}, {}},
      {"HighLevelDiffers", [](TDeviceSettings& s) { s.HighLevel = 21; },
       {TextDataSendComplete, TextEchoErrorStatus}, {TextEchoError}},
      {"TvStandardDiffers", [](TDeviceSettings& s) { s.TvStandard = 1; },
       {TextDataSendComplete, TextEchoErrorStatus}, {TextEchoError}},
  };
  Connect();
  SimulatedMisbehaviour odd;
  odd.IgnoreWrites = true;  // the echo is whatever the device had
  generator_.SetMisbehaviour(odd);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    sink_.Statuses.clear();
    sink_.Dialogs.clear();
    TDeviceSettings sent = generator_.Settings();
    c.Change(sent);
    link_.CurrentSettings = sent;
    link_.SendDeviceSettings();
    EXPECT_EQ(sink_.Statuses, c.Statuses);
    EXPECT_EQ(sink_.Dialogs, c.Dialogs);
    // The echo never replaces what was sent.
    sent.Command = cmdWriteSettings;
    EXPECT_EQ(link_.CurrentSettings, sent);
  }
}

TEST_F(ExchangeTest, EchoThatNeverComesTimesOutAfterTheWrite) {
  Connect();
  sink_.OnStatus = [&](const std::string& text) {
    if (text == TextDataSendComplete) {
      link_.SetTransferWait(ShortWait);
      SimulatedMisbehaviour odd;
      odd.NeverAnswer = true;
      generator_.SetMisbehaviour(odd);
    }
  };
  link_.CurrentSettings = generator_.Settings();
  link_.SendDeviceSettings();
  EXPECT_EQ(sink_.Statuses, Texts{TextDataSendComplete});
  EXPECT_EQ(sink_.Dialogs, Texts{TextTimeOut});
  EXPECT_EQ(generator_.WritesTaken(), 2);
}

TEST_F(ExchangeTest, DeviceOwnedBytesTravelBackUnchanged) {
  TDeviceSettings own = generator_.Settings();
  own.Opaque1 = 0x5A;
  own.Hardware = 2;
  for (std::size_t i = 0; i < own.OpaqueTail.size(); ++i) own.OpaqueTail[i] = static_cast<std::uint8_t>(i * 7 + 1);
  generator_.SetSettings(own);
  Connect();

  link_.RequestDeviceSettings();
  ASSERT_EQ(sink_.Shown.size(), 1u);
  link_.CurrentSettings.LowLevel = 12;
  const ReportImage written = SentSettingsReport();

  EXPECT_EQ(written[0], 0);
  EXPECT_EQ(written[1], cmdWriteSettings);
  EXPECT_EQ(written[2], 0x5A);
  EXPECT_EQ(written[3], 2);
  EXPECT_TRUE(std::equal(own.OpaqueTail.begin(), own.OpaqueTail.end(), written.begin() + 29));
  EXPECT_EQ(generator_.Settings().LowLevel, 12);
  EXPECT_EQ(sink_.Statuses.back(), TextEchoComplete);
}

TEST_F(ExchangeTest, WriteBeforeAnyAnswerCarriesZeroDeviceBytes) {
  Connect();
  link_.CurrentSettings.LowOn = 1;
  const ReportImage written = SentSettingsReport();
  EXPECT_EQ(written[1], cmdWriteSettings);
  EXPECT_EQ(written[2], 0);
  EXPECT_EQ(written[3], 0);
  EXPECT_TRUE(std::all_of(written.begin() + 29, written.end(), [](std::uint8_t b) { return b == 0; }));
  // The device keeps its own bytes whatever the program sent.
  EXPECT_EQ(generator_.Settings().Hardware, 1);
}

TEST_F(ExchangeTest, LateAnswerIsNeverTakenForALaterRequest) {
  Connect(ShortWait);
  SimulatedMisbehaviour odd;
  odd.AnswerDelay = std::chrono::milliseconds(600);  // well past the short wait
  generator_.SetMisbehaviour(odd);
  link_.RequestDeviceSettings();
  ASSERT_EQ(sink_.Dialogs, Texts{TextTimeOut});

  // The device now has other settings and answers sooner; the late answer
  // to the first request comes while the second one waits for its own.
  odd.AnswerDelay = std::chrono::milliseconds(300);
  generator_.SetMisbehaviour(odd);
  TDeviceSettings changed = generator_.Settings();
  changed.HighLevel = 25;
  generator_.SetSettings(changed);
  link_.SetTransferWait(AnsweredWait);
  link_.RequestDeviceSettings();
  ASSERT_EQ(sink_.Shown.size(), 1u);
  EXPECT_EQ(DecodeSettings(sink_.Shown[0].data() + 1).HighLevel, 25);
  EXPECT_EQ(link_.CurrentSettings.HighLevel, 25);
}

TEST_F(ExchangeTest, StaleInputReportIsDiscardedBeforeTheWrite) {
  Connect();
  ReportImage stale{};
  stale[1] = cmdReadSettings;
  stale[20] = 99;  // HighLevel
  generator_.InjectInputReport(stale);
  link_.RequestDeviceSettings();
  ASSERT_EQ(sink_.Shown.size(), 1u);
  EXPECT_EQ(link_.CurrentSettings.HighLevel, 20);
}

TEST_F(ExchangeTest, DeviceThatDroppedAnAnswerIsServedAgainLater) {
  Connect(ShortWait);
  SimulatedMisbehaviour odd;
  odd.NeverAnswer = true;
  generator_.SetMisbehaviour(odd);
  link_.RequestDeviceSettings();
  ASSERT_EQ(sink_.Dialogs, Texts{TextTimeOut});

  generator_.SetMisbehaviour({});
  link_.SetTransferWait(AnsweredWait);
  link_.RequestDeviceSettings();
  EXPECT_EQ(sink_.Shown.size(), 1u);
  EXPECT_EQ(sink_.Statuses, Texts{TextDataReceiveComplete});
}

TEST_F(ExchangeTest, CloseEndsInTimeWhileTheDeviceKeepsAReadOpen) {
  Connect(ShortWait);
  SimulatedMisbehaviour odd;
  odd.NeverAnswer = true;
  generator_.SetMisbehaviour(odd);
  link_.RequestDeviceSettings();  // the worker is now inside a read that never ends
  int messages = 0;
  // The read is done in short slices that heed the stop: the worker leaves
  // its loop well within this bound, instead of being left behind.
  EXPECT_TRUE(link_.StopWorker([&] { ++messages; }, std::chrono::milliseconds(1000)));
  EXPECT_GE(messages, 1);
  EXPECT_FALSE(link_.HasWorker());
}

TEST_F(ExchangeTest, CloseEndsWithinItsBoundWhileAWriteBlocks) {
  Connect(ShortWait);
  SimulatedMisbehaviour odd;
  odd.WriteBlocksFor = std::chrono::milliseconds(1500);
  generator_.SetMisbehaviour(odd);
  link_.RequestDeviceSettings();  // the worker is now inside the write
  ASSERT_EQ(sink_.Dialogs, Texts{TextTimeOut});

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

TEST_F(ExchangeTest, IdleWorkerDoesNotWakeUp) {
  Connect();
  link_.RequestDeviceSettings();
  ASSERT_EQ(sink_.Shown.size(), 1u);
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
  link_.RequestDeviceSettings();
  EXPECT_EQ(sink_.Dialogs, Texts{TextAbandoned});
  EXPECT_EQ(generator_.WritesTaken(), 0);
}

TEST_F(ExchangeTest, CheckInDuringATransferNeitherFreesNorKeepsTheDevice) {
  Connect(ShortWait);
  SimulatedMisbehaviour odd;
  odd.NeverAnswer = true;
  generator_.SetMisbehaviour(odd);
  link_.RequestDeviceSettings();  // the worker keeps reading after the wait gave up
  ASSERT_EQ(generator_.OpenHandles(), 1);

  link_.SetCurrentDevice(nullptr);
  controller_.CheckIn(device_);
  // The worker lets go of the device at its next read slice; the handle closes then.
  EXPECT_TRUE(Eventually([&] { return generator_.OpenHandles() == 0; }));
  EXPECT_EQ(generator_.WritesTaken(), 1);
}

}  // namespace
}  // namespace tessaline
