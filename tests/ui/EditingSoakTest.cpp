// Thousands of random operator actions on the window against the simulated
// generator, which now and then misbehaves (silent, failing, late by anything
// up to 1.5 s, another command byte, storing another value than it was
// sent), is unplugged or is changed by someone else (also to a channel beyond
// the lists, and while an answer is still on its way). Every report
// the window sends is recorded on its way to the device, and after each
// action these must hold:
// - no settings write goes to a device handle before that handle has
//   answered a read with its settings;
// - an action that does not commit writes nothing, one that does writes at
//   most once;
// - every committing action ends in a write confirmed in the status bar or
//   in a message;
// - a typed pilot never leaves its band;
// - a write sends, for every field that no action since the last write
//   touched, exactly what the generator holds: so no write is built from an
//   answer that was not the answer to its own request;
// - when the window takes a write as confirmed by its echo, or has read the
//   echo that differs, the generator holds what the model knows;
// - after a write that was not confirmed, the model either knows what the
//   generator holds or says in the status bar that it waits for it, so the
//   failed change cannot go out with a later one;
// - no action hangs.
// The seed is printed on failure; TESSALINE_SOAK_SEED repeats a run.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "core/BandLists.h"
#include "core/ChannelPlans.h"
#include "core/Numbers.h"
#include "core/PilotMath.h"
#include "device/SimulatedGenerator.h"
#include "ui/Dialogs.h"
#include "ui/SpinButton.h"
#include "ui/StatusBar.h"
#include "ui/uMain.h"

using namespace tessaline;

namespace {

struct SentWrite {
  bool HandleAnswered;  // the handle had answered a read with settings before
  TDeviceSettings Settings;
  TDeviceSettings Held;  // what the generator held as the write went out
};

// The fields an operator action can touch, per band.
// No action touches the device-owned bytes.
enum Touch : unsigned { On = 1, Channel = 2, Code = 4, Level = 8, Pilots = 16, Standard = 32, DeviceOwned = 1u << 16 };
constexpr unsigned BandShift(Band band) { return band == Band::Low ? 0 : 8; }
constexpr unsigned Touched(Band band, unsigned fields) { return fields << BandShift(band); }

// The fields of `sent` that differ from `held`, as touches.
unsigned ChangedFields(const TDeviceSettings& sent, const TDeviceSettings& held) {
  unsigned fields = sent.TvStandard != held.TvStandard ? Touch::Standard : 0u;
  if (sent.Opaque1 != held.Opaque1 || sent.Hardware != held.Hardware || sent.OpaqueTail != held.OpaqueTail)
    fields |= DeviceOwned;
  for (const Band band : {Band::Low, Band::High}) {
    const BandSettings s = GetBand(sent, band);
    const BandSettings h = GetBand(held, band);
    unsigned differ = 0;
    if (s.On != h.On) differ |= On;
    if (s.Channel != h.Channel) differ |= Channel;
    if (s.Code != h.Code) differ |= Code;
    if (s.Level != h.Level) differ |= Level;
    if (s.Pilot1Hz != h.Pilot1Hz || s.Pilot2Hz != h.Pilot2Hz) differ |= Pilots;
    fields |= Touched(band, differ);
  }
  return fields;
}

// What the window sent, recorded between it and the simulated generator.
class Recorder {
 public:
  explicit Recorder(const SimulatedGenerator& generator) : generator_(generator) {}
  void Write(bool answered, const std::uint8_t* report) {
    const TDeviceSettings held = generator_.Settings();
    std::lock_guard lock(mutex_);
    writes_.push_back({answered, DecodeSettings(report + 1), held});
  }
  std::vector<SentWrite> Writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
  }
  // How the device stores a settings write: 0 as sent, 1 with the low
  // Pilot1 a kilohertz off, 2 with the high level one step off.
  std::atomic<int> Drift{0};

