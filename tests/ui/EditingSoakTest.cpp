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
// - a typed value goes out only by Enter in its own edit (or the second
//   Enter for an offered limit), exactly as typed: every other way out of
//   the edit (a click on another control, Esc, Tab) puts back what the
//   generator holds, and the window losing the focus, a paste or a device
//   notice that leaves the same generator in use keeps the typing;
// - when the window takes a write as confirmed by its echo, or has read the
//   echo that differs, the generator holds what the model knows;
// - after a write that was not confirmed, the model either knows what the
//   generator holds or says in the status bar that it waits for it, so the
//   failed change cannot go out with a later one;
// - no action hangs.
// The seed is printed on failure; TESSALINE_SOAK_SEED repeats a run.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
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
#include "device/SimulatedBus.h"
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

// Which of the model's edits `edit` is.
EditRef RefOf(const T_frmMain& form, const QLineEdit* edit) {
  if (edit == form.ed_PilotAeroF1) return {Band::Low, 1};
  if (edit == form.ed_PilotAeroF2) return {Band::Low, 2};
  if (edit == form.ed_PilotMidF1) return {Band::High, 1};
  if (edit == form.ed_PilotMidF2) return {Band::High, 2};
  return {edit == form.ed_PilotAeroLevel ? Band::Low : Band::High, 0};
}

const Entry& EntryOf(const T_frmMain& form, EditRef ref) { return form.Editor.View(ref.BandOf).EntryOf(ref.Field); }

// An edit holds typing that was not sent, and shows it.
bool TypingShown(const T_frmMain& form, const QLineEdit* edit) {
  const EditRef ref = RefOf(form, edit);
  return EntryOf(form, ref).State != EntryState::Held && edit->text().toStdString() == form.Editor.Text(ref);
}