 private:
  const SimulatedGenerator& generator_;
  mutable std::mutex mutex_;
  std::vector<SentWrite> writes_;
};

class RecordingDevice : public HidDevice {
 public:
  RecordingDevice(std::unique_ptr<HidDevice> device, Recorder& recorder)
      : device_(std::move(device)), recorder_(recorder) {}
  HidCapabilities Capabilities() override { return device_->Capabilities(); }
  bool Write(const std::uint8_t* data, std::size_t length) override {
    if (length < ReportLength || data[1] != cmdWriteSettings) return device_->Write(data, length);
    recorder_.Write(answered_, data);
    ReportImage stored{};
    std::copy(data, data + ReportLength, stored.begin());
    TDeviceSettings settings = DecodeSettings(stored.data() + 1);
    const int drift = recorder_.Drift;
    if (drift == 1) settings.LowPilot1Hz += 1000;
    if (drift == 2) settings.HighLevel = static_cast<std::uint8_t>(settings.HighLevel + 1);
    EncodeSettings(settings, stored.data() + 1);
    return device_->Write(stored.data(), length);
  }
  HidReadResult Read(std::uint8_t* data, std::size_t length, int timeoutMs) override {
    const HidReadResult result = device_->Read(data, length, timeoutMs);
    if (result == HidReadResult::Ok && length > 1 && data[1] == cmdReadSettings) answered_ = true;
    return result;
  }
  std::string ErrorText() override { return device_->ErrorText(); }
  bool DeviceGone() override { return device_->DeviceGone(); }

 private:
  std::unique_ptr<HidDevice> device_;
  Recorder& recorder_;
  bool answered_ = false;  // used by the worker thread only
};

class RecordingBackend : public HidBackend {
 public:
  RecordingBackend(HidBackend& backend, Recorder& recorder) : backend_(backend), recorder_(recorder) {}
  std::vector<HidDeviceInfo> Enumerate() override { return backend_.Enumerate(); }
  std::unique_ptr<HidDevice> Open(const std::string& path, std::string& error) override {
    auto device = backend_.Open(path, error);
    if (!device) return nullptr;
    return std::make_unique<RecordingDevice>(std::move(device), recorder_);
  }

 private:
  HidBackend& backend_;
  Recorder& recorder_;
};

std::uint32_t Seed() {
  if (const char* text = std::getenv("TESSALINE_SOAK_SEED"))
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
  return std::random_device{}();
}

// A pilot typed into a customized band lies within that band's limits.
// A customized band's pilot lies within its band, unless it is the pilot
// the generator held before: untouched values go back as they are.
bool TypedPilotsInBand(const TDeviceSettings& s, const TDeviceSettings& held) {
  const auto* plan = PlanForStandard(FrequencyCharts(), s.TvStandard);
  if (plan == nullptr) return false;  // a write always carries a known standard
  BandLimits limits;
  const BandLists lists = BuildBandLists(*plan, limits);
  // A typed pilot may lie anywhere the band's channels put a pilot with any
  // code: from the lowest such pilot to the highest.
  const auto range = [&limits](const std::vector<std::string>& items) {
    std::uint32_t lowest = UINT32_MAX;
    std::uint32_t highest = 0;
    for (std::size_t item = 1; item < items.size(); ++item) {
      const Expected<std::int64_t> centre = ChannelTextToHz(items[item], limits);
      if (!centre) continue;
      for (int code = 0; code < 4; ++code) {
        const PilotTextPair texts = PilotTexts(*centre, code);
        for (const std::string& text : {texts.Pilot1, texts.Pilot2}) {
          const auto hz = static_cast<std::uint32_t>(HertzFromMHzText(text));
          lowest = std::min(lowest, hz);
          highest = std::max(highest, hz);
        }
      }
    }
    return std::pair{lowest, highest};
  };
  const auto inside = [](std::uint32_t hz, std::uint32_t heldHz, std::pair<std::uint32_t, std::uint32_t> band) {
    return hz == heldHz || (hz >= band.first && hz <= band.second);
  };
  const auto low = range(lists.Low);
  const auto high = range(lists.High);
  const bool lowOk = s.LowChannel != 0 ||
                     (inside(s.LowPilot1Hz, held.LowPilot1Hz, low) && inside(s.LowPilot2Hz, held.LowPilot2Hz, low));
  const bool highOk = s.HighChannel != 0 || (inside(s.HighPilot1Hz, held.HighPilot1Hz, high) &&
                                             inside(s.HighPilot2Hz, held.HighPilot2Hz, high));
  return lowOk && highOk;
}

}  // namespace

class EditingSoakTest : public QObject {
  Q_OBJECT

 private slots:
  void randomActionsKeepTheInvariants();
};

void EditingSoakTest::randomActionsKeepTheInvariants() {
  const std::uint32_t seed = Seed();
  std::mt19937 random(seed);
  const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  const QString where = QStringLiteral("seed %1 (TESSALINE_SOAK_SEED=%1 repeats it)").arg(seed);

  int messages = 0;
  const MessageHandler previous =
      SetMessageHandler([&messages](QWidget*, MessageKind, const QString&, const QString&) { ++messages; });
  // A standard change is asked first; the soak says yes.
  const QuestionHandler previousQuestions =
      SetQuestionHandler([](QWidget*, const QString&, const QString&, const QString&) {
        return QuestionAnswer{true, true};
      });
  SimulatedGenerator generator;
  Recorder recorder(generator);
  RecordingBackend backend(generator, recorder);
  T_frmMain form(backend);
  form.Link.SetTransferWait(std::chrono::milliseconds(30));
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QTest::qWait(50);

  const char* const texts[] = {"",       "abc", "1,5", "5000",       "100",         "135.005",    "299.9999",
                               "1101.5", ".",   "0",   "4294967296", "300.0000005", "123.4567895"};
  constexpr int Actions = 5000;
  // The late-answer races wait for the link to settle: only so many per run.
  constexpr int MaxLateRaces = 20;
  int lateRaces = 0;
  bool changedElsewhere = false;
  int confirmed = 0;
  int differed = 0;
  int untouchedKept = 0;
  unsigned touched = 0;  // fields the actions touched since the last write
  for (int action = 0; action < Actions; ++action) {
    const std::size_t writesBefore = recorder.Writes().size();
    const TDeviceSettings heldBefore = generator.Settings();
    form.st_Log->clear();
    form.SB1->SetPanelText(3, QString());
    bool commits = true;
    int messagesBefore = messages;
    const unsigned touchedBefore = touched;
    const int kind = pick(24);
    // The band controls take no action while no generator is in use.
    if ((kind <= 9 || kind >= 17) && !form.DeviceConnected()) continue;
    const Band band = pick(2) == 0 ? Band::Low : Band::High;
    QComboBox* channel = band == Band::Low ? form.cb_PilotAero : form.cb_PilotMid;
    QComboBox* code = band == Band::Low ? form.cb_PilotAeroCode : form.cb_PilotMidCode;
    QLineEdit* pilot = band == Band::Low ? (pick(2) ? form.ed_PilotAeroF1 : form.ed_PilotAeroF2)
                                         : (pick(2) ? form.ed_PilotMidF1 : form.ed_PilotMidF2);
    SpinButton* level = band == Band::Low ? form.sb_PilotAeroLevel : form.sb_PilotMidLevel;
    QLineEdit* levelEdit = band == Band::Low ? form.ed_PilotAeroLevel : form.ed_PilotMidLevel;
    const auto started = std::chrono::steady_clock::now();
    switch (kind) {
      case 0:
        form.cb_ChannelType->setCurrentIndex(pick(3));
        form.cb_ChannelTypeChange();
        touched |=
            Touch::Standard | Touched(Band::Low, On | Channel | Pilots) | Touched(Band::High, On | Channel | Pilots);
        break;
      case 1:
        (band == Band::Low ? form.btn_LowOnOff : form.btn_HighOnOff)->click();
        touched |= Touched(band, On);
        break;
      case 2:
      case 3: {
        const int index = pick(4) == 0 ? 0 : pick(static_cast<int>(channel->count()));
        channel->setCurrentIndex(index);
        band == Band::Low ? form.cb_PilotAeroChange() : form.cb_PilotMidChange();
        commits = index > 0;
        // "- Customized -" keeps the pilots the band has.
        touched |= Touched(band, index > 0 ? Channel | Pilots : Channel);
        break;
      }
      case 4:
        if (!code->isEnabled()) continue;
        code->setCurrentIndex(pick(4));
        band == Band::Low ? form.cb_PilotAeroCodeChange() : form.cb_PilotMidCodeChange();
        touched |= Touched(band, Code | Pilots);
        break;
      case 5:
        (pick(2) ? level->UpButton : level->DownButton)->OnStep();
        touched |= Touched(band, Level);
        break;
      case 6:
      case 7:
      case 8:
        // Typed, or pasted past the key filter: only a customized band takes
        // it, and nothing goes until Enter in that band's pilots.
        if (pilot->isReadOnly()) continue;
        pilot->setFocus();
        pilot->selectAll();
        pilot->insert(QString::fromLatin1(texts[pick(static_cast<int>(std::size(texts)))]));
        commits = false;
        break;
      case 9: {
        // Enter sends what was typed into the band's pilots, or says why not.
        const BandView& view = form.Editor.View(band);
        commits =
            view.Custom && (view.EntryOf(1).State != EntryState::Held || view.EntryOf(2).State != EntryState::Held);
        if (commits) touched |= Touched(band, Pilots);
        pilot->setFocus();
        QTest::keyClick(pilot, Qt::Key_Return);
        break;
      }
      case 10:
        generator.Unplug();
        form.HidCnt.DeviceNotice();
        commits = false;
        break;
      case 11:
        generator.Plug();
        form.HidCnt.DeviceNotice();
        commits = false;
        break;
      case 12: {
        SimulatedMisbehaviour fault;
        recorder.Drift = 0;
        switch (pick(10)) {
          case 0: fault.NeverAnswer = true; break;
          case 1: fault.FailWrite = true; break;
          case 2: fault.FailRead = true; break;
          case 3: fault.AnswerDelay = std::chrono::milliseconds(50); break;  // late
          case 4: fault.AnswerCommand = cmdWriteSettings; break;
          case 5: fault.IgnoreWrites = true; break;
          case 6: recorder.Drift = 1; break;
          case 7: recorder.Drift = 2; break;
          default: break;  // behaves again
        }
        generator.SetMisbehaviour(fault);
        commits = false;
        break;
      }
      case 13: {
        // Someone else (tessaline-cli set, another tool) changes the
        // generator, also to values the window cannot show in its lists or
        // edits: levels outside 10 to 30 dBmV, pilots off the kilohertz.
        TDeviceSettings settings = generator.Settings();
        settings.HighLevel = static_cast<std::uint8_t>(pick(2) ? 10 + pick(21) : pick(80));
        settings.LowOn = static_cast<std::uint8_t>(pick(2));
        if (pick(3) == 0) settings.LowPilot1Hz += static_cast<std::uint32_t>(1 + pick(999));
        if (pick(3) == 0) settings.HighPilot2Hz -= static_cast<std::uint32_t>(1 + pick(999));
        generator.SetSettings(settings);
        changedElsewhere = true;
        commits = false;
        break;
      }
      case 14: {
        // Someone else leaves a channel the band lists do not have.
        TDeviceSettings settings = generator.Settings();
        (pick(2) ? settings.LowChannel : settings.HighChannel) = static_cast<std::uint8_t>(100 + pick(150));
        generator.SetSettings(settings);
        commits = false;
        break;
      }
      case 17: {
        // A level typed (or pasted): nothing goes until Enter in that edit.
        const char* const levels[] = {"", "abc", "25", "20,5", "35", "9", "25.0000004", "17.000001", "30"};
        levelEdit->setFocus();
        levelEdit->selectAll();
        levelEdit->insert(QString::fromLatin1(levels[pick(static_cast<int>(std::size(levels)))]));
        commits = false;
        break;
      }
      case 18:
        // Enter sends the typed level, or says why not.
        commits = form.Editor.View(band).EntryOf(0).State != EntryState::Held;
        if (commits) touched |= Touched(band, Level);
        levelEdit->setFocus();
        QTest::keyClick(levelEdit, Qt::Key_Return);
        break;
      case 19:
        // Esc or Tab: what the generator holds is put back, nothing is sent.
        (pick(2) ? static_cast<QWidget*>(levelEdit) : pilot)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), pick(2) ? Qt::Key_Escape : Qt::Key_Tab);
        commits = false;
        break;
      case 20:
        // Undo writes back what the generator held before the last write.
        form.a_Undo->trigger();
        touched |= Touch::Standard | Touched(Band::Low, On | Channel | Code | Level | Pilots) |
                   Touched(Band::High, On | Channel | Code | Level | Pilots);
        break;
      case 22: {
        // The generator answers late, by anything from within the window's
        // wait to well past it.
        SimulatedMisbehaviour fault;
        fault.AnswerDelay = std::chrono::milliseconds(1 + pick(1500));
        generator.SetMisbehaviour(fault);
        recorder.Drift = 0;
        commits = false;
        break;
      }
      case 23: {
        // A read whose answer comes late, past the window's wait; a change
        // made elsewhere meanwhile; then, after a pause of any length, an
        // operator's change: it must be built over the settings changed
        // elsewhere, or refused, never over the late answer.
        if (lateRaces == MaxLateRaces) continue;
        ++lateRaces;
        SimulatedMisbehaviour late;
        const int lateness = 31 + pick(1470);
        late.AnswerDelay = std::chrono::milliseconds(lateness);
        generator.SetMisbehaviour(late);
        recorder.Drift = 0;
        form.a_ReadSettings->trigger();
        messagesBefore = messages;  // its time-out was told; the change is told on its own
        generator.SetMisbehaviour({});
        TDeviceSettings settings = generator.Settings();
        settings.LowLevel = static_cast<std::uint8_t>(10 + pick(21));
        settings.HighLevel = static_cast<std::uint8_t>(10 + pick(21));
        generator.SetSettings(settings);
        changedElsewhere = true;
        QTest::qWait(pick(lateness + 600));
        if (!form.DeviceConnected()) {
          commits = false;
          break;
        }
        (band == Band::Low ? form.btn_LowOnOff : form.btn_HighOnOff)->click();
        touched |= Touched(band, On);
        break;
      }
      default:
        generator.SetMisbehaviour({});
        recorder.Drift = 0;
        commits = false;
        break;
    }
    QCoreApplication::processEvents();
    const auto took = std::chrono::steady_clock::now() - started;
    QVERIFY2(took < std::chrono::seconds(10), qPrintable(QStringLiteral("action %1 hung; %2").arg(action).arg(where)));

    const std::vector<SentWrite> writes = recorder.Writes();
    const std::size_t sent = writes.size() - writesBefore;
    if (kind == 20 && sent == 0) touched = touchedBefore;  // nothing was undone
    QVERIFY2(sent <= (commits ? 1u : 0u),
             qPrintable(
                 QStringLiteral("action %1 (kind %2) wrote %3 times; %4").arg(action).arg(kind).arg(sent).arg(where)));
    for (std::size_t i = writesBefore; i < writes.size(); ++i) {
      QVERIFY2(writes[i].HandleAnswered,
               qPrintable(QStringLiteral("action %1 wrote before the device answered; %2").arg(action).arg(where)));
      QVERIFY2(TypedPilotsInBand(writes[i].Settings, heldBefore),
               qPrintable(QStringLiteral("action %1 sent a typed pilot outside its band; %2").arg(action).arg(where)));
      const unsigned untouchedChanged = ChangedFields(writes[i].Settings, writes[i].Held) & ~touched;
      QVERIFY2(untouchedChanged == 0,
               qPrintable(QStringLiteral("action %1 (kind %2) changed fields 0x%3 that no action touched; %4")
                              .arg(action)
                              .arg(kind)
                              .arg(untouchedChanged, 0, 16)
                              .arg(where)));
      // Counts the writes that kept a value the generator came to hold
      // some other way (a drifted store, someone else's change).
      if (i > 0 && (ChangedFields(writes[i].Held, writes[i - 1].Settings) & ~touched) != 0) ++untouchedKept;
    }
    // A change that was sent, confirmed or not, is never sent again as part of a later one.
    if (sent > 0) touched = 0;
    const QString status = form.SB1->PanelText(3);
    const bool confirmedNow = status.startsWith(QLatin1String("Confirmed"));
    const bool told = messages > messagesBefore || status.startsWith(QLatin1String("Nothing to undo"));
    QVERIFY2(!commits || confirmedNow || told,
             qPrintable(QStringLiteral("action %1 (kind %2) ended in silence; %3").arg(action).arg(kind).arg(where)));
    QVERIFY2(!(confirmedNow && told),
             qPrintable(QStringLiteral("action %1 both confirmed and failed; %2").arg(action).arg(where)));
    // The window takes a write as what the generator holds only when its
    // echo confirmed it; then the generator must hold it.
    if (confirmedNow) {
      ++confirmed;
      QVERIFY2(sent == 1 && form.st_Log->text() == QLatin1String(TextEchoComplete),
               qPrintable(QStringLiteral("action %1 confirmed no write; %2").arg(action).arg(where)));
      QVERIFY2(
          form.Editor.SettingsRead() && SameEditableSettings(generator.Settings(), form.Editor.Settings()) &&
              SameEditableSettings(writes.back().Settings, form.Editor.Settings()),
          qPrintable(
              QStringLiteral("action %1: the generator does not hold what was collected; %2").arg(action).arg(where)));
    } else if (sent == 1) {
      // Not confirmed: the window shows the echo it read, or says that it
      // waits for the generator's settings and knows none.
      const bool echoShown = form.st_Log->text() == QLatin1String(TextEchoErrorStatus);
      if (echoShown) ++differed;
      QVERIFY2(
          told && status.contains(QLatin1String("not confirmed")),
          qPrintable(
              QStringLiteral("action %1: an unconfirmed write not said: %2; %3").arg(action).arg(status).arg(where)));
      QVERIFY2(echoShown
                   ? form.Editor.SettingsRead() && SameEditableSettings(generator.Settings(), form.Editor.Settings())
                   : !form.Editor.SettingsRead() || status.contains(QLatin1String("is shown")),
               qPrintable(QStringLiteral("action %1: after an unconfirmed write the model claims settings; %2")
                              .arg(action)
                              .arg(where)));
    }
  }
  // The run must have exercised the paths it checks.
  QVERIFY2(confirmed > Actions / 50,
           qPrintable(QStringLiteral("only %1 confirmed writes; %2").arg(confirmed).arg(where)));
  QVERIFY2(messages > 0 && changedElsewhere && differed > 0 && untouchedKept > 0 && lateRaces > 0, qPrintable(where));
  form.close();
  SetMessageHandler(previous);
  SetQuestionHandler(previousQuestions);
}

QTEST_MAIN(EditingSoakTest)
#include "EditingSoakTest.moc"