// An edit holds no typing (for a pilot: neither of the pair) and shows the
// generator's value.
bool TypingPutBack(const T_frmMain& form, const QLineEdit* edit) {
  const EditRef ref = RefOf(form, edit);
  const bool pairHeld = ref.Field == 0 || EntryOf(form, {ref.BandOf, 3 - ref.Field}).State == EntryState::Held;
  return EntryOf(form, ref).State == EntryState::Held && pairHeld &&
         edit->text().toStdString() == form.Editor.Text(ref);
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
  // A standard change is asked first; the soak answers as `standardWanted`
  // says, and asks to be asked again.
  bool standardWanted = true;
  const QuestionHandler previousQuestions =
      SetQuestionHandler([&standardWanted](QWidget*, const QString&, const QString&, const QString&) {
        return QuestionAnswer{standardWanted, true};
      });
  SimulatedGenerator generator;
  // Devices plugged in and out now and then: another HID device, which
  // leaves the generator in use, and another generator, which takes over.
  const auto device = [](const char* path, const char* serial, std::uint16_t vendor) {
    SimulatedIdentity identity;
    identity.Path = path;
    identity.SerialNumber = serial;
    identity.VendorId = vendor;
    auto plugged = std::make_unique<SimulatedGenerator>(identity);
    plugged->Unplug();
    return plugged;
  };
  const std::unique_ptr<SimulatedGenerator> otherDevice = device("sim:keyboard-1", "KB-1", 0x046d);
  const std::unique_ptr<SimulatedGenerator> otherGenerator =
      device("sim:generator-2", "SIM-0002", SimulatedIdentity{}.VendorId);
  SimulatedBus bus;
  bus.Attach(generator);
  bus.Attach(*otherDevice);
  bus.Attach(*otherGenerator);
  Recorder recorder(generator);
  RecordingBackend backend(bus, recorder);
  T_frmMain form(backend);
  form.Service.Link().SetTransferWait(std::chrono::milliseconds(30));
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // Another application's window, to take the focus from the form.
  QWidget elsewhere;
  elsewhere.setWindowTitle(QStringLiteral("Another application"));
  elsewhere.resize(200, 100);
  QTest::qWait(50);

  const char* const texts[] = {"",        "abc",     "1,5",        "5000",        "100",
                               "135.005", "150,125", "450.005",    "299.9999",    "1101.5",
                               ".",       "0",       "4294967296", "300.0000005", "123.4567895"};
  const char* const levels[] = {"", "abc", "25", "20,5", "35", "9", "25.0000004", "17.000001", "30"};
  // A text to type into `edit`; `typing` leaves out the empty one, which
  // is no typing in an edit that is empty already.
  const auto textFor = [&](const QLineEdit* edit, bool typing) {
    const bool level = RefOf(form, edit).Field == 0;
    const int count = static_cast<int>(level ? std::size(levels) : std::size(texts));
    const int index = typing ? 1 + pick(count - 1) : pick(count);
    return QString::fromLatin1(level ? levels[index] : texts[index]);
  };
  // Typed (or pasted past the key filter) into an edit that takes typing:
  // a level edit, or a pilot edit of a customized band. The edit is
  // cleared first, so that a text equal to the one shown is typing too.
  const auto typeInto = [&](QLineEdit* edit, bool typing) {
    edit->setFocus();
    edit->selectAll();
    edit->del();
    edit->insert(textFor(edit, typing));
  };
  constexpr int Actions = 6000;
  // The late-answer races wait for the link to settle: only so many per run.
  constexpr int MaxLateRaces = 20;
  int lateRaces = 0;
  bool changedElsewhere = false;
  bool faulty = false;  // the generator misbehaves now
  int clickedAway = 0;
  int focusLost = 0;
  int pasted = 0;
  int noticesWhileTyping = 0;
  int takenOver = 0;
  int declined = 0;
  int enteredAsTyped = 0;  // typed values sent by Enter, checked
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
    const int kind = pick(28);
    // The band controls take no action while no generator is in use.
    if ((kind <= 9 || kind >= 17) && !form.DeviceConnected()) continue;
    const Band band = pick(2) == 0 ? Band::Low : Band::High;
    QComboBox* channel = band == Band::Low ? form.cb_PilotAero : form.cb_PilotMid;
    QComboBox* code = band == Band::Low ? form.cb_PilotAeroCode : form.cb_PilotMidCode;
    QLineEdit* pilot = band == Band::Low ? (pick(2) ? form.ed_PilotAeroF1 : form.ed_PilotAeroF2)
                                         : (pick(2) ? form.ed_PilotMidF1 : form.ed_PilotMidF2);
    SpinButton* level = band == Band::Low ? form.sb_PilotAeroLevel : form.sb_PilotMidLevel;
    QLineEdit* levelEdit = band == Band::Low ? form.ed_PilotAeroLevel : form.ed_PilotMidLevel;
    // The edit an action types into first: the level edit, or a pilot
    // edit that takes typing.
    QLineEdit* typed = pilot->isReadOnly() || pick(2) ? levelEdit : pilot;
    // Enter in an edit: what it held, to check that it goes out as typed.
    Entry enteredLevel;
    Entry enteredPilots[2];
    const auto started = std::chrono::steady_clock::now();
    switch (kind) {
      case 0:
        // Asked first: yes, or (less often) no, which leaves everything as it is.
        standardWanted = pick(3) != 0;
        form.cb_ChannelType->setCurrentIndex(pick(3));
        // The standard held chosen again is no change: nothing is asked or sent.
        if (form.cb_ChannelType->currentIndex() == form.Editor.StandardIndex()) {
          form.cb_ChannelTypeChange();
          commits = false;
          break;
        }
        form.cb_ChannelTypeChange();
        if (!standardWanted) {
          ++declined;
          commits = false;
          QVERIFY2(form.cb_ChannelType->currentIndex() == form.Editor.StandardIndex(),
                   qPrintable(
                       QStringLiteral("action %1: a declined standard stays in the list; %2").arg(action).arg(where)));
          break;
        }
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
        // The item shown chosen again, with nothing waiting, is no change.
        const bool again = index == form.Editor.View(band).Channel && !form.Editor.ChoicePending();
        channel->setCurrentIndex(index);
        band == Band::Low ? form.cb_PilotAeroChange() : form.cb_PilotMidChange();
        commits = index > 0 && !again;
        // "- Customized -" keeps the pilots the band has.
        touched |= Touched(band, index > 0 ? Channel | Pilots : Channel);
        break;
      }
      case 4:
        if (!code->isEnabled()) continue;
        code->setCurrentIndex(pick(4));
        commits = code->currentIndex() != form.Editor.View(band).Code || form.Editor.ChoicePending();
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
        typeInto(pilot, false);
        commits = false;
        break;
      case 9: {
        // Enter sends what was typed into the band's pilots (now and then
        // typed just before), or says why not.
        const BandView& view = form.Editor.View(band);
        if (view.Custom && pick(2) == 0) typeInto(pilot, false);
        commits =
            view.Custom && (view.EntryOf(1).State != EntryState::Held || view.EntryOf(2).State != EntryState::Held);
        if (commits) touched |= Touched(band, Pilots);
        pilot->setFocus();
        enteredPilots[0] = view.EntryOf(1);
        enteredPilots[1] = view.EntryOf(2);
        QTest::keyClick(pilot, Qt::Key_Return);
        break;
      }
      case 10:
        generator.Unplug();
        form.Service.Controller().DeviceNotice();
        commits = false;
        break;
      case 11:
        generator.Plug();
        form.Service.Controller().DeviceNotice();
        commits = false;
        break;
      case 12: {
        SimulatedMisbehaviour fault;
        recorder.Drift = 0;
        faulty = true;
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
        // Someone else leaves a channel the band lists do not have, or a
        // code byte that is none of the four.
        TDeviceSettings settings = generator.Settings();
        (pick(2) ? settings.LowChannel : settings.HighChannel) = static_cast<std::uint8_t>(100 + pick(150));
        if (pick(8) == 0) (pick(2) ? settings.LowCode : settings.HighCode) = static_cast<std::uint8_t>(4 + pick(252));
        generator.SetSettings(settings);
        commits = false;
        break;
      }
      case 17:
        // A level typed (or pasted): nothing goes until Enter in that edit.
        typeInto(levelEdit, false);
        commits = false;
        break;
      case 18:
        // Enter sends the typed level (now and then typed just before), or
        // says why not.
        if (pick(2) == 0) typeInto(levelEdit, false);
        enteredLevel = form.Editor.View(band).EntryOf(0);
        commits = enteredLevel.State != EntryState::Held;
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
        // Undo writes back the fields the last write changed, as they were.
        form.a_Undo->trigger();
        touched |= Touch::Standard | Touched(Band::Low, On | Channel | Code | Level | Pilots) |
                   Touched(Band::High, On | Channel | Code | Level | Pilots);
        break;
      case 22: {
        // Typing, then a mouse click on another control: the typing is put
        // back, and only that control's own change may go out.
        typeInto(typed, true);
        const int target = pick(3);
        if (target == 0) {
          // The other band's level edit: the click only moves the focus.
          QTest::mouseClick(band == Band::Low ? form.ed_PilotMidLevel : form.ed_PilotAeroLevel, Qt::LeftButton);
          commits = false;
        } else {
          const Band clicked = target == 1 ? Band::Low : Band::High;
          QTest::mouseClick(clicked == Band::Low ? form.btn_LowOnOff : form.btn_HighOnOff, Qt::LeftButton);
          touched |= Touched(clicked, On);
        }
        ++clickedAway;
        QVERIFY2(TypingPutBack(form, typed),
                 qPrintable(QStringLiteral("action %1: a click elsewhere kept the typing in %2; %3")
                                .arg(action)
                                .arg(typed->objectName(), where)));
        break;
      }
      case 23: {
        // Typing, then another application's window takes the focus and
        // gives it back: the typing stays, not sent.
        typeInto(typed, true);
        const std::string text = form.Editor.Text(RefOf(form, typed));
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        const bool keptAway = TypingShown(form, typed) && form.Editor.Text(RefOf(form, typed)) == text;
        elsewhere.hide();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        ++focusLost;
        QVERIFY2(keptAway && TypingShown(form, typed) && form.Editor.Text(RefOf(form, typed)) == text,
                 qPrintable(QStringLiteral("action %1: the focus lost took the typing from %2; %3")
                                .arg(action)
                                .arg(typed->objectName(), where)));
        commits = false;
        break;
      }
      case 24: {
        // Ctrl+A, Ctrl+V through the clipboard: read as typing, not sent.
        const QString text = textFor(typed, true);
        QGuiApplication::clipboard()->setText(text);
        typed->setFocus();
        QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(typed, Qt::Key_V, Qt::ControlModifier);
        ++pasted;
        QVERIFY2(typed->text() == text && TypingShown(form, typed),
                 qPrintable(QStringLiteral("action %1: \"%2\" pasted into %3 shows \"%4\"; %5")
                                .arg(action)
                                .arg(text, typed->objectName(), typed->text(), where)));
        commits = false;
        break;
      }
      case 25: {
        // Typing, then a device notice: with nothing new, or another HID
        // device plugged in, the generator in use stays, is read again, and
        // the typing stays. Another generator plugged in takes over: the
        // typing goes back, and the status bar names the new one. Unplugged again,
        // the first is in use again. A misbehaving generator in use might
        // be left for the other, so the notices wait for a well-behaved one.
        if (faulty) continue;
        typeInto(typed, true);
        const std::string text = form.Editor.Text(RefOf(form, typed));
        const int notice = pick(3);
        SimulatedGenerator* plugged = notice == 0 ? nullptr : notice == 1 ? otherDevice.get() : otherGenerator.get();
        if (plugged != nullptr) plugged->Plug();
        form.Service.Controller().DeviceNotice();
        QCoreApplication::processEvents();
        // Typed pilots stay only while their band takes typing: the
        // generator, read again, may hold the band on a channel (a write
        // that was not confirmed showed it customized), and that is said.
        const bool pilotsPutBack = typed != levelEdit && typed->isReadOnly() && TypingPutBack(form, typed) &&
                                   form.SB1->PanelText(3).contains(QLatin1String("were put back"));
        const bool seen =
            notice == 2
                ? form.GeneratorSerial() == QLatin1String("SIM-0002") && TypingPutBack(form, typed) &&
                      form.SB1->PanelText(3).contains(QLatin1String("SIM-0002"))
                : form.GeneratorSerial() == QLatin1String("SIM-0001") &&
                      ((TypingShown(form, typed) && form.Editor.Text(RefOf(form, typed)) == text) || pilotsPutBack);
        if (plugged != nullptr) {
          plugged->Unplug();
          form.Service.Controller().DeviceNotice();
          // A link out of step (a late answer before) settles first; the
          // window tries the generator again on its own.
          const bool back =
              QTest::qWaitFor([&form] { return form.GeneratorSerial() == QLatin1String("SIM-0001"); }, 12000);
          QVERIFY2(back,
                   qPrintable(QStringLiteral("action %1: the generator did not come back; %2").arg(action).arg(where)));
        }
        ++(notice == 2 ? takenOver : noticesWhileTyping);
        QVERIFY2(seen, qPrintable(QStringLiteral("action %1: device notice %2 while typing in %3: the typing or the "
                                                 "generator in use went wrong; %4")
                                      .arg(action)
                                      .arg(notice)
                                      .arg(typed->objectName(), where)));
        commits = false;
        break;
      }
      case 26: {
        // The generator answers late, by anything from within the window's
        // wait to well past it.
        SimulatedMisbehaviour fault;
        fault.AnswerDelay = std::chrono::milliseconds(1 + pick(1500));
        generator.SetMisbehaviour(fault);
        recorder.Drift = 0;
        faulty = true;
        commits = false;
        break;
      }
      case 27: {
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
        faulty = false;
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
      // Undo writes back pilots the generator held before, typed or not.
      QVERIFY2(kind == 20 || TypedPilotsInBand(writes[i].Settings, heldBefore),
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
    // A new channel over a code byte that is none of the four waits for a
    // code, and the status bar says that nothing was sent yet.
    const bool told = messages > messagesBefore || status.startsWith(QLatin1String("Nothing more to undo")) ||
                      status.contains(QLatin1String("choose a code"));
    QVERIFY2(!commits || confirmedNow || told,
             qPrintable(QStringLiteral("action %1 (kind %2) ended in silence; %3").arg(action).arg(kind).arg(where)));
    QVERIFY2(!(confirmedNow && told),
             qPrintable(QStringLiteral("action %1 both confirmed and failed; %2").arg(action).arg(where)));
    // The window takes a write as what the generator holds only when its
    // echo confirmed it; then the generator must hold it.
    // Enter sends its edit's value exactly as typed (or the limit offered).
    const auto sendable = [](const Entry& entry) {
      return entry.State == EntryState::Typed || entry.State == EntryState::Offered;
    };
    if (confirmedNow && kind == 18 && sendable(enteredLevel)) {
      ++enteredAsTyped;
      QVERIFY2(std::llround(form.Editor.View(band).LevelDbmv * 1e6) == enteredLevel.Value,
               qPrintable(QStringLiteral("action %1: the level \"%2\" went out as %3 dBmV; %4")
                              .arg(action)
                              .arg(QString::fromStdString(enteredLevel.Text))
                              .arg(form.Editor.View(band).LevelDbmv)
                              .arg(where)));
    }
    if (confirmedNow && kind == 9) {
      const BandSettings fields = GetBand(writes.back().Settings, band);
      for (int i = 0; i < 2; ++i) {
        const Entry& entry = enteredPilots[i];
        if (!sendable(entry)) continue;
        ++enteredAsTyped;
        QVERIFY2(std::int64_t{i == 0 ? fields.Pilot1Hz : fields.Pilot2Hz} == entry.Value,
                 qPrintable(QStringLiteral("action %1: pilot %2 \"%3\" did not go out as typed; %4")
                                .arg(action)
                                .arg(i + 1)
                                .arg(QString::fromStdString(entry.Text))
                                .arg(where)));
      }
    }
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
  // The run must have exercised the paths it checks. Settling after late
  // answers and channels that wait for a code leave about one action in 40
  // to 60 confirmed.
  QVERIFY2(confirmed > Actions / 100,
           qPrintable(QStringLiteral("only %1 confirmed writes; %2").arg(confirmed).arg(where)));
  QVERIFY2(messages > 0 && changedElsewhere && differed > 0 && untouchedKept > 0 && lateRaces > 0, qPrintable(where));
  QVERIFY2(clickedAway > 0 && focusLost > 0 && pasted > 0 && noticesWhileTyping > 0 && takenOver > 0 && declined > 0 &&
               enteredAsTyped > 0,
           qPrintable(where));
  form.close();
  SetMessageHandler(previous);
  SetQuestionHandler(previousQuestions);
}

QTEST_MAIN(EditingSoakTest)
#include "EditingSoakTest.moc"
