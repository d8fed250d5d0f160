// The main window driven as the operator drives it, against the simulated
// generator; dialogs are recorded instead of shown.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTextBrowser>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QToolTip>
#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "device/SimulatedBus.h"
#include "device/SimulatedGenerator.h"
#include "ui/BandBox.h"
#include "ui/Dialogs.h"
#include "ui/LiveRead.h"
#include "ui/SpinButton.h"
#include "ui/StatusBar.h"
#include "ui/uMain.h"
#include "core/SettingsJson.h"
#include "SettingsFixtures.h"
#include "WindowFixture.h"

using namespace tessaline;

using tessaline::SimulatedGenerator;
using tessaline::TDeviceSettings;
using tessaline::testing::Baseline;
using tessaline::testing::Message;
using tessaline::testing::MessageLog;
using tessaline::testing::WindowFixture;

namespace {

// Answers every file dialog with `Path` (empty: the operator cancels) and
// counts the questions.
class FileAnswer {
 public:
  explicit FileAnswer(QString path) : Path(std::move(path)) {
    previous_ = SetFileNameHandler([this](QWidget*, FileDialogKind, const QString&) {
      ++Asked;
      return Path;
    });
  }
  ~FileAnswer() { SetFileNameHandler(previous_); }
  QString Path;
  int Asked = 0;

 private:
  FileNameHandler previous_;
};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& data) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// The program-owned fields, for readable failure output.
QString Fields(const TDeviceSettings& s) {
  return QStringLiteral("std %1 low on %2 ch %3 code %4 level %5 %6/%7 high on %8 ch %9 code %10 level %11 %12/%13")
      .arg(s.TvStandard)
      .arg(s.LowOn)
      .arg(s.LowChannel)
      .arg(s.LowCode)
      .arg(s.LowLevel)
      .arg(s.LowPilot1Hz)
      .arg(s.LowPilot2Hz)
      .arg(s.HighOn)
      .arg(s.HighChannel)
      .arg(s.HighCode)
      .arg(s.HighLevel)
      .arg(s.HighPilot1Hz)
      .arg(s.HighPilot2Hz);
}

// What the operator does: pick an item of a list.
void Choose(QComboBox* list, int index) {
  list->setCurrentIndex(index);
  emit list->activated(index);
}

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Puts the text into a pilot edit as typed by the operator.
void Type(QLineEdit* edit, const QString& text) {
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

// A generator whose settings writes are lost on their way while LoseWrites
// is set: taken by the system, never by the device, so no answer comes.
class LosingBackend : public tessaline::HidBackend {
 public:
  explicit LosingBackend(tessaline::HidBackend& backend) : backend_(backend) {}
  std::vector<tessaline::HidDeviceInfo> Enumerate() override { return backend_.Enumerate(); }
  std::unique_ptr<tessaline::HidDevice> Open(const std::string& path, std::string& error) override {
    auto device = backend_.Open(path, error);
    return device ? std::make_unique<Device>(std::move(device), LoseWrites) : nullptr;
  }
  std::atomic<bool> LoseWrites{false};

 private:
  class Device : public tessaline::HidDevice {
   public:
    Device(std::unique_ptr<tessaline::HidDevice> device, const std::atomic<bool>& lose)
        : device_(std::move(device)), lose_(lose) {}
    tessaline::HidCapabilities Capabilities() override { return device_->Capabilities(); }
    bool Write(const std::uint8_t* data, std::size_t length) override {
      if (lose_ && length > 1 && data[1] == tessaline::cmdWriteSettings) return true;
      return device_->Write(data, length);
    }
    tessaline::HidReadResult Read(std::uint8_t* data, std::size_t length, int timeoutMs) override {
      return device_->Read(data, length, timeoutMs);
    }
    std::string ErrorText() override { return device_->ErrorText(); }
    bool DeviceGone() override { return device_->DeviceGone(); }

   private:
    std::unique_ptr<tessaline::HidDevice> device_;
    const std::atomic<bool>& lose_;
  };
  tessaline::HidBackend& backend_;
};

// The window under test, and a start while its generator is busy.
class Session : public WindowFixture {
 public:
  using WindowFixture::WindowFixture;

  // Shows the window while the generator is busy: found, it leaves its first
  // read unanswered and is let go; then it answers again, within the
  // window's usual wait.
  bool OpenWhileBusy() {
    SimulatedMisbehaviour busy;
    busy.NeverAnswer = true;
    Generator.SetMisbehaviour(busy);
    Form->Service.Link().SetTransferWait(std::chrono::milliseconds(30));
    Form->show();
    const bool letGo = QTest::qWaitFor([this] { return Generator.WritesTaken() > 0 && Generator.OpenHandles() == 0; });
    Generator.SetMisbehaviour({});
    Form->Service.Link().SetTransferWait(std::chrono::milliseconds(200));
    return letGo;
  }
};

struct ShownBand {
  bool On;
  QString Caption;
  int Channel;
  int Code;
  QString Level;
  QString Pilot1;
  QString Pilot2;
  bool PilotsReadOnly;
  bool CodeEnabled;
};

}  // namespace

Q_DECLARE_METATYPE(TDeviceSettings)
Q_DECLARE_METATYPE(ShownBand)

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void layout_data();
  void layout();
  void looksAndStartState();
  void lampShowsConnection_data();
  void lampShowsConnection();
  void showDeviceSettings_data();
  void showDeviceSettings();
  void operatorActionsReachTheGenerator();
  void levelStepsAtTheLimits();
  void customFrequencyPath();
  void enterDoesNothingBeforeAnyChange();
  void enterChecksEveryPilot_data();
  void enterChecksEveryPilot();
  void rangeErrorsStopTheCommit();
  void typedPilotsAreCheckedByEveryCommit();
  void enterLeavesChannelPilotsAlone();
  void wheelChangesOnlyAFocusedList();
  void noWriteBeforeTheSettingsWereRead();
  void generatorThatDidNotAnswerIsFoundAgain();
  void longStatusIsReadable();
  void changesElsewhereAreNotUndone();
  void findableWithoutAGenerator_data();
  void findableWithoutAGenerator();
  void commitWaitsForBothChannels();
  void standardChangeWaitsForACode();
  void keyFilter_data();
  void keyFilter();
  void withoutGeneratorNothingIsSent();
  void oneClickIsOneStepOnASlowDevice();
  void heldArrowRepeatsUntilAMessage();
  void followsPlugAndUnplug();
  void showAndClose();
  void firstStartNamesTheMenu();
  void helpNamesEveryKeyOfTheMenu();
  void firstScanFollowsTheFirstFrame();
  void closingDuringTheFirstScanEndsQuietly();
  void isANormalTopLevelWindow();
  void dropDownsScrollWhenItemsAreHidden();
  void tabGoesThroughTheBandsInTurn_data();
  void tabGoesThroughTheBandsInTurn();
  void arrowKeysStepTheLevel_data();
  void arrowKeysStepTheLevel();
  void keysOpenTheContextMenu_data();
  void keysOpenTheContextMenu();
  void rightClickOpensTheContextMenu();
  void readSettingsAgain();
  void aboutAndStatusNameTheGenerator_data();
  void aboutAndStatusNameTheGenerator();
  void generatorMenuChoosesAmongGenerators();
  void takeOverIsToldInAMessage();
  void manyGeneratorsAtTheStartTakeTheLatest();
  void saveSettingsToFile();
  void applySettingsFromFile_data();
  void applySettingsFromFile();
  void fileActionsNeedAGenerator();
  void confirmedWriteIsShownWithItsTime();
  void standardChangeIsAskedFirst();
  void undoWritesBackWhatWasHeld();
  void readingAgainKeepsTheTyping();
  void echoThatDiffersNamesEachField();
  void unconfirmedWriteIsReadAgainWhenTheGeneratorAnswers();
  void answerWithAnotherCommandIsSaid();
  void changesElsewhereReachTheWindow();
  void noReadWhileTheOperatorIsBusy_data();
  void noReadWhileTheOperatorIsBusy();
  void lampShowsWhetherTheGeneratorAnswers();
  void titleNamesTheGeneratorInUse_data();
  void titleNamesTheGeneratorInUse();
};

void MainWindowTest::layout_data() {
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QRect>("geometry");  // an empty size: the label sizes itself

  const auto row = [](const char* name, const char* parent, int x, int y, int width, int height) {
    QTest::newRow(name) << QString::fromLatin1(parent) << QRect(x, y, width, height);
  };
  row("pn_Standard", "ClientArea", 0, 0, 403, 41);
  row("Label10", "pn_Standard", 10, 13, 0, 0);
  row("cb_ChannelType", "pn_Standard", 85, 9, 120, 21);
  row("st_Log", "pn_Standard", 213, 10, 180, 21);
  row("gb_Low", "ClientArea", 0, 44, 200, 180);
  row("gb_High", "ClientArea", 202, 44, 200, 180);
  row("Panel1", "ClientArea", 12, 64, 177, 26);
  row("btn_LowOnOff", "Panel1", 0, 0, 177, 26);
  row("Panel2", "ClientArea", 214, 64, 177, 26);
  row("btn_HighOnOff", "Panel2", 0, 0, 177, 26);
  row("SB1", "ClientArea", 0, 225, 403, 19);
  const char* const bands[][14] = {
      {"gb_Low", "Label3", "cb_PilotAero", "Label102", "cb_PilotAeroCode", "Label94", "ed_PilotAeroF1", "Label96",
       "ed_PilotAeroF2", "Label1", "ed_PilotAeroLevel", "sb_PilotAeroLevel"},
      {"gb_High", "Label4", "cb_PilotMid", "Label5", "cb_PilotMidCode", "Label6", "ed_PilotMidF1", "Label7",
       "ed_PilotMidF2", "Label8", "ed_PilotMidLevel", "sb_PilotMidLevel"},
  };
  for (const auto& band : bands) {
    const char* box = band[0];
    row(band[1], box, 12, 55, 0, 0);
    row(band[2], box, 90, 52, 100, 21);
    row(band[3], box, 12, 79, 0, 0);
    row(band[4], box, 90, 76, 100, 21);
    row(band[5], box, 12, 103, 0, 0);
    row(band[6], box, 90, 100, 100, 21);
    row(band[7], box, 12, 127, 0, 0);
    row(band[8], box, 90, 124, 100, 21);
    row(band[9], box, 12, 153, 0, 0);
    row(band[10], box, 90, 148, 81, 22);
    row(band[11], box, 170, 149, 18, 20);
  }
}

void MainWindowTest::layout() {
  QFETCH(QString, parent);
  QFETCH(QRect, geometry);
  Session session;
  const auto found = session.Form->findChildren<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
  QCOMPARE(found.size(), 1);
  const QWidget* control = found.front();
  QCOMPARE(control->parentWidget()->objectName(), parent);
  QCOMPARE(control->pos(), geometry.topLeft());
  if (!geometry.size().isEmpty()) QCOMPARE(control->size(), geometry.size());
}

void MainWindowTest::looksAndStartState() {
  Session session(Baseline(), false);
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());

  QCOMPARE(form.windowTitle(), QStringLiteral("Tessaline"));
  QCOMPARE(form.ClientArea->size(), QSize(403, 244));
  QCOMPARE(form.minimumSize(), form.maximumSize());
  QVERIFY(!form.st_Log->isVisibleTo(&form));

  QCOMPARE(form.gb_Low->title(), QStringLiteral(" Low band < 300MHz "));
  QCOMPARE(form.gb_High->title(), QStringLiteral(" High band > 300MHz "));
  // Each caption is bold in its band's colour: a group box's caption in the
  // caption font, drawn a second time one pixel to the right; the frame and
  // its gap are the ones that caption's group box has.
  for (const auto& [box, colour] : {std::pair<BandBox*, QColor>{form.gb_Low, QColor(128, 0, 0)},
                                    std::pair<BandBox*, QColor>{form.gb_High, QColor(0, 0, 255)}}) {
    QGroupBox reference(box->title());
    reference.setFont(box->CaptionFont());
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, colour);
    reference.setPalette(palette);
    reference.setAutoFillBackground(box->autoFillBackground());
    reference.resize(box->size());
    const QRect captionStrip(0, 0, box->width(), QFontMetrics(box->CaptionFont()).height() + 4);
    const QImage once = reference.grab(captionStrip).toImage();
    const QImage drawn = box->grab(captionStrip).toImage();
    QCOMPARE(drawn.size(), once.size());
    QStyleOptionGroupBox option;
    option.initFrom(&reference);
    option.text = reference.title();
    option.fontMetrics = QFontMetrics(reference.font());
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect caption =
        reference.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &reference);
    const QRgb background = once.pixel(once.width() - 1, 0);
    const auto inked = [&](const QImage& image, int x, int y) {
      return caption.contains(x, y) && image.pixel(x, y) != background;
    };
    int onceInked = 0;
    int drawnInked = 0;
    bool fullColour = false;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) {
        if (caption.contains(x, y)) {
          onceInked += inked(once, x, y);
          drawnInked += inked(drawn, x, y);
          fullColour = fullColour || drawn.pixel(x, y) == colour.rgb();
          // Where either stroke leaves ink (where antialiased edges meet,
          // two faint strokes may leave ink that neither leaves alone).
          QVERIFY2(inked(drawn, x, y) || !(inked(once, x, y) || inked(once, x - BandBox::CaptionStroke, y)),
                   qPrintable(QStringLiteral("%1 caption at %2,%3").arg(box->objectName()).arg(x).arg(y)));
        } else {
          QVERIFY2(drawn.pixel(x, y) == once.pixel(x, y),
                   qPrintable(QStringLiteral("%1 frame at %2,%3").arg(box->objectName()).arg(x).arg(y)));
        }
      }
    }
    QVERIFY(onceInked > 0);
    QVERIFY(drawnInked > onceInked);
    QVERIFY2(fullColour, qPrintable(box->objectName()));
  }
  // The coloured bold font is for the captions only.
  const QColor windowText = form.palette().color(QPalette::WindowText);
  for (QLabel* label : {form.Label10, form.Label3, form.Label102, form.Label94, form.Label96, form.Label1, form.Label4,
                        form.Label5, form.Label6, form.Label7, form.Label8}) {
    QVERIFY2(!label->font().bold(), qPrintable(label->objectName()));
    QCOMPARE(label->palette().color(QPalette::WindowText), windowText);
    QVERIFY2(label->buddy() != nullptr, qPrintable(label->objectName()));
    // Each label reaches up to its control, and its whole text fits.
    QCOMPARE(label->geometry().right() + 1, label->buddy()->x());
    QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
    QCOMPARE(label->height(), label->sizeHint().height());
  }
  QCOMPARE(form.Label10->buddy(), form.cb_ChannelType);
  QCOMPARE(form.Label3->buddy(), form.cb_PilotAero);
  QCOMPARE(form.Label8->buddy(), form.ed_PilotMidLevel);
  QVERIFY(!form.cb_PilotAero->font().bold());

  for (QLineEdit* pilot : {form.ed_PilotAeroF1, form.ed_PilotAeroF2, form.ed_PilotMidF1, form.ed_PilotMidF2}) {
    QCOMPARE(pilot->palette().color(QPalette::Base), QColor(235, 235, 235));
    QVERIFY(!(pilot->focusPolicy() & Qt::TabFocus));
    QVERIFY(pilot->isReadOnly());
    QVERIFY(pilot->text().isEmpty());
  }
  for (QLineEdit* level : {form.ed_PilotAeroLevel, form.ed_PilotMidLevel}) {
    QCOMPARE(level->palette().color(QPalette::Active, QPalette::Text), QColor(128, 0, 0));  // once enabled
    QVERIFY(!level->isReadOnly());                                                          // a level may be typed
    QVERIFY(level->text().isEmpty());
  }

  // Start state: NTSC, first channels, bands off, no code.
  QCOMPARE(form.cb_ChannelType->count(), 3);
  QCOMPARE(form.cb_ChannelType->currentText(), QStringLiteral("NTSC"));
  QCOMPARE(form.cb_PilotAero->count(), 31);
  QCOMPARE(form.cb_PilotMid->count(), 135);
  QCOMPARE(form.cb_PilotAero->itemText(0), QStringLiteral("- Customized -"));
  QCOMPARE(form.cb_PilotAero->currentText(), QStringLiteral("14/123MHz"));
  QCOMPARE(form.cb_PilotMid->currentText(), QStringLiteral("37/303MHz"));
  QCOMPARE(form.Editor.Limits().TopChannelMHz, 1101);
  for (QComboBox* codes : {form.cb_PilotAeroCode, form.cb_PilotMidCode}) {
    QCOMPARE(codes->count(), 4);
    QCOMPARE(codes->currentIndex(), -1);
  }
  for (QPushButton* button : {form.btn_LowOnOff, form.btn_HighOnOff}) {
    QVERIFY(button->isCheckable() && !button->isChecked());
    QCOMPARE(button->text(), QStringLiteral("Off"));
  }
  QCOMPARE(form.Editor.LevelStep(), 1.0);
  QVERIFY(!form.Editor.EditPending());
  for (QGroupBox* box : {form.gb_Low, form.gb_High}) {
    QVERIFY(box->isEnabled());
    QCOMPARE(box->palette().color(QPalette::Window), QGuiApplication::palette().color(QPalette::Button));
  }

  // The longest item fits the face of its 100-pixel list.
  QComboBox* list = form.cb_PilotMid;
  QStyleOptionComboBox option;
  option.initFrom(list);
  option.editable = false;
  const QRect face = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
  QVERIFY2(list->fontMetrics().horizontalAdvance(QStringLiteral("175/1101MHz")) <= face.width(),
           qPrintable(QString::number(face.width())));

  MainWindowHooks simulatedHooks;
  simulatedHooks.Simulated = true;
  Session simulated(Baseline(), false, simulatedHooks);
  QCOMPARE(simulated.Form->windowTitle(), QStringLiteral("Tessaline (simulated)"));
}

void MainWindowTest::lampShowsConnection_data() {
  QTest::addColumn<bool>("plugged");
  QTest::addColumn<QColor>("disc");
  QTest::newRow("connected") << true << QColor(0, 255, 0);
  QTest::newRow("disconnected") << false << QColor(255, 0, 0);
}

void MainWindowTest::lampShowsConnection() {
  QFETCH(bool, plugged);
  QFETCH(QColor, disc);
  Session session(Baseline(), plugged);
  QVERIFY(session.Open());
  QCOMPARE(session.Form->DeviceConnected(), plugged);

  StatusBar* bar = session.Form->SB1;
  const QImage image = bar->grab().toImage();
  const QRect lamp = bar->PanelRect(1);
  QCOMPARE(lamp.width(), 19);
  const int middle = lamp.center().y();
  QCOMPARE(image.pixelColor(lamp.center()), disc);
  QCOMPARE(image.pixelColor(lamp.left(), middle), QColor(Qt::black));          // outline
  QCOMPARE(image.pixelColor(lamp.left() + 1, middle), QColor(128, 128, 128));  // ring
  QCOMPARE(image.pixelColor(lamp.left() + 2, middle), QColor(Qt::black));      // disc outline
  QCOMPARE(image.pixelColor(lamp.right(), middle), QColor(Qt::black));
  QCOMPARE(image.pixelColor(lamp.right() - 1, middle), QColor(128, 128, 128));
  QCOMPARE(image.pixelColor(lamp.left() + 4, middle), disc);
  QVERIFY(image.pixelColor(lamp.topLeft()) != QColor(128, 128, 128));  // outside the ellipse
  // Panels 0 and 2 never show the lamp's colours.
  for (int panel : {0, 2}) {
    const QRect rect = bar->PanelRect(panel);
    for (int x = rect.left(); x <= rect.right(); x += 3) {
      QVERIFY(image.pixelColor(x, middle) != disc);
    }
  }
}

void MainWindowTest::showDeviceSettings_data() {
  QTest::addColumn<TDeviceSettings>("reply");
  QTest::addColumn<QString>("hardware");
  QTest::addColumn<double>("levelStep");
  QTest::addColumn<int>("standard");
  QTest::addColumn<int>("lowItems");
  QTest::addColumn<ShownBand>("low");
  QTest::addColumn<ShownBand>("high");

  TDeviceSettings whole = Baseline();
  whole.LowOn = 1;
  whole.LowCode = 2;
  whole.LowPilot1Hz = 135005000;
  whole.HighOn = 0;
  whole.HighCode = 3;
  QTest::newRow("Hardware 1: whole dBmV") << whole << "Hardware: 1" << 1.0 << 0 << 31
                                          << ShownBand{true, "On", 1, 2, "20.0", "135.005", "126.005", true, true}
                                          << ShownBand{false, "Off", 1, 3, "25.0", "300.005", "306.005", true, true};

  TDeviceSettings coded = Baseline();
  coded.Hardware = 0;
  coded.TvStandard = 1;
  coded.LowLevel = 44;    // S3/122MHz, tilt 9: 20.0 dBmV
  coded.HighLevel = 100;  // S21/306MHz, tilt 7: 46.0, shown as it is
  coded.LowOn = 2;        // only 1 means on
  QTest::newRow("Hardware 0: level codes, PAL B/G")
      << coded << "Hardware: 0" << 0.5 << 1 << 27
      << ShownBand{false, "Off", 1, 0, "20.0", "120.005", "126.005", true, true}
      << ShownBand{true, "On", 1, 0, "46.0", "300.005", "306.005", true, true};

  TDeviceSettings beyond = Baseline();
  beyond.Hardware = 0;
  beyond.TvStandard = 3;
  beyond.LowChannel = 200;  // no selection: the level's tilt counts from 0 MHz, 44 is 22.0
  beyond.LowCode = 9;
  beyond.LowLevel = 44;
  beyond.HighChannel = 0;  // "- Customized -" stands for 123 MHz: 25 is 10.5
  QTest::newRow("values beyond the lists")
      << beyond << "Hardware: 0" << 0.5 << -1 << 31
      << ShownBand{false, "Off", -1, -1, "22.0", "120.005", "126.005", false, false}
      << ShownBand{true, "On", 0, 0, "10.5", "300.005", "306.005", false, false};
}

void MainWindowTest::showDeviceSettings() {
  QFETCH(TDeviceSettings, reply);
  QFETCH(QString, hardware);
  QFETCH(double, levelStep);
  QFETCH(int, standard);
  QFETCH(int, lowItems);
  QFETCH(ShownBand, low);
  QFETCH(ShownBand, high);

  Session session(reply);
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  QVERIFY(session.Log.Messages.empty());
  QCOMPARE(form.SB1->PanelText(2), QStringLiteral("SIM-0001  ") + hardware);
  QCOMPARE(form.Editor.LevelStep(), levelStep);
  QCOMPARE(form.cb_ChannelType->currentIndex(), standard);
  QCOMPARE(form.cb_PilotAero->count(), lowItems);
  QVERIFY(!form.Editor.EditPending());  // a reply sends nothing and marks nothing

  const auto check = [&form](const ShownBand& expected, QPushButton* onOff, QComboBox* channel, QComboBox* code,
                             QLineEdit* level, QLineEdit* pilot1, QLineEdit* pilot2) {
    QCOMPARE(onOff->isChecked(), expected.On);
    QCOMPARE(onOff->text(), expected.Caption);
    QCOMPARE(channel->currentIndex(), expected.Channel);
    QCOMPARE(code->currentIndex(), expected.Code);
    QCOMPARE(level->text(), expected.Level);
    QCOMPARE(pilot1->text(), expected.Pilot1);
    QCOMPARE(pilot2->text(), expected.Pilot2);
    QCOMPARE(pilot1->isReadOnly(), expected.PilotsReadOnly);
    QCOMPARE(pilot2->isReadOnly(), expected.PilotsReadOnly);
    QCOMPARE(code->isEnabled(), expected.CodeEnabled);
    Q_UNUSED(form);
  };
  check(low, form.btn_LowOnOff, form.cb_PilotAero, form.cb_PilotAeroCode, form.ed_PilotAeroLevel, form.ed_PilotAeroF1,
        form.ed_PilotAeroF2);
  if (QTest::currentTestFailed()) return;
  check(high, form.btn_HighOnOff, form.cb_PilotMid, form.cb_PilotMidCode, form.ed_PilotMidLevel, form.ed_PilotMidF1,
        form.ed_PilotMidF2);
}

void MainWindowTest::operatorActionsReachTheGenerator() {
  struct Case {
    const char* Name;
    TDeviceSettings Reply;
    std::function<void(T_frmMain&)> Act;
    std::function<void(TDeviceSettings&)> Expect;
  };
  TDeviceSettings coded = Baseline();
  coded.Hardware = 0;
  coded.LowLevel = 44;   // 14/123MHz, tilt 9: 20.0 dBmV
  coded.HighLevel = 48;  // 37/303MHz, tilt 7: 20.0 dBmV
  const std::vector<Case> cases = {
      {"low band on", Baseline(), [](T_frmMain& f) { Click(f.btn_LowOnOff); }, [](TDeviceSettings& s) { s.LowOn = 1; }},
      {"high band off", Baseline(), [](T_frmMain& f) { Click(f.btn_HighOnOff); },
       [](TDeviceSettings& s) { s.HighOn = 0; }},
      {"low code 3", Baseline(), [](T_frmMain& f) { Choose(f.cb_PilotAeroCode, 2); },
       [](TDeviceSettings& s) {
         s.LowCode = 2;
         s.LowPilot2Hz = 125995000;
       }},
      {"high channel 175/1101MHz", Baseline(),
       [](T_frmMain& f) { Choose(f.cb_PilotMid, f.cb_PilotMid->findText(QStringLiteral("175/1101MHz"))); },
       [](TDeviceSettings& s) {
         s.HighChannel = 134;
         s.HighPilot1Hz = 1098005000;
         s.HighPilot2Hz = 1104005000;
       }},
      {"standard PAL B/G", Baseline(), [](T_frmMain& f) { Choose(f.cb_ChannelType, 1); },
       [](TDeviceSettings& s) {
         s.TvStandard = 1;
         s.HighOn = 0;  // S3/122MHz and S21/306MHz, both bands off
         s.LowPilot1Hz = 119005000;
         s.LowPilot2Hz = 125005000;
         s.HighPilot1Hz = 303005000;
         s.HighPilot2Hz = 309005000;
       }},
      {"low level up, whole dBmV", Baseline(), [](T_frmMain& f) { Click(f.sb_PilotAeroLevel->UpButton); },
       [](TDeviceSettings& s) { s.LowLevel = 21; }},
      {"high level down, whole dBmV", Baseline(), [](T_frmMain& f) { Click(f.sb_PilotMidLevel->DownButton); },
       [](TDeviceSettings& s) { s.HighLevel = 24; }},
      {"low level up, level code", coded, [](T_frmMain& f) { Click(f.sb_PilotAeroLevel->UpButton); },
       [](TDeviceSettings& s) { s.LowLevel = 45; }},  // 20.5 dBmV
  };
  for (const Case& c : cases) {
    Session session(c.Reply);
    QVERIFY2(session.Open(), c.Name);
    const int writesBefore = session.Generator.WritesTaken();
    TDeviceSettings expected = session.Generator.Settings();
    c.Expect(expected);
    c.Act(*session.Form);
    QVERIFY2(session.Generator.Settings() == expected,
             qPrintable(QStringLiteral("%1: %2").arg(c.Name, Fields(session.Generator.Settings()))));
    QVERIFY2(session.Log.Messages.empty(), qPrintable(session.Log.Texts().join(QLatin1Char('|'))));
    QCOMPARE(session.Form->st_Log->text(), QStringLiteral("Receive device echo complete"));
    // The read before the write, the write and the echo's read request.
    QCOMPARE(session.Generator.WritesTaken(), writesBefore + 3);
    QVERIFY(session.Form->Editor.EditPending());
  }
}

void MainWindowTest::levelStepsAtTheLimits() {
  struct Case {
    const char* Name;
    std::uint8_t Hardware;
    std::uint8_t LowLevel;
    bool Up;
    QString ShownBefore;
    QString ShownAfter;
    std::uint8_t Stored;
  };
  const Case cases[] = {
      {"30.0 up stays and is sent", 1, 30, true, "30.0", "30.0", 30},
      {"10.0 down by 0.5 stays", 0, 24, false, "10.0", "10.0", 24},
      {"0.0 up goes one step toward the range", 1, 0, true, "0.0", "1.0", 1},
      {"a coded 39.0 up goes half a dB toward the range", 0, 82, true, "39.0", "38.5", 81},
  };
  for (const Case& c : cases) {
    TDeviceSettings reply = Baseline();
    reply.Hardware = c.Hardware;
    reply.LowLevel = c.LowLevel;
    Session session(reply);
    QVERIFY2(session.Open(), c.Name);
    QCOMPARE(session.Form->ed_PilotAeroLevel->text(), c.ShownBefore);
    const int writesBefore = session.Generator.WritesTaken();
    Click(c.Up ? session.Form->sb_PilotAeroLevel->UpButton : session.Form->sb_PilotAeroLevel->DownButton);
    QCOMPARE(session.Form->ed_PilotAeroLevel->text(), c.ShownAfter);
    QCOMPARE(session.Generator.Settings().LowLevel, c.Stored);
    QVERIFY2(session.Generator.WritesTaken() > writesBefore, c.Name);
    QCOMPARE(session.Form->focusWidget(), session.Form->ed_PilotAeroLevel);
  }

  // A level byte of 0 shown as 0.0 is kept by a commit of another action.
  TDeviceSettings reply = Baseline();
  reply.LowLevel = 0;
  Session session(reply);
  QVERIFY(session.Open());
  Click(session.Form->btn_HighOnOff);
  QCOMPARE(session.Generator.Settings().HighOn, std::uint8_t{0});
  QCOMPARE(session.Generator.Settings().LowLevel, std::uint8_t{0});
  // Shown as it is, marked as outside the settable levels.
  QLineEdit* low = session.Form->ed_PilotAeroLevel;
  QCOMPARE(low->text(), QStringLiteral("0.0"));
  QVERIFY(low->palette().color(QPalette::Text) != session.Form->ed_PilotMidLevel->palette().color(QPalette::Text));
  QVERIFY(!low->toolTip().isEmpty());
  // Not by colour alone: a warning sign in the edit, and the reason read out.
  const auto* mark = low->findChild<QAction*>(QStringLiteral("LevelOutsideMark"));
  QVERIFY(mark != nullptr && mark->isVisible());
  QCOMPARE(low->accessibleDescription(), low->toolTip());

  // A typed level, with a comma, is committed by Enter.
  Type(low, QStringLiteral("22,0"));
  QTest::keyClick(low, Qt::Key_Return);
  QCOMPARE(session.Generator.Settings().LowLevel, std::uint8_t{22});
  QCOMPARE(low->text(), QStringLiteral("22.0"));
  QVERIFY(low->toolTip().isEmpty());
  QVERIFY(!mark->isVisible());
  QVERIFY(low->accessibleDescription().isEmpty());
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::customFrequencyPath() {
  Session session;
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  const int writesBefore = session.Generator.WritesTaken();

  // "- Customized -" only unlocks the pilots and disables the code list.
  Choose(form.cb_PilotAero, 0);
  QCOMPARE(session.Generator.WritesTaken(), writesBefore);
  QVERIFY(!form.ed_PilotAeroF1->isReadOnly() && !form.ed_PilotAeroF2->isReadOnly());
  QVERIFY(!form.cb_PilotAeroCode->isEnabled());
  QVERIFY(form.ed_PilotMidF1->isReadOnly());

  // Typing is marked as not sent and sends nothing; another change does not
  // send it, and leaving the edit puts back what the generator holds.
  Type(form.ed_PilotAeroF1, QStringLiteral("135.005"));
  QCOMPARE(form.ed_PilotAeroF1->text(), QStringLiteral("135.005"));
  QCOMPARE(form.ed_PilotAeroF1->accessibleDescription(), QStringLiteral("not sent, Enter sends it"));
  QCOMPARE(session.Generator.WritesTaken(), writesBefore);
  Click(form.btn_LowOnOff);
  QCOMPARE(session.Generator.Settings().LowChannel, std::uint8_t{0});
  QCOMPARE(session.Generator.Settings().LowOn, std::uint8_t{1});
  QCOMPARE(session.Generator.Settings().LowPilot1Hz, 120005000u);
  QCOMPARE(form.ed_PilotAeroF1->text(), QStringLiteral("120.005"));
  QVERIFY(form.ed_PilotAeroF1->accessibleDescription().isEmpty());
  // Enter sends it.
  Type(form.ed_PilotAeroF1, QStringLiteral("135.005"));
  QTest::keyClick(form.ed_PilotAeroF1, Qt::Key_Return);
  QCOMPARE(session.Generator.Settings().LowPilot1Hz, 135005000u);
  QCOMPARE(session.Generator.Settings().LowPilot2Hz, 126005000u);  // untouched: as the channel gave it

  // A value beyond the band is not sent: the edit offers the nearer limit,
  // selected, with a message; a second Enter sends it.
  Type(form.ed_PilotAeroF2, QStringLiteral("5000"));
  const int writesBeforeOffer = session.Generator.WritesTaken();
  QTest::keyClick(form.ed_PilotAeroF2, Qt::Key_Return);
  QCOMPARE(session.Generator.WritesTaken(), writesBeforeOffer);
  QCOMPARE(session.Log.Texts(),
           QStringList{QStringLiteral("Low band Pilot2: 5000 MHz lies outside 119.995 to 300.005 MHz; the nearer "
                                      "limit, 300.005 MHz, is offered instead. Press Enter to send it.")});
  QCOMPARE(form.ed_PilotAeroF2->text(), QStringLiteral("300.005"));
  QCOMPARE(form.ed_PilotAeroF2->selectedText(), QStringLiteral("300.005"));
  QCOMPARE(form.focusWidget(), form.ed_PilotAeroF2);
  QTest::keyClick(form.ed_PilotAeroF2, Qt::Key_Return);
  QCOMPARE(session.Generator.Settings().LowPilot2Hz, 300005000u);
  QCOMPARE(form.ed_PilotAeroF1->text(), QStringLiteral("135.005"));
  // A comma is a decimal separator whatever the locale.
  Type(form.ed_PilotAeroF1, QStringLiteral("130,5"));
  QTest::keyClick(form.ed_PilotAeroF1, Qt::Key_Enter);
  QCOMPARE(form.ed_PilotAeroF1->text(), QStringLiteral("130.500"));
  QCOMPARE(session.Generator.Settings().LowPilot1Hz, 130500000u);
  QCOMPARE(session.Log.Messages.size(), std::size_t{1});
  session.Log.Messages.clear();

  // A channel again: pilots recomputed and locked, code list back, sent.
  Choose(form.cb_PilotAero, 3);
  QVERIFY(form.ed_PilotAeroF1->isReadOnly() && form.cb_PilotAeroCode->isEnabled());
  QCOMPARE(form.ed_PilotAeroF1->text(), QStringLiteral("132.005"));  // 16/135MHz
  QCOMPARE(session.Generator.Settings().LowChannel, std::uint8_t{3});
  QCOMPARE(session.Generator.Settings().LowPilot1Hz, 132005000u);

  // A standard change puts both bands in channel mode on their first channel.
  Choose(form.cb_PilotMid, 0);
  Choose(form.cb_ChannelType, 2);
  QVERIFY(form.ed_PilotMidF1->isReadOnly());
  QVERIFY(form.cb_PilotMidCode->isEnabled());
  QCOMPARE(form.cb_PilotMid->currentIndex(), 1);
  QCOMPARE(session.Generator.Settings().HighPilot1Hz, 303005000u);  // S18/306MHz
  QCOMPARE(session.Generator.Settings().TvStandard, std::uint8_t{2});
  QCOMPARE(session.Generator.Settings().LowOn, std::uint8_t{0});
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::enterDoesNothingBeforeAnyChange() {
  Session session;
  QVERIFY(session.Open());
  const int writesBefore = session.Generator.WritesTaken();
  QTest::mouseClick(session.Form->ed_PilotMidF1, Qt::LeftButton);
  QTest::keyClick(session.Form->ed_PilotMidF1, Qt::Key_Return);
  QCOMPARE(session.Generator.WritesTaken(), writesBefore);
  QVERIFY(session.Log.Messages.empty());

  // Nor after a change: a read-only pilot takes no typing, so Enter there
  // has nothing to send.
  Click(session.Form->btn_LowOnOff);
  const int writesAfterToggle = session.Generator.WritesTaken();
  QTest::mouseClick(session.Form->ed_PilotMidF1, Qt::LeftButton);
  QTest::keyClick(session.Form->ed_PilotMidF1, Qt::Key_Return);
  QCOMPARE(session.Generator.WritesTaken(), writesAfterToggle);
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::enterChecksEveryPilot_data() {
  QTest::addColumn<QString>("edit");
  QTest::addColumn<QString>("enterIn");
  QTest::addColumn<QString>("message");
  const QString low = QStringLiteral(
      ": the field is empty. Type MHz from 119.995 to 300.005 MHz, with \".\" or \",\" before at most three decimals.");
  const QString high = QStringLiteral(
      ": the field is empty. Type MHz from 299.995 to 1104.005 MHz, with \".\" or \",\" before at most three "
      "decimals.");
  QTest::newRow("low Pilot1") << "ed_PilotAeroF1"
                              << "ed_PilotAeroF2"
                              << "Error Low band Pilot1 freq." + low;
  QTest::newRow("low Pilot2") << "ed_PilotAeroF2"
                              << "ed_PilotAeroF2"
                              << "Error Low band Pilot2 freq." + low;
  QTest::newRow("high Pilot1") << "ed_PilotMidF1"
                               << "ed_PilotMidF1"
                               << "Error High band Pilot1 freq." + high;
  QTest::newRow("high Pilot2") << "ed_PilotMidF2"
                               << "ed_PilotMidF1"
                               << "Error High band Pilot2 freq." + high;
}

// The two pilot edits of a customized band are one group: Enter in either
// checks both, and a bad one stops the pair with its message; the typing stays.
void MainWindowTest::enterChecksEveryPilot() {
  QFETCH(QString, edit);
  QFETCH(QString, enterIn);
  QFETCH(QString, message);
  Session session;
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  const bool lowBand = edit.startsWith(QLatin1String("ed_PilotAero"));
  Choose(lowBand ? form.cb_PilotAero : form.cb_PilotMid, 0);
  const QString typed = lowBand ? QStringLiteral("130") : QStringLiteral("400");
  QLineEdit* const pair[] = {lowBand ? form.ed_PilotAeroF1 : form.ed_PilotMidF1,
                             lowBand ? form.ed_PilotAeroF2 : form.ed_PilotMidF2};
  for (QLineEdit* pilot : pair) Type(pilot, typed);
  auto* empty = form.findChild<QLineEdit*>(edit);
  Type(empty, QString());
  const int writesBefore = session.Generator.WritesTaken();

  QTest::keyClick(form.findChild<QLineEdit*>(enterIn), Qt::Key_Return);
  QCOMPARE(session.Log.Texts(), QStringList{message});
  // Nothing failed: a warning that says nothing was sent.
  QCOMPARE(session.Log.Messages.front().Kind, MessageKind::Warning);
  QCOMPARE(session.Log.Messages.front().Title, QStringLiteral("Not sent"));
  QCOMPARE(session.Generator.WritesTaken(), writesBefore);
  for (QLineEdit* pilot : pair) QCOMPARE(pilot->text(), pilot == empty ? QString() : typed);
}

void MainWindowTest::rangeErrorsStopTheCommit() {
  // A reply with an unknown standard: the next commit stops at its first
  // field, with a message in the window's words.
  TDeviceSettings reply = Baseline();
  reply.TvStandard = 3;
  Session session(reply);
  QVERIFY(session.Open());
  const int writesBefore = session.Generator.WritesTaken();
  Click(session.Form->btn_LowOnOff);
  QCOMPARE(session.Log.Texts(), QStringList{QStringLiteral("TV standard: no selection is out of range")});
  QCOMPARE(session.Generator.WritesTaken(), writesBefore);
  QVERIFY(session.Form->isVisible() && session.Form->Editor.EditPending());
}

void MainWindowTest::typedPilotsAreCheckedByEveryCommit() {
  // A typed pilot beyond the band never goes with another change: a level
  // step sends the level alone, and leaving the edit puts the pilot back.
  Session session;
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  Choose(form.cb_PilotAero, 0);
  Type(form.ed_PilotAeroF1, QStringLiteral("5000"));
  const TDeviceSettings before = session.Generator.Settings();
  Click(form.sb_PilotAeroLevel->UpButton);
  QVERIFY(session.Log.Messages.empty());
  QCOMPARE(session.Generator.Settings().LowLevel, std::uint8_t(before.LowLevel + 1));
  QCOMPARE(session.Generator.Settings().LowPilot1Hz, before.LowPilot1Hz);
  QCOMPARE(form.ed_PilotAeroF1->text(), QStringLiteral("120.005"));

  // Pasted text the key filter never saw, then a click in the other band:
  // that change alone is sent; Enter in the edit says what is wrong.
  form.ed_PilotAeroF2->setFocus();
  QGuiApplication::clipboard()->setText(QStringLiteral("12x"));
  form.ed_PilotAeroF2->selectAll();
  form.ed_PilotAeroF2->paste();
  QTest::keyClick(form.ed_PilotAeroF2, Qt::Key_Return);
  QCOMPARE(session.Log.Texts(),
           QStringList{QStringLiteral("Error Low band Pilot2 freq.: \"12x\" is not a frequency. Type MHz from 119.995 "
                                      "to 300.005 MHz, with \".\" or \",\" before at most three decimals.")});
  const TDeviceSettings stepped = session.Generator.Settings();
  Click(form.btn_HighOnOff);
  QCOMPARE(session.Generator.Settings().HighOn, std::uint8_t(stepped.HighOn == 1 ? 0 : 1));
  QCOMPARE(session.Generator.Settings().LowPilot2Hz, stepped.LowPilot2Hz);
}

void MainWindowTest::enterLeavesChannelPilotsAlone() {
  // The first channel of the plan with code "1" has a Pilot1 below the band:
  // Enter must not move it onto the limit.
  Session session;
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  Click(form.sb_PilotAeroLevel->UpButton);
  QTest::mouseClick(form.ed_PilotAeroF1, Qt::LeftButton);
  QTest::keyClick(form.ed_PilotAeroF1, Qt::Key_Return);
  QCOMPARE(form.ed_PilotAeroF1->text(), QStringLiteral("120.005"));
  QCOMPARE(session.Generator.Settings().LowPilot1Hz, 120005000u);
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::wheelChangesOnlyAFocusedList() {
  Session session;
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  const int writesBefore = session.Generator.WritesTaken();
  const auto wheel = [](QWidget* list) {
    const QPointF at(list->width() / 2.0, list->height() / 2.0);
    QWheelEvent event(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &event);
  };
  for (QComboBox* list : {form.cb_ChannelType, form.cb_PilotMid, form.cb_PilotAeroCode}) wheel(list);
  QCOMPARE(form.cb_ChannelType->currentIndex(), 0);
  QCOMPARE(form.cb_PilotMid->currentIndex(), 1);
  QCOMPARE(form.cb_PilotAeroCode->currentIndex(), 0);
  QCOMPARE(session.Generator.WritesTaken(), writesBefore);

  // With the keyboard focus the list follows the wheel as it follows the keys.
  form.cb_PilotMid->setFocus();
  QVERIFY(QTest::qWaitFor([&form] { return form.cb_PilotMid->hasFocus(); }));
  wheel(form.cb_PilotMid);
  QCOMPARE(form.cb_PilotMid->currentIndex(), 2);
  QCOMPARE(session.Generator.Settings().HighChannel, std::uint8_t{2});
}

void MainWindowTest::noWriteBeforeTheSettingsWereRead() {
  // The generator is busy when it is found: its first read fails.
  Session session;
  T_frmMain& form = *session.Form;
  QVERIFY(session.OpenWhileBusy());
  const TDeviceSettings held = session.Generator.Settings();
  const int writesBefore = session.Generator.WritesTaken();

  // A click writes nothing: a device that has not answered is no generator
  // in use, and its controls take no click.
  QVERIFY(!form.DeviceConnected());
  Click(form.btn_LowOnOff);
  QVERIFY(session.Generator.Settings() == held);
  QCOMPARE(session.Generator.WritesTaken(), writesBefore);
  QVERIFY(!form.btn_LowOnOff->isEnabled());
  QVERIFY(session.Log.Messages.empty());

  // Plugged in again, it answers; its settings replace the click, and only
  // the next change is written.
  session.Generator.Unplug();
  form.Service.Controller().DeviceNotice();
  session.Generator.Plug();
  form.Service.Controller().DeviceNotice();
  QVERIFY(form.DeviceConnected());
  QCOMPARE(form.btn_LowOnOff->text(), QStringLiteral("Off"));
  QVERIFY(session.Generator.Settings() == held);
  Click(form.btn_LowOnOff);
  QCOMPARE(session.Generator.Settings().LowOn, std::uint8_t{1});
  QCOMPARE(session.Generator.Settings().Opaque1, held.Opaque1);
  QCOMPARE(form.st_Log->text(), QStringLiteral("Receive device echo complete"));
}

// Busy when found, it is looked for again: on the window's own schedule, or
// at once when the operator asks to read the settings again.
void MainWindowTest::generatorThatDidNotAnswerIsFoundAgain() {
  for (const bool asked : {true, false}) {
    Session session;
    T_frmMain& form = *session.Form;
    QVERIFY(session.OpenWhileBusy());
    QVERIFY(!form.DeviceConnected());
    if (asked) {
      // Asked once the device has been quiet long enough after the probe it
      // did not answer: before, it would be settling and nothing written.
      QTest::qWait(static_cast<int>(TReadWriteDevice::QuietPeriod.count()));
      form.a_ReadSettings->trigger();
      QVERIFY(form.DeviceConnected());
    } else {
      QVERIFY(QTest::qWaitFor([&form] { return form.DeviceConnected(); }, 10000));
    }
    QCOMPARE(form.st_Log->text(), QStringLiteral("Data receive complete"));
    QVERIFY(session.Log.Messages.empty());
  }
}

void MainWindowTest::longStatusIsReadable() {
  Session session;
  QVERIFY(session.Open());
  T_frmMain& form = *session.Form;
  const QString text = QStringLiteral(
      "Permission denied opening the generator at /dev/hidraw7: the udev rule "
      "/etc/udev/rules.d/70-tessaline.rules gives it only to the user seated at this machine, "
      "and this session (ssh or another user's) is not that user's.");
  form.SB1->SetPanelText(3, text);
  QVERIFY(form.SB1->PanelElided(3));
  const QPoint at = form.SB1->PanelRect(3).center();
  QHelpEvent help(QEvent::ToolTip, at, form.SB1->mapToGlobal(at));
  QApplication::sendEvent(form.SB1, &help);
  QTRY_COMPARE(QToolTip::text(), text);
  QTest::mouseClick(form.SB1, Qt::LeftButton, {}, at);
  QCOMPARE(session.Log.Texts(), QStringList{text});

  // A status that fits is shown whole; a click on it shows nothing more.
  form.SB1->SetPanelText(3, QStringLiteral("Confirmed 12:34:56"));
  QVERIFY(!form.SB1->PanelElided(3));
  QTest::mouseClick(form.SB1, Qt::LeftButton, {}, at);
  QCOMPARE(session.Log.Messages.size(), std::size_t{1});
}

// Without a generator: the lamp's tooltip says so, a click on the status bar
// tells why (on the simulated bench, of the bench, not of cables; on USB
// devices, of cables, and where to try the window without any), and F1
// opens the help, which names the menu and its keys.
void MainWindowTest::findableWithoutAGenerator_data() {
  QTest::addColumn<bool>("simulated");
  QTest::addColumn<QString>("said");
  QTest::addColumn<QString>("notSaid");
  QTest::newRow("USB devices") << false << "cable or hub"
                               << "tessaline-cli simulator";
  QTest::newRow("simulated bench") << true << "tessaline-cli simulator plug"
                                   << "cable";
}

void MainWindowTest::findableWithoutAGenerator() {
  QFETCH(bool, simulated);
  QFETCH(QString, said);
  QFETCH(QString, notSaid);
  tessaline::SimulatedBus bus;
  MainWindowHooks hooks;
  hooks.Simulated = simulated;
  WindowFixture window(bus, hooks);
  T_frmMain& form = *window.Form;
  const MessageLog& log = window.Log;
  QVERIFY(window.Open());
  QVERIFY(!form.DeviceConnected());

  const QPoint lamp = form.SB1->PanelRect(1).center();
  QHelpEvent help(QEvent::ToolTip, lamp, form.SB1->mapToGlobal(lamp));
  QApplication::sendEvent(form.SB1, &help);
  QTRY_COMPARE(QToolTip::text(), QStringLiteral("Lamp: no generator connected"));

  QTest::mouseClick(form.SB1, Qt::LeftButton, {}, form.SB1->PanelRect(2).center());
  QCOMPARE(log.Messages.size(), std::size_t{1});
  QCOMPARE(log.Messages.front().Kind, MessageKind::Information);
  QCOMPARE(log.Messages.front().Title, QStringLiteral("Why is no generator found?"));
  QVERIFY2(log.Messages.front().Text.contains(said), qPrintable(log.Messages.front().Text));
  QVERIFY2(!log.Messages.front().Text.contains(notSaid), qPrintable(log.Messages.front().Text));

  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(&form, Qt::Key_F1);
  auto* helpWindow = form.findChild<QDialog*>(QStringLiteral("HelpWindow"));
  QVERIFY(helpWindow != nullptr);
  QVERIFY(helpWindow->isVisible());
  const QString helpText = helpWindow->findChild<QTextBrowser*>()->toPlainText();
  for (const char* part : {"Right-click", "Shift+F10", "Ctrl+B", "F5"})
    QVERIFY2(helpText.contains(QLatin1String(part)), part);
}

void MainWindowTest::changesElsewhereAreNotUndone() {
  Session session;
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  // tessaline-cli set --high-level 12, while the window is open.
  TDeviceSettings elsewhere = session.Generator.Settings();
  elsewhere.HighLevel = 12;
  session.Generator.SetSettings(elsewhere);

  Click(form.btn_LowOnOff);
  QVERIFY(session.Generator.Settings() == elsewhere);
  QCOMPARE(session.Log.Messages.size(), std::size_t{1});
  QVERIFY(session.Log.Messages.front().Text.contains(QLatin1String("changed elsewhere")));
  QCOMPARE(session.Log.Messages.front().Kind, MessageKind::Warning);
  QCOMPARE(session.Log.Messages.front().Title, QStringLiteral("Changed elsewhere"));
  QCOMPARE(form.ed_PilotMidLevel->text(), QStringLiteral("12.0"));
  QCOMPARE(form.btn_LowOnOff->text(), QStringLiteral("Off"));

  // The operator's next change goes out on top of the other one.
  Click(form.btn_LowOnOff);
  QCOMPARE(session.Generator.Settings().LowOn, std::uint8_t{1});
  QCOMPARE(session.Generator.Settings().HighLevel, std::uint8_t{12});
}

void MainWindowTest::commitWaitsForBothChannels() {
  // What the window cannot show in its lists goes back as the generator
  // holds it: a channel and a code beyond the lists, pilots between kHz.
  TDeviceSettings reply = Baseline();
  reply.LowChannel = 200;
  reply.LowCode = 9;
  reply.LowPilot1Hz = 135005123;
  Session session(reply);
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  Click(form.btn_HighOnOff);
  Click(form.sb_PilotMidLevel->UpButton);
  QVERIFY(session.Log.Messages.empty());
  TDeviceSettings expected = reply;
  expected.Command = session.Generator.Settings().Command;
  expected.HighOn = 0;
  expected.HighLevel = 26;
  QVERIFY2(session.Generator.Settings() == expected, qPrintable(Fields(session.Generator.Settings())));

  // Picking a low channel waits for a code: pilots made with one code are
  // never sent beside a code byte that is none of the four.
  const int writesBefore = session.Generator.WritesTaken();
  Choose(form.cb_PilotAero, 2);
  QCOMPARE(session.Generator.WritesTaken(), writesBefore);
  QVERIFY(form.cb_PilotAeroCode->isEnabled());
  QCOMPARE(form.cb_PilotAeroCode->currentIndex(), -1);
  QVERIFY2(form.SB1->PanelText(3).contains(QLatin1String("choose a code")), qPrintable(form.SB1->PanelText(3)));
  Choose(form.cb_PilotAeroCode, 1);
  const TDeviceSettings sent = session.Generator.Settings();
  QCOMPARE(sent.LowChannel, std::uint8_t{2});
  QCOMPARE(sent.LowCode, std::uint8_t{1});
  QCOMPARE(sent.LowPilot1Hz, 125995000u);  // 15/129MHz, code "2"
  QCOMPARE(sent.LowPilot2Hz, 131995000u);
  QVERIFY(session.Log.Messages.empty());
  QVERIFY(session.Log.Messages.empty());
}

// A new standard puts each band on its first channel, whose pilots are made
// with the band's code: over a code byte that is none of the four, the change
// waits for a code as a channel change does, and nothing invented is sent.
void MainWindowTest::standardChangeWaitsForACode() {
  TDeviceSettings reply = Baseline();
  reply.HighCode = 9;
  Session session(reply);
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  const int writesBefore = session.Generator.WritesTaken();
  Choose(form.cb_ChannelType, 1);
  QCOMPARE(session.Generator.WritesTaken(), writesBefore);
  QVERIFY(session.Log.Messages.empty());
  QCOMPARE(form.cb_PilotMidCode->currentIndex(), -1);
  QVERIFY(form.cb_PilotMidCode->isEnabled());
  QVERIFY2(form.SB1->PanelText(3).contains(QLatin1String("High band: choose a code")),
           qPrintable(form.SB1->PanelText(3)));

  Choose(form.cb_PilotMidCode, 1);
  const TDeviceSettings sent = session.Generator.Settings();
  QCOMPARE(sent.TvStandard, std::uint8_t{1});
  QCOMPARE(sent.HighCode, std::uint8_t{1});
  QCOMPARE(sent.HighPilot1Hz, 302995000u);  // PAL B/G's first high channel, code "2"
  QCOMPARE(sent.HighPilot2Hz, 308995000u);
  QCOMPARE(sent.LowPilot1Hz, 119005000u);  // the low band with its own code "1"
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::keyFilter_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::newRow("digits and point pass") << "0123456789."
                                         << "0123456789.";
  QTest::newRow("letters, minus, blank; a comma passes") << "1a-2,3 x4"
                                                         << "12,34";
  QTest::newRow("control characters") << QString::fromLatin1("5\x1b\t6\x01") << "56";
}

void MainWindowTest::keyFilter() {
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  Session session;
  QVERIFY(session.Open());
  QLineEdit* edit = session.Form->ed_PilotMidF2;
  Choose(session.Form->cb_PilotMid, 0);
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->clear();
  for (const QChar c : typed) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
  }
  QCOMPARE(edit->text(), shown);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QCOMPARE(edit->text(), shown.chopped(1));

  // Select all, copy and paste by their keys.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(edit->selectedText(), shown.chopped(1));
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), shown.chopped(1));
  QGuiApplication::clipboard()->setText(QStringLiteral("77"));
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(edit->text(), QStringLiteral("77"));
  QCOMPARE(edit->accessibleDescription(), QStringLiteral("not sent, Enter sends it"));
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::withoutGeneratorNothingIsSent() {
  Session session(Baseline(), false);
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  QVERIFY(!form.DeviceConnected());
  QCOMPARE(form.SB1->PanelText(2), QStringLiteral("No generator connected"));
  // Nothing to change: the window never shows settings that no generator holds.
  for (QWidget* control : std::initializer_list<QWidget*>{
           form.cb_ChannelType, form.btn_LowOnOff, form.cb_PilotAero, form.cb_PilotAeroCode, form.ed_PilotAeroF1,
           form.ed_PilotAeroF2, form.ed_PilotAeroLevel, form.sb_PilotAeroLevel, form.btn_HighOnOff, form.cb_PilotMid,
           form.cb_PilotMidCode, form.ed_PilotMidF1, form.ed_PilotMidF2, form.ed_PilotMidLevel,
           form.sb_PilotMidLevel}) {
    QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
  }
  // The boxes keep their look; only their controls are disabled.
  QVERIFY(form.gb_Low->isEnabled() && form.gb_High->isEnabled());
  for (QAction* action : {form.a_SaveSettings, form.a_ApplySettings}) {
    QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
  }
  QVERIFY(form.a_ReadSettings->isEnabled());  // it looks for a generator again
  QVERIFY(form.a_About->isEnabled());

  const std::uint64_t wakeupsBefore = form.Service.Link().WorkerWakeups();
  Click(form.btn_LowOnOff);
  QCOMPARE(form.btn_LowOnOff->text(), QStringLiteral("Off"));
  QVERIFY(session.Log.Messages.empty());
  QCOMPARE(form.Service.Link().WorkerWakeups(), wakeupsBefore);

  // Found, its controls are there to use; gone again, they are not.
  session.Generator.Plug();
  form.Service.Controller().DeviceNotice();
  QVERIFY(form.DeviceConnected());
  QVERIFY(form.btn_LowOnOff->isEnabled() && form.cb_ChannelType->isEnabled() && form.a_SaveSettings->isEnabled());
  QVERIFY(form.cb_PilotAeroCode->isEnabled());
  session.Generator.Unplug();
  form.Service.Controller().DeviceNotice();
  QVERIFY(!form.btn_LowOnOff->isEnabled() && !form.cb_PilotAeroCode->isEnabled());
}

void MainWindowTest::oneClickIsOneStepOnASlowDevice() {
  Session session;
  QVERIFY(session.Open());
  tessaline::SimulatedMisbehaviour slow;
  // A step (read, write, echo) blocks for about 360 ms, nearly the repeat
  // delay: a repeat counted from the press would follow soon after it.
  slow.TransferLatency = std::chrono::milliseconds(60);
  session.Generator.SetMisbehaviour(slow);
  SpinArrow* up = session.Form->sb_PilotAeroLevel->UpButton;

  // Released well within the repeat delay counted from the end of the step,
  // and well after a delay counted from the press would have run out.
  QTest::mousePress(up, Qt::LeftButton);
  QTest::qWait(200);
  QTest::mouseRelease(up, Qt::LeftButton);
  QTest::qWait(600);
  QCOMPARE(session.Form->ed_PilotAeroLevel->text(), QStringLiteral("21.0"));
  QCOMPARE(session.Generator.Settings().LowLevel, std::uint8_t{21});
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::heldArrowRepeatsUntilAMessage() {
  {
    Session session;
    QVERIFY(session.Open());
    SpinArrow* down = session.Form->sb_PilotMidLevel->DownButton;
    QTest::mousePress(down, Qt::LeftButton);
    QTest::qWait(SpinArrow::FirstRepeatMs + 4 * SpinArrow::RepeatMs);
    QTest::mouseRelease(down, Qt::LeftButton);
    const std::uint8_t level = session.Generator.Settings().HighLevel;
    QVERIFY2(level <= 23, qPrintable(QString::number(level)));  // from 25, at least two steps
    QCOMPARE(session.Form->ed_PilotMidLevel->text(), QString::number(level) + QStringLiteral(".0"));
  }
  {
    // A generator that stopped answering: the step ends in a message, the
    // arrow stops, and the level shown is the generator's again.
    Session session;
    QVERIFY(session.Open());
    tessaline::SimulatedMisbehaviour silent;
    silent.NeverAnswer = true;
    session.Generator.SetMisbehaviour(silent);
    session.Form->Service.Link().SetTransferWait(std::chrono::milliseconds(30));
    SpinArrow* up = session.Form->sb_PilotAeroLevel->UpButton;
    QTest::mousePress(up, Qt::LeftButton);
    QTest::qWait(2 * SpinArrow::FirstRepeatMs);
    QCOMPARE(session.Log.Texts(), QStringList{QStringLiteral("Time out operation.")});
    QVERIFY(!up->isDown());
    QCOMPARE(session.Form->ed_PilotAeroLevel->text(), QStringLiteral("20.0"));
    QTest::mouseRelease(up, Qt::LeftButton);
  }
}

void MainWindowTest::followsPlugAndUnplug() {
  Session session;
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  QVERIFY(form.DeviceConnected());

  session.Generator.Unplug();
  form.Service.Controller().DeviceNotice();
  QVERIFY(!form.DeviceConnected());
  QCOMPARE(form.SB1->PanelText(2), QStringLiteral("No generator connected"));
  QVERIFY(!form.btn_LowOnOff->isEnabled());

  // Plugged in again, its settings are read and replace what the window shows.
  TDeviceSettings changed = Baseline();
  changed.LowChannel = 5;
  changed.HighLevel = 12;
  session.Generator.SetSettings(changed);
  session.Generator.Plug();
  form.Service.Controller().DeviceNotice();
  QVERIFY(form.DeviceConnected());
  QCOMPARE(form.cb_PilotAero->currentText(), QStringLiteral("18/147MHz"));
  QCOMPARE(form.btn_LowOnOff->text(), QStringLiteral("Off"));
  QCOMPARE(form.ed_PilotMidLevel->text(), QStringLiteral("12.0"));
  QCOMPARE(form.st_Log->text(), QStringLiteral("Data receive complete"));
  QCOMPARE(form.SB1->PanelText(2), QStringLiteral("SIM-0001  Hardware: 1"));
  QVERIFY(form.btn_LowOnOff->isEnabled());
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::showAndClose() {
  int loads = 0;
  int saves = 0;
  MainWindowHooks hooks;
  hooks.LoadMainFormPosition = [&loads](QWidget& window) {
    ++loads;
    window.move(40, 50);
  };
  hooks.SaveMainFormPosition = [&saves](const QWidget&) {
    ++saves;
    throw std::runtime_error("registry not writable");
  };
  hooks.VersionText = QStringLiteral("1.4.0.8");
  Session session(Baseline(), true, std::move(hooks));
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  QCOMPARE(loads, 1);
  QCOMPARE(form.SB1->PanelText(0), QStringLiteral("App.ver.: 1.4.0.8"));
  QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Tessaline"));
  form.hide();
  form.show();
  QCOMPARE(loads, 1);  // the first showing only

  // Closing stops the worker and tries to save; a failing save is shown
  // and does not keep the window open.
  QVERIFY(form.close());
  QVERIFY(!form.isVisible());
  QVERIFY(!form.Service.Link().HasWorker());
  QCOMPARE(saves, 1);
  QCOMPARE(session.Log.Texts(), QStringList{QStringLiteral("registry not writable")});
}

// On a fresh profile the version's panel names the right-click menu until
// the menu is first opened; the generator's panel is left alone.
void MainWindowTest::firstStartNamesTheMenu() {
  for (const bool first : {true, false}) {
    MainWindowHooks hooks;
    hooks.VersionText = QStringLiteral("1.4.0.8");
    hooks.FirstStart = [first] { return first; };
    Session session(Baseline(), true, std::move(hooks));
    T_frmMain& form = *session.Form;
    QVERIFY(session.Open());
    const QString version = QStringLiteral("App.ver.: 1.4.0.8");
    QCOMPARE(form.SB1->PanelText(0), first ? QStringLiteral("Right-click: menu") : version);
    QCOMPARE(form.SB1->PanelText(2), QStringLiteral("SIM-0001  Hardware: 1"));
    form.ContextMenu->popup(form.mapToGlobal(QPoint(100, 100)));
    form.ContextMenu->close();
    QCOMPARE(form.SB1->PanelText(0), version);
    form.SB1->SetPanelText(0, QStringLiteral("elsewhere"));
    form.ContextMenu->popup(form.mapToGlobal(QPoint(100, 100)));
    form.ContextMenu->close();
    QCOMPARE(form.SB1->PanelText(0), QStringLiteral("elsewhere"));  // once only
  }
}

// The help names every key the menu's entries have, and the lamp's colours
// as the window draws them.
void MainWindowTest::helpNamesEveryKeyOfTheMenu() {
  Session session;
  T_frmMain& form = *session.Form;
  auto* help = form.findChild<QAction*>(QStringLiteral("a_Help"));
  QVERIFY(help != nullptr);
  help->trigger();
  auto* browser = form.findChild<QTextBrowser*>(QStringLiteral("HelpText"));
  QVERIFY(browser != nullptr);
  const QString text = browser->toPlainText();
  int keys = 0;
  for (const QAction* entry : form.ContextMenu->actions()) {
    if (entry->shortcut().isEmpty()) continue;
    ++keys;
    const QString key = entry->shortcut().toString(QKeySequence::NativeText);
    QVERIFY2(text.contains(key), qPrintable(entry->text() + QStringLiteral(": ") + key));
  }
  QVERIFY(keys >= 6);
  for (const char* colour : {"lime", "amber", "red"}) QVERIFY2(text.contains(QLatin1String(colour)), colour);
  QVERIFY(!text.contains(QLatin1String("green")));
}

// Runs `onPaint` when the window's own first paint event arrives, before
// the window handles it.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget& window, std::function<void()> onPaint) : window_(window), onPaint_(std::move(onPaint)) {
    window_.installEventFilter(this);
  }
  bool Painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Paint && !Painted) {
      Painted = true;
      onPaint_();
    }
    return false;
  }

 private:
  QWidget& window_;
  std::function<void()> onPaint_;
};

void MainWindowTest::firstScanFollowsTheFirstFrame() {
  // A slow or silent generator must not keep the window unseen: the window
  // is painted with the lamp off, and the settings arrive afterwards.
  Session session;
  T_frmMain& form = *session.Form;
  bool connectedAtFirstPaint = true;
  QString logAtFirstPaint;
  FirstPaintWatch watch(form, [&] {
    connectedAtFirstPaint = form.DeviceConnected();
    logAtFirstPaint = form.st_Log->text();
  });
  QVERIFY(session.Open());
  QVERIFY(watch.Painted);
  QVERIFY(!connectedAtFirstPaint);
  QVERIFY(logAtFirstPaint != QLatin1String("Data receive complete"));
  QVERIFY(form.DeviceConnected());
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::closingDuringTheFirstScanEndsQuietly() {
  // The close is posted behind the first scan, so it arrives while the scan
  // processes messages, before it reads the generator; the exchange that the
  // close cut short shows no error box and takes no generator.
  Session session;
  T_frmMain& form = *session.Form;
  FirstPaintWatch watch(
      form, [&form] { QTimer::singleShot(0, &form, [&form] { QTimer::singleShot(0, &form, &QWidget::close); }); });
  form.show();
  QVERIFY(QTest::qWaitFor([&form] { return !form.isVisible(); }));
  // The scan went on inside the close's message handling and has ended.
  QVERIFY(!form.DeviceConnected());
  QCOMPARE(session.Generator.WritesTaken(), 0);
  QCOMPARE(session.Generator.OpenHandles(), 0);
  QVERIFY(!form.Service.Link().HasWorker());
  QVERIFY2(session.Log.Messages.empty(), qPrintable(session.Log.Texts().join(QLatin1Char('\n'))));
}

void MainWindowTest::isANormalTopLevelWindow() {
  // Not a dialog and owned by no other window, so desktops list it in their
  // taskbar and window switcher.
  Session session(Baseline(), false);
  QVERIFY(session.Open());
  T_frmMain& form = *session.Form;
  QCOMPARE(form.windowType(), Qt::Window);
  QVERIFY(form.parentWidget() == nullptr);
  QVERIFY(form.windowHandle()->transientParent() == nullptr);
  QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
  QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
  QCOMPARE(form.minimumSize(), form.maximumSize());
}

void MainWindowTest::dropDownsScrollWhenItemsAreHidden() {
  Session session;
  QVERIFY(session.Open());
  T_frmMain& form = *session.Form;
  Choose(form.cb_PilotAero, 0);  // every list enabled
  Choose(form.cb_PilotAero, 1);
  for (QComboBox* list : form.findChildren<QComboBox*>()) {
    list->showPopup();
    QAbstractItemView* popup = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
    const bool hidesItems = list->count() > list->maxVisibleItems();
    QVERIFY2(popup->verticalScrollBar()->isVisible() == hidesItems, qPrintable(list->objectName()));
    // Every item can be brought into view and picked with the mouse.
    const QModelIndex last = popup->model()->index(list->count() - 1, 0);
    popup->scrollTo(last);
    QVERIFY2(popup->viewport()->rect().contains(popup->visualRect(last)), qPrintable(list->objectName()));
    list->hidePopup();
  }
  QVERIFY(form.cb_PilotMid->count() > form.cb_PilotMid->maxVisibleItems());
}

void MainWindowTest::tabGoesThroughTheBandsInTurn_data() {
  QTest::addColumn<bool>("lowCustom");
  QTest::addColumn<QStringList>("order");
  const QStringList high{"btn_HighOnOff", "cb_PilotMid", "cb_PilotMidCode", "ed_PilotMidLevel"};
  QTest::newRow("channels") << false
                            << (QStringList{"cb_ChannelType", "btn_LowOnOff", "cb_PilotAero", "cb_PilotAeroCode",
                                            "ed_PilotAeroLevel"} +
                                high);
  // Custom mode: the pilot edits take typing and are in the order; the
  // disabled code list is not.
  QTest::newRow("low band custom") << true
                                   << (QStringList{"cb_ChannelType", "btn_LowOnOff", "cb_PilotAero", "ed_PilotAeroF1",
                                                   "ed_PilotAeroF2", "ed_PilotAeroLevel"} +
                                       high);
}

void MainWindowTest::tabGoesThroughTheBandsInTurn() {
  QFETCH(bool, lowCustom);
  QFETCH(QStringList, order);
  Session session;
  QVERIFY(session.Open());
  T_frmMain& form = *session.Form;
  if (lowCustom) Choose(form.cb_PilotAero, 0);
  form.cb_ChannelType->setFocus(Qt::TabFocusReason);
  QStringList visited{QApplication::focusWidget()->objectName()};
  for (qsizetype i = 1; i < order.size() + 1; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(visited, order + QStringList{order.front()});

  // Back to channel mode: the pilot edits leave the order again.
  Choose(form.cb_PilotAero, 2);
  for (QLineEdit* pilot : {form.ed_PilotAeroF1, form.ed_PilotAeroF2}) QVERIFY(!(pilot->focusPolicy() & Qt::TabFocus));
}

void MainWindowTest::arrowKeysStepTheLevel_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("low");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<int>("sent");
  QTest::newRow("up, low band") << int(Qt::Key_Up) << true << "21.0" << 21;
  QTest::newRow("down, low band") << int(Qt::Key_Down) << true << "19.0" << 19;
  QTest::newRow("up, high band") << int(Qt::Key_Up) << false << "26.0" << 26;
  QTest::newRow("down, high band") << int(Qt::Key_Down) << false << "24.0" << 24;
}

void MainWindowTest::arrowKeysStepTheLevel() {
  QFETCH(int, key);
  QFETCH(bool, low);
  QFETCH(QString, shown);
  QFETCH(int, sent);
  Session session;
  QVERIFY(session.Open());
  T_frmMain& form = *session.Form;
  QLineEdit* level = low ? form.ed_PilotAeroLevel : form.ed_PilotMidLevel;
  level->setFocus(Qt::TabFocusReason);
  const int writesBefore = session.Generator.WritesTaken();

  // One press, one step, one commit: the read before the write, the write
  // and the echo's read request.
  QTest::keyClick(level, static_cast<Qt::Key>(key));
  QCOMPARE(level->text(), shown);
  QCOMPARE(session.Generator.WritesTaken(), writesBefore + 3);
  const TDeviceSettings settings = session.Generator.Settings();
  QCOMPARE(int(low ? settings.LowLevel : settings.HighLevel), sent);
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::keysOpenTheContextMenu_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
  QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
}

void MainWindowTest::keysOpenTheContextMenu() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  Session session;
  QVERIFY(session.Open());
  T_frmMain& form = *session.Form;
  // From a list and from an edit alike.
  for (QWidget* focus : std::initializer_list<QWidget*>{form.cb_PilotMid, form.ed_PilotAeroLevel}) {
    focus->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(QTest::qWaitFor([&form] { return form.ContextMenu->isVisible(); }), qPrintable(focus->objectName()));
    form.ContextMenu->hide();
  }
}

void MainWindowTest::rightClickOpensTheContextMenu() {
  Session session;
  QVERIFY(session.Open());
  T_frmMain& form = *session.Form;
  const QPoint inPanel(300, 20);
  QContextMenuEvent click(QContextMenuEvent::Mouse, inPanel, form.pn_Standard->mapToGlobal(inPanel));
  QApplication::sendEvent(form.pn_Standard, &click);
  QVERIFY(QTest::qWaitFor([&form] { return form.ContextMenu->isVisible(); }));
  form.ContextMenu->hide();
}

void MainWindowTest::readSettingsAgain() {
  Session session;
  QVERIFY(session.Open());
  T_frmMain& form = *session.Form;
  const int writesBefore = session.Generator.WritesTaken();
  TDeviceSettings changed = Baseline();
  changed.HighLevel = 12;
  changed.LowChannel = 5;
  session.Generator.SetSettings(changed);

  // F5 reads the generator again and shows what it holds; nothing is written.
  QTest::keyClick(&form, Qt::Key_F5);
  QCOMPARE(form.ed_PilotMidLevel->text(), QStringLiteral("12.0"));
  QCOMPARE(form.cb_PilotAero->currentText(), QStringLiteral("18/147MHz"));
  QCOMPARE(session.Generator.WritesTaken(), writesBefore + 1);  // the read request
  QCOMPARE(session.Generator.Settings().HighLevel, std::uint8_t{12});
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::aboutAndStatusNameTheGenerator_data() {
  QTest::addColumn<bool>("plugged");
  QTest::addColumn<bool>("simulated");
  QTest::addColumn<QString>("generator");
  QTest::addColumn<QString>("panel");
  QTest::newRow("generator") << true << false << "Generator serial: SIM-0001"
                             << "SIM-0001  Hardware: 1";
  QTest::newRow("no generator") << false << false << "No generator connected"
                                << "No generator connected";
  QTest::newRow("demonstration") << true << true << "Generator serial: SIM-0001 (simulated)"
                                 << "SIM-0001  Hardware: 1";
  QTest::newRow("demonstration, unplugged") << false << true << "No generator connected"
                                            << "No generator connected";
}

void MainWindowTest::aboutAndStatusNameTheGenerator() {
  QFETCH(bool, plugged);
  QFETCH(bool, simulated);
  QFETCH(QString, generator);
  QFETCH(QString, panel);
  MainWindowHooks hooks;
  hooks.VersionText = QStringLiteral("1.4.0.8");
  hooks.LicenceNotes = QStringLiteral("Licence: MIT\nThird-party notices: NOTICES");
  hooks.Simulated = simulated;
  Session session(Baseline(), plugged, std::move(hooks));
  QVERIFY(session.Open());
  QCOMPARE(session.Form->SB1->PanelText(2), panel);
  session.Form->a_About->trigger();
  QCOMPARE(session.Log.Messages.size(), std::size_t{1});
  const Message& about = session.Log.Messages.front();
  QCOMPARE(about.Kind, MessageKind::Information);
  QCOMPARE(about.Title, QStringLiteral("About Tessaline"));
  for (const QString& part : {QStringLiteral("Tessaline 1.4.0.8"), QStringLiteral("Qt ") + QLatin1String(qVersion()),
                              QStringLiteral("hidapi ") + QString::fromStdString(tessaline::HidapiVersionText()),
                              QStringLiteral("\nLicence: MIT\nThird-party notices: NOTICES\n")})
    QVERIFY2(about.Text.contains(part), qPrintable(about.Text));
  QVERIFY2(about.Text.endsWith(QLatin1Char('\n') + generator), qPrintable(about.Text));
  QVERIFY(tessaline::HidapiVersionText().find('.') != std::string::npos);
}

void MainWindowTest::generatorMenuChoosesAmongGenerators() {
  // One generator: no choice to offer.
  {
    Session session;
    QVERIFY(session.Open());
    session.Form->FillGeneratorMenu();
    QVERIFY(!session.Form->GeneratorMenu->menuAction()->isVisible());
  }

  SimulatedGenerator first;
  first.SetSettings(Baseline());
  tessaline::SimulatedIdentity secondIdentity;
  secondIdentity.Path = "sim:generator-2";
  secondIdentity.SerialNumber = "SIM-0002";
  SimulatedGenerator second(secondIdentity);
  TDeviceSettings secondSettings = Baseline();
  secondSettings.HighLevel = 12;
  second.SetSettings(secondSettings);
  tessaline::SimulatedBus bus;
  bus.Attach(first);
  bus.Attach(second);
  WindowFixture window(bus);
  T_frmMain& form = *window.Form;
  const MessageLog& log = window.Log;
  QVERIFY(window.Open());
  QCOMPARE(form.GeneratorSerial(), QStringLiteral("SIM-0002"));  // the later one
  QCOMPARE(form.SB1->PanelText(2), QStringLiteral("SIM-0002  Hardware: 1"));
  // Found together at the start: nobody took over, and the choice is named.
  QCOMPARE(form.SB1->PanelText(3), QStringLiteral("2 generators present; the Generator submenu chooses"));
  QVERIFY2(log.Messages.empty(), qPrintable(log.Texts().join(QLatin1Char('\n'))));

  QTest::keyClick(&form, Qt::Key_F10, Qt::ShiftModifier);
  QVERIFY(QTest::qWaitFor([&form] { return form.ContextMenu->isVisible(); }));
  QVERIFY(form.GeneratorMenu->menuAction()->isVisible());
  const QList<QAction*> entries = form.GeneratorMenu->actions();
  QCOMPARE(entries.size(), 2);
  QCOMPARE(entries[0]->text(), QStringLiteral("SIM-0001  sim:generator-1"));
  QCOMPARE(entries[1]->text(), QStringLiteral("SIM-0002  sim:generator-2"));
  QVERIFY(!entries[0]->isChecked() && entries[1]->isChecked());
  QCOMPARE(form.ed_PilotMidLevel->text(), QStringLiteral("12.0"));
  form.ContextMenu->hide();
  // A confirmed write to SIM-0002 is that generator's own.
  Click(form.btn_LowOnOff);
  QVERIFY(form.Service.LastConfirmed().has_value());

  // The choice reads the other generator and shows what it holds.
  entries[0]->trigger();
  QCOMPARE(form.GeneratorSerial(), QStringLiteral("SIM-0001"));
  QCOMPARE(form.ed_PilotMidLevel->text(), QStringLiteral("25.0"));
  QCOMPARE(form.SB1->PanelText(2), QStringLiteral("SIM-0001  Hardware: 1"));
  QVERIFY2(log.Messages.empty(), qPrintable(log.Texts().join(QLatin1Char('\n'))));
  // Nothing was written to SIM-0001: the sheet claims no echo, undo has nothing.
  QVERIFY(!form.Service.LastConfirmed().has_value());
  form.a_Undo->trigger();
  QVERIFY2(form.SB1->PanelText(3).startsWith(QLatin1String("Nothing more to undo")),
           qPrintable(form.SB1->PanelText(3)));
  QCOMPARE(first.Settings().LowOn, Baseline().LowOn);

  // A generator that does not answer is not taken; the one in use stays.
  tessaline::SimulatedMisbehaviour silent;
  silent.NeverAnswer = true;
  second.SetMisbehaviour(silent);
  form.FillGeneratorMenu();
  form.GeneratorMenu->actions()[1]->trigger();
  QCOMPARE(form.GeneratorSerial(), QStringLiteral("SIM-0001"));
  QCOMPARE(log.Messages.size(), std::size_t{1});
  QVERIFY2(log.Messages.back().Text.contains(QStringLiteral("sim:generator-2")), qPrintable(log.Messages.back().Text));
}

// A generator plugged in while another is in use takes over: one box, with
// both serials, once; a later scan that keeps it tells nothing more.
void MainWindowTest::takeOverIsToldInAMessage() {
  SimulatedGenerator first;
  tessaline::SimulatedIdentity secondIdentity;
  secondIdentity.Path = "sim:generator-2";
  secondIdentity.SerialNumber = "SIM-0002";
  SimulatedGenerator second(secondIdentity);
  tessaline::SimulatedIdentity mouseIdentity;
  mouseIdentity.Path = "sim:mouse";
  mouseIdentity.VendorId = 0x046D;
  mouseIdentity.SerialNumber = "M-1";
  SimulatedGenerator mouse(mouseIdentity);
  second.Unplug();
  mouse.Unplug();
  tessaline::SimulatedBus bus;
  bus.Attach(first);
  bus.Attach(second);
  bus.Attach(mouse);
  WindowFixture window(bus);
  T_frmMain& form = *window.Form;
  const MessageLog& log = window.Log;
  QVERIFY(window.Open());
  QCOMPARE(form.GeneratorSerial(), QStringLiteral("SIM-0001"));
  QCOMPARE(form.SB1->PanelText(3), QString());  // one generator: no choice to name

  second.Plug();
  form.Service.Controller().DeviceNotice();
  QCOMPARE(form.GeneratorSerial(), QStringLiteral("SIM-0002"));
  QVERIFY(QTest::qWaitFor([&log] { return !log.Messages.empty(); }));
  QCOMPARE(log.Messages.size(), std::size_t{1});
  QCOMPARE(log.Messages[0].Kind, MessageKind::Information);
  QCOMPARE(log.Messages[0].Title, QStringLiteral("Another generator in use"));
  QCOMPARE(log.Messages[0].Text,
           QStringLiteral("Generator SIM-0002 at sim:generator-2 is now in use instead of SIM-0001."));
  QCOMPARE(form.SB1->PanelText(2), QStringLiteral("SIM-0002  Hardware: 1"));
  // The caption follows the take-over.
  QVERIFY2(form.windowTitle().startsWith(QLatin1String("SIM-0002 ")), qPrintable(form.windowTitle()));

  // Another device comes: the generators are scanned again, SIM-0002 stays.
  mouse.Plug();
  form.Service.Controller().DeviceNotice();
  QTest::qWait(50);
  QCOMPARE(form.GeneratorSerial(), QStringLiteral("SIM-0002"));
  QCOMPARE(log.Messages.size(), std::size_t{1});
  // The operator's own choice is not told back.
  QVERIFY(form.Service.Discovery().SwitchTo("SIM-0001"));
  QTest::qWait(50);
  QCOMPARE(log.Messages.size(), std::size_t{1});
  // The caption and the generator panel follow the choice.
  QVERIFY2(form.windowTitle().startsWith(QLatin1String("SIM-0001 ")), qPrintable(form.windowTitle()));
  QCOMPARE(form.SB1->PanelText(2), QStringLiteral("SIM-0001  Hardware: 1"));
}

// Sixty generators at the start, and some again at F5 after none answered:
// the latest that answers as a generator is taken, found by probing from the
// end, with no take-over told; the status names how many there are and
// where to choose.
void MainWindowTest::manyGeneratorsAtTheStartTakeTheLatest() {
  constexpr std::size_t Count = 60;
  std::vector<std::unique_ptr<SimulatedGenerator>> generators;
  tessaline::SimulatedBus bus;
  for (std::size_t i = 1; i <= Count; ++i) {
    tessaline::SimulatedIdentity identity;
    identity.Path = "sim:generator-" + std::to_string(i);
    identity.SerialNumber = QStringLiteral("SIM-%1").arg(i, 4, 10, QLatin1Char('0')).toStdString();
    generators.push_back(std::make_unique<SimulatedGenerator>(identity));
    bus.Attach(*generators.back());
  }
  tessaline::SimulatedMisbehaviour notAGenerator;
  notAGenerator.AnswerCommand = 0x33;
  generators[Count - 1]->SetMisbehaviour(notAGenerator);  // the last: the one before it is taken
  WindowFixture window(bus);
  T_frmMain& form = *window.Form;
  const MessageLog& log = window.Log;
  QVERIFY(window.Open());
  QCOMPARE(form.GeneratorSerial(), QStringLiteral("SIM-0059"));
  QVERIFY2(log.Messages.empty(), qPrintable(log.Texts().join(QLatin1Char('\n'))));
  for (std::size_t i = 0; i < Count - 2; ++i) QCOMPARE(generators[i]->WritesTaken(), 0);  // never asked
  QCOMPARE(form.SB1->PanelText(3), QStringLiteral("60 generators present; the Generator submenu chooses"));

  // The one in use goes with most others, and the three left do not answer
  // as generators: none is in use. Then they do, and F5 looks again.
  const std::vector<std::size_t> left = {56, 57, 59};
  for (const std::size_t i : left) generators[i]->SetMisbehaviour(notAGenerator);
  for (std::size_t i = 0; i < Count; ++i) {
    if (std::find(left.begin(), left.end(), i) == left.end()) generators[i]->Unplug();
  }
  form.Service.Controller().DeviceNotice();
  QVERIFY(!form.DeviceConnected());
  for (const std::size_t i : left) generators[i]->SetMisbehaviour({});
  form.a_ReadSettings->trigger();
  QCOMPARE(form.GeneratorSerial(), QStringLiteral("SIM-0060"));
  QCOMPARE(form.SB1->PanelText(3), QStringLiteral("3 generators present; the Generator submenu chooses"));
  QVERIFY2(log.Messages.empty(), qPrintable(log.Texts().join(QLatin1Char('\n'))));
}

void MainWindowTest::saveSettingsToFile() {
  Session session;
  QVERIFY(session.Open());
  T_frmMain& form = *session.Form;
  QTemporaryDir dir;
  FileAnswer answer(dir.filePath(QStringLiteral("bench.json")));

  // What the generator holds now, read afresh, as `tessaline-cli read --profile` prints it.
  TDeviceSettings changedElsewhere = Baseline();
  changedElsewhere.HighLevel = 14;
  session.Generator.SetSettings(changedElsewhere);
  QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(answer.Asked, 1);
  const std::string expected = tessaline::ProfileText(session.Generator.Settings());
  QVERIFY(expected.find("\"levelDbmv\": 14.0") != std::string::npos);
  QCOMPARE(ReadAll(answer.Path), QByteArray::fromStdString(expected));
  // The window shows what was saved, and says where it went.
  QCOMPARE(form.Editor.Settings().HighLevel, std::uint8_t{14});
  QCOMPARE(session.Log.Texts(), QStringList{QStringLiteral("Saved to %1.").arg(QDir::toNativeSeparators(answer.Path))});

  // Settings a profile cannot name (read afresh, as every save does): one
  // message that names the field, before any file is asked for; no file.
  TDeviceSettings noCode = changedElsewhere;
  noCode.LowCode = 7;
  TDeviceSettings loud = changedElsewhere;
  loud.HighLevel = 35;
  session.Log.Messages.clear();
  for (const auto& [unnamed, field] :
       {std::pair{noCode, QStringLiteral("\"low.code\"")}, std::pair{loud, QStringLiteral("\"high.levelDbmv\"")}}) {
    session.Generator.SetSettings(unnamed);
    answer.Path = dir.filePath(QStringLiteral("unnamed.json"));
    const int asked = answer.Asked;
    session.Log.Messages.clear();
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(answer.Asked, asked);
    QCOMPARE(session.Log.Messages.size(), std::size_t{1});
    QVERIFY2(session.Log.Messages.front().Text.contains(field), qPrintable(session.Log.Messages.front().Text));
    QVERIFY(!QFile::exists(answer.Path));
  }
  session.Generator.SetSettings(changedElsewhere);
  session.Log.Messages.clear();

  // A place that cannot be written: one message that names it.
  answer.Path = dir.filePath(QStringLiteral("missing/bench.json"));
  form.a_SaveSettings->trigger();
  QCOMPARE(session.Log.Messages.size(), std::size_t{1});
  QVERIFY2(session.Log.Messages.back().Text.contains(QDir::toNativeSeparators(answer.Path)),
           qPrintable(session.Log.Messages.back().Text));
  QVERIFY(!QFile::exists(answer.Path));

  // Cancelled: the generator was read (before the file was asked for), and
  // nothing else happens.
  answer.Path.clear();
  const int writesBefore = session.Generator.WritesTaken();
  form.a_SaveSettings->trigger();
  QCOMPARE(session.Generator.WritesTaken(), writesBefore + 1);  // the read request
  QCOMPARE(session.Generator.Settings(), changedElsewhere);
  QCOMPARE(session.Log.Messages.size(), std::size_t{1});
}

void MainWindowTest::applySettingsFromFile_data() {
  QTest::addColumn<QByteArray>("content");  // empty: no such file
  QTest::addColumn<QString>("refusal");     // empty: applied

  // A profile saved from another generator: its own bytes differ.
  TDeviceSettings profile = Baseline();
  profile.Opaque1 = 0x11;
  profile.OpaqueTail[0] = 0x22;
  profile.TvStandard = 1;
  profile.LowOn = 1;
  profile.LowChannel = 3;
  profile.LowCode = 2;
  profile.LowLevel = 17;
  profile.LowPilot1Hz = 133005000;  // PAL B/G item 3 with code "3", as the generator holds them
  profile.LowPilot2Hz = 138995000;
  profile.HighOn = 0;
  profile.HighChannel = 0;
  profile.HighLevel = 28;
  profile.HighPilot1Hz = 400005000;
  profile.HighPilot2Hz = 406005000;
  const QByteArray json = QByteArray::fromStdString(tessaline::SettingsToJson(profile).dump());
  QTest::newRow("profile") << json << QString();
  const std::string readable = tessaline::ProfileText(profile);
  QTest::newRow("readable profile") << QByteArray::fromStdString(readable) << QString();
  const auto changedReadable = [&readable](const std::string& from, const std::string& to) {
    std::string text = readable;
    return QByteArray::fromStdString(text.replace(text.find(from), from.size(), to));
  };
  QTest::newRow("readable: no such channel") << changedReadable("S5/136MHz", "S5") << "\"low.channel\": \"S5\"";
  QTest::newRow("readable: code 5") << changedReadable("\"code\": \"3\"", "\"code\": \"5\"") << "\"low.code\"";
#ifdef Q_OS_WIN
  // The reason is the system's own text, in the system's language.
  QTest::newRow("no such file") << QByteArray() << "were not applied";
#else
  QTest::newRow("no such file") << QByteArray() << "No such file";
#endif
  QTest::newRow("not JSON") << QByteArray("{\"tvStandard\":") << "JSON";
  const auto edited = [&profile](const std::function<void(nlohmann::ordered_json&)>& change) {
    nlohmann::ordered_json changed = tessaline::SettingsToJson(profile);
    change(changed);
    return QByteArray::fromStdString(changed.dump());
  };
  QTest::newRow("field out of range") << edited([](auto& j) { j["tvStandard"] = 300; }) << "tvStandard";
  QTest::newRow("no such standard") << edited([](auto& j) { j["tvStandard"] = 3; }) << "tvStandard 3";
  QTest::newRow("typed pilot outside the band")
      << edited([](auto& j) { j["high"]["pilot1Hz"] = 200000000; }) << "High band Pilot1";
  QTest::newRow("a key missing") << edited([](auto& j) { j.erase("hardware"); }) << "\"hardware\": is missing";
  QTest::newRow("a level with a point") << edited([](auto& j) { j["low"]["level"] = 17.0; })
                                        << "\"low.level\": must be an integer";
  QTest::newRow("on neither 0 nor 1") << edited([](auto& j) { j["low"]["on"] = 2; }) << "Low band on 2";
  QTest::newRow("a level between this generator's steps")
      << edited([](auto& j) { j["hardware"] = 0, j["low"]["level"] = 41, j["high"]["level"] = 44; })
      << "steps of 1.0 dBmV";
  QTest::newRow("a key twice") << json.left(json.size() - 1) + R"(,"tvStandard":1})"
                               << "given twice";
}

void MainWindowTest::applySettingsFromFile() {
  QFETCH(QByteArray, content);
  QFETCH(QString, refusal);
  Session session;
  QVERIFY(session.Open());
  T_frmMain& form = *session.Form;
  QTemporaryDir dir;
  FileAnswer answer(dir.filePath(QStringLiteral("profile.json")));
  if (!content.isEmpty()) QVERIFY(WriteAll(answer.Path, content));
  const TDeviceSettings before = session.Generator.Settings();
  const int writesBefore = session.Generator.WritesTaken();

  QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(answer.Asked, 1);
  if (!refusal.isEmpty()) {
    // One clear message; nothing reaches the generator, the window is as it was.
    QCOMPARE(session.Log.Messages.size(), std::size_t{1});
    const QString text = session.Log.Messages.front().Text;
    QVERIFY2(text.contains(QDir::toNativeSeparators(answer.Path)) && text.contains(refusal), qPrintable(text));
    QCOMPARE(session.Generator.WritesTaken(), writesBefore);
    QVERIFY(session.Generator.Settings() == before);
    QCOMPARE(form.cb_ChannelType->currentIndex(), 0);
    QCOMPARE(form.ed_PilotMidLevel->text(), QStringLiteral("25.0"));
    return;
  }
  QVERIFY2(session.Log.Messages.empty(), qPrintable(session.Log.Texts().join(QLatin1Char('\n'))));
  QCOMPARE(form.st_Log->text(), QStringLiteral("Receive device echo complete"));
  const TDeviceSettings held = session.Generator.Settings();
  QCOMPARE(QString::fromStdString(tessaline::ProfileText(held)),
           QString::fromStdString(tessaline::ProfileText(tessaline::ProfileFromJsonText(content.toStdString()))));
  if (!content.contains("\"standard\"")) {  // the raw form: every byte it sets as it was
    TDeviceSettings expected = tessaline::SettingsFromJsonText(content.toStdString());
    tessaline::CopyDeviceOwnedBytes(before, expected);  // the generator keeps its own bytes
    expected.Command = held.Command;
    QVERIFY2(held == expected, qPrintable(Fields(held) + QStringLiteral(" / ") + Fields(expected)));
  }
  QCOMPARE(held.Opaque1, before.Opaque1);
  QCOMPARE(held.OpaqueTail[0], before.OpaqueTail[0]);
  // The window shows what was applied.
  QCOMPARE(form.cb_ChannelType->currentText(), QStringLiteral("PAL B/G"));
  QCOMPARE(form.ed_PilotAeroLevel->text(), QStringLiteral("17.0"));
  QCOMPARE(form.ed_PilotMidF1->text(), QStringLiteral("400.005"));
  QVERIFY(!form.ed_PilotMidF1->isReadOnly());
}

void MainWindowTest::fileActionsNeedAGenerator() {
  Session session(Baseline(), false);
  QVERIFY(session.Open());
  FileAnswer answer(QStringLiteral("/nonexistent/profile.json"));
  // Disabled, their keys included: nothing is asked, read or said.
  for (QAction* action : {session.Form->a_SaveSettings, session.Form->a_ApplySettings}) {
    QVERIFY(!action->isEnabled());
    action->trigger();
  }
  QTest::keyClick(session.Form.get(), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(answer.Asked, 0);
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::confirmedWriteIsShownWithItsTime() {
  Session session;
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  Click(form.btn_LowOnOff);
  QCOMPARE(session.Generator.Settings().LowOn, std::uint8_t{1});
  QVERIFY(session.Log.Messages.empty());
  const QRegularExpression confirmed(QStringLiteral("^Confirmed \\d\\d:\\d\\d:\\d\\d$"));
  QVERIFY2(confirmed.match(form.SB1->PanelText(3)).hasMatch(), qPrintable(form.SB1->PanelText(3)));
  // Until the next action: a change that cannot go out says why instead.
  Type(form.ed_PilotAeroF1, QString());
  Choose(form.cb_PilotAero, 0);
  Type(form.ed_PilotAeroF1, QStringLiteral("."));
  QTest::keyClick(form.ed_PilotAeroF1, Qt::Key_Return);
  QCOMPARE(session.Log.Texts(),
           QStringList{QStringLiteral("Error Low band Pilot1 freq.: \".\" is not a frequency. Type MHz from 119.995 "
                                      "to 300.005 MHz, with \".\" or \",\" before at most three decimals.")});
  QVERIFY(!form.SB1->PanelText(3).startsWith(QLatin1String("Confirmed")));
}

void MainWindowTest::standardChangeIsAskedFirst() {
  Session session;
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  const TDeviceSettings before = session.Generator.Settings();
  const int writesBefore = session.Generator.WritesTaken();

  // Declined: nothing sent, the list shows the standard the generator holds.
  session.Log.Answer = {false, true};
  Choose(form.cb_ChannelType, 1);
  QCOMPARE(session.Log.Questions.size(), 1);
  QVERIFY(session.Log.Questions.front().startsWith(QLatin1String("Both pilot pairs will be switched off")));
  QCOMPARE(session.Generator.WritesTaken(), writesBefore);
  QCOMPARE(form.cb_ChannelType->currentIndex(), 0);
  QVERIFY(session.Generator.Settings() == before);

  // Confirmed, and not to be asked again: sent, both bands off.
  session.Log.Answer = {true, false};
  Choose(form.cb_ChannelType, 1);
  QCOMPARE(session.Generator.Settings().TvStandard, std::uint8_t{1});
  QCOMPARE(session.Generator.Settings().HighOn, std::uint8_t{0});
  Choose(form.cb_ChannelType, 2);
  QCOMPARE(session.Log.Questions.size(), 2);
  QCOMPARE(session.Generator.Settings().TvStandard, std::uint8_t{2});
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::undoWritesBackWhatWasHeld() {
  Session session;
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  const TDeviceSettings before = session.Generator.Settings();
  const int writesBefore = session.Generator.WritesTaken();
  form.a_Undo->trigger();
  QCOMPARE(session.Generator.WritesTaken(), writesBefore);
  QVERIFY2(form.SB1->PanelText(3).startsWith(QLatin1String("Nothing more to undo")),
           qPrintable(form.SB1->PanelText(3)));

  Click(form.btn_LowOnOff);
  Click(form.sb_PilotMidLevel->UpButton);
  QCOMPARE(session.Generator.Settings().HighLevel, std::uint8_t(before.HighLevel + 1));
  // The last write goes back, read again and confirmed like any write.
  QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(session.Generator.Settings().HighLevel, before.HighLevel);
  QCOMPARE(session.Generator.Settings().LowOn, std::uint8_t{1});
  QVERIFY(form.SB1->PanelText(3).startsWith(QLatin1String("Confirmed")));
  QCOMPARE(form.ed_PilotMidLevel->text(), QStringLiteral("25.0"));
  QVERIFY(session.Log.Messages.empty());

  // An arrow key steps with the focus left in the level edit, which holds
  // no typing: Ctrl+Z there is the window's undo, and only of that step.
  form.ed_PilotMidLevel->setFocus();
  QTest::keyClick(form.ed_PilotMidLevel, Qt::Key_Up);
  QCOMPARE(session.Generator.Settings().HighLevel, std::uint8_t(before.HighLevel + 1));
  QTest::keyClick(form.ed_PilotMidLevel, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(session.Generator.Settings().HighLevel, before.HighLevel);
  QCOMPARE(session.Generator.Settings().LowOn, std::uint8_t{1});
  // A second Ctrl+Z undoes no undo.
  const int writesAfterUndo = session.Generator.WritesTaken();
  QTest::keyClick(form.ed_PilotMidLevel, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(session.Generator.WritesTaken(), writesAfterUndo);
  QCOMPARE(session.Generator.Settings().HighLevel, before.HighLevel);
  QVERIFY2(form.SB1->PanelText(3).startsWith(QLatin1String("Nothing more to undo")),
           qPrintable(form.SB1->PanelText(3)));
  QVERIFY(session.Log.Messages.empty());
}

// The generator read again while the same one stays in use: what was typed
// and not sent stays, marked, and Enter then sends it.
void MainWindowTest::readingAgainKeepsTheTyping() {
  Session session;
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  Type(form.ed_PilotAeroLevel, QStringLiteral("26"));
  const int writesBefore = session.Generator.WritesTaken();
  form.a_ReadSettings->trigger();
  QCOMPARE(session.Generator.WritesTaken(), writesBefore + 1);  // the read request alone
  QCOMPARE(form.ed_PilotAeroLevel->text(), QStringLiteral("26"));
  QCOMPARE(form.ed_PilotAeroLevel->accessibleDescription(), QStringLiteral("not sent, Enter sends it"));
  QTest::keyClick(form.ed_PilotAeroLevel, Qt::Key_Return);
  QCOMPARE(session.Generator.Settings().LowLevel, std::uint8_t{26});
  QCOMPARE(form.ed_PilotAeroLevel->text(), QStringLiteral("26.0"));
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::echoThatDiffersNamesEachField() {
  Session session;
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  tessaline::SimulatedMisbehaviour ignores;
  ignores.IgnoreWrites = true;
  session.Generator.SetMisbehaviour(ignores);
  Click(form.sb_PilotMidLevel->UpButton);
  QCOMPARE(session.Log.Texts(), QStringList{QStringLiteral("Error get device echo.\n"
                                                           "The generator holds High band Level 25.0 dBmV; "
                                                           "26.0 dBmV was sent.")});
  QCOMPARE(form.st_Log->text(), QStringLiteral("Error get device echo"));
  // The window shows what the generator holds, and says the change did not take.
  QCOMPARE(form.ed_PilotMidLevel->text(), QStringLiteral("25.0"));
  QCOMPARE(form.SB1->PanelText(3),
           QStringLiteral("The last change was not confirmed; what the generator holds is shown"));

  // The next change goes out over what the generator holds.
  session.Generator.SetMisbehaviour({});
  Click(form.btn_LowOnOff);
  QCOMPARE(session.Generator.Settings().LowOn, std::uint8_t{1});
  QCOMPARE(session.Generator.Settings().HighLevel, std::uint8_t{25});
  QCOMPARE(session.Log.Messages.size(), std::size_t{1});
}

void MainWindowTest::unconfirmedWriteIsReadAgainWhenTheGeneratorAnswers() {
  tessaline::SimulatedGenerator generator;
  generator.SetSettings(Baseline());
  LosingBackend backend(generator);
  WindowFixture window(backend);
  T_frmMain& form = *window.Form;
  const MessageLog& log = window.Log;
  QVERIFY(window.Open());
  form.Service.Link().SetTransferWait(std::chrono::milliseconds(100));

  backend.LoseWrites = true;
  Click(form.sb_PilotMidLevel->UpButton);
  QCOMPARE(log.Texts(), QStringList{QStringLiteral("Time out operation.")});
  QCOMPARE(form.SB1->PanelText(3),
           QStringLiteral("The last change was not confirmed; waiting for the generator's settings"));
  QVERIFY(!form.Editor.SettingsRead());

  // As soon as the generator answers, what it holds is shown.
  backend.LoseWrites = false;
  QVERIFY(QTest::qWaitFor([&form] { return form.Editor.SettingsRead(); }));
  QCOMPARE(form.ed_PilotMidLevel->text(), QStringLiteral("25.0"));
  QCOMPARE(form.SB1->PanelText(3),
           QStringLiteral("The last change was not confirmed; what the generator holds is shown"));

  // The change that failed never goes out with the next one.
  Click(form.btn_LowOnOff);
  QCOMPARE(generator.Settings().LowOn, std::uint8_t{1});
  QCOMPARE(generator.Settings().HighLevel, std::uint8_t{25});
  QCOMPARE(log.Messages.size(), std::size_t{1});
  form.close();
}

void MainWindowTest::answerWithAnotherCommandIsSaid() {
  Session session;
  T_frmMain& form = *session.Form;
  QVERIFY(session.Open());
  const int writesBefore = session.Generator.WritesTaken();
  tessaline::SimulatedMisbehaviour odd;
  odd.AnswerCommand = 0x33;
  session.Generator.SetMisbehaviour(odd);
  const QString said =
      QStringLiteral("The generator answered with command 0x33 instead of its settings; nothing was sent.");

  Click(form.btn_LowOnOff);
  QCOMPARE(session.Log.Texts(), QStringList{said});
  QCOMPARE(form.btn_LowOnOff->text(), QStringLiteral("Off"));   // as the generator holds it
  QCOMPARE(session.Generator.WritesTaken(), writesBefore + 1);  // the read only

  QTemporaryDir dir;
  FileAnswer answer(dir.filePath(QStringLiteral("profile.json")));
  form.a_SaveSettings->trigger();
  QCOMPARE(session.Log.Texts(), (QStringList{said, said}));
  QVERIFY(!QFile::exists(answer.Path));
}

int main(int argc, char* argv[]) {
  // The tool's numbers must not follow the process locale; let it apply.
  std::setlocale(LC_ALL, "");
  QApplication app(argc, argv);
  const char* wanted = std::getenv("LC_ALL");
  if (wanted != nullptr && std::strncmp(wanted, "de_DE", 5) == 0 &&
      std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
    std::fprintf(stderr, "The decimal-comma locale %s is not installed (run scripts/setup).\n", wanted);
    return 1;
  }
  MainWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"

// A change made by another program reaches every control within one period
// of the live read, silently, and the band chart follows.
void MainWindowTest::changesElsewhereReachTheWindow() {
  Session session;
  QVERIFY(session.Open());
  T_frmMain& form = *session.Form;
  QSignalSpy modelChanged(&form, &T_frmMain::ModelChanged);
  TDeviceSettings changed = Baseline();
  changed.HighLevel = 12;
  changed.LowChannel = 5;
  session.Generator.SetSettings(changed);

  QTRY_VERIFY_WITH_TIMEOUT(form.Editor.Settings() == changed, LiveRead::PeriodMs + 500);
  QCOMPARE(form.ed_PilotMidLevel->text(), QStringLiteral("12.0"));
  QCOMPARE(form.cb_PilotAero->currentText(), QStringLiteral("18/147MHz"));
  QVERIFY(!modelChanged.isEmpty());
  QCOMPARE(form.Editor.Settings(), changed);
  QCOMPARE(session.Generator.Settings(), changed);  // read, never written
  QVERIFY(session.Log.Messages.empty());
}

void MainWindowTest::noReadWhileTheOperatorIsBusy_data() {
  QTest::addColumn<QString>("busy");
  QTest::newRow("typing") << "typing";
  QTest::newRow("dialog") << "dialog";
  QTest::newRow("minimized") << "minimized";
}

// Typing not sent, an open dialog or a minimized window: no read goes out,
// and the typing stays; once the operator is done, the reads go on.
void MainWindowTest::noReadWhileTheOperatorIsBusy() {
  QFETCH(QString, busy);
  Session session;
  QVERIFY(session.Open());
  T_frmMain& form = *session.Form;
  const auto readsDuring = [&session] {
    const int before = session.Generator.WritesTaken();
    QTest::qWait(LiveRead::PeriodMs * 3 / 2);
    return session.Generator.WritesTaken() - before;
  };
  if (busy == QLatin1String("typing")) {
    Type(form.ed_PilotAeroLevel, QStringLiteral("19"));
    QCOMPARE(readsDuring(), 0);
    QCOMPARE(form.ed_PilotAeroLevel->text(), QStringLiteral("19"));
    QTest::keyClick(form.ed_PilotAeroLevel, Qt::Key_Escape);  // the typing is put back
    QVERIFY(!form.Editor.HasTyping());
  } else if (busy == QLatin1String("dialog")) {
    int reads = -1;
    const MessageHandler logged =
        SetMessageHandler([&](QWidget*, MessageKind, const QString&, const QString&) { reads = readsDuring(); });
    ShowMessage(&form, MessageKind::Information, QStringLiteral("Status"), QStringLiteral("open"));
    SetMessageHandler(logged);
    QCOMPARE(reads, 0);
  } else {
    form.showMinimized();
    QTRY_VERIFY(form.isMinimized());
    QCOMPARE(readsDuring(), 0);
    form.showNormal();
  }
  QVERIFY(readsDuring() > 0);
}

// Lime while the generator answers, amber from the time it stopped (the
// lamp says since when, and no box interrupts), lime again when it answers,
// red without a generator.
void MainWindowTest::lampShowsWhetherTheGeneratorAnswers() {
  Session session;
  QVERIFY(session.Open());
  T_frmMain& form = *session.Form;
  StatusBar* bar = form.SB1;
  const auto disc = [bar] { return bar->grab().toImage().pixelColor(bar->PanelRect(1).center()); };
  QCOMPARE(disc(), QColor(0, 255, 0));
  QCOMPARE(bar->PanelWords(1), QStringLiteral("Lamp: generator connected"));

  SimulatedMisbehaviour silent;
  silent.NeverAnswer = true;
  session.Generator.SetMisbehaviour(silent);
  form.Service.Link().SetTransferWait(std::chrono::milliseconds(30));
  const QTime stopped = QTime::currentTime();
  // Generous bounds: a sanitized build on a loaded machine is slow, and
  // after the silence the link first settles (a quiet drain) before a read
  // can answer.
  QTRY_COMPARE_WITH_TIMEOUT(disc(), QColor(255, 191, 0), 5 * LiveRead::PeriodMs);
  const QRegularExpression since(QStringLiteral("^Lamp: the generator has not answered since (\\d\\d:\\d\\d:\\d\\d)$"));
  const QRegularExpressionMatch match = since.match(bar->PanelWords(1));
  QVERIFY2(match.hasMatch(), qPrintable(bar->PanelWords(1)));
  const QTime told = QTime::fromString(match.captured(1), QStringLiteral("HH:mm:ss"));
  QVERIFY2(told >= stopped.addSecs(-1) && told <= QTime::currentTime(), qPrintable(match.captured(1)));
  QVERIFY(form.DeviceConnected());
  QVERIFY(session.Log.Messages.empty());

  session.Generator.SetMisbehaviour({});
  QTRY_COMPARE_WITH_TIMEOUT(disc(), QColor(0, 255, 0), 5 * LiveRead::PeriodMs);
  QCOMPARE(bar->PanelWords(1), QStringLiteral("Lamp: generator connected"));

  session.Generator.Unplug();
  form.Service.Controller().DeviceNotice();
  QCOMPARE(disc(), QColor(255, 0, 0));
  QCOMPARE(bar->PanelWords(1), QStringLiteral("Lamp: no generator connected"));
}

void MainWindowTest::titleNamesTheGeneratorInUse_data() {
  QTest::addColumn<bool>("simulated");
  QTest::addColumn<QString>("application");
  QTest::newRow("generator") << false << "Tessaline";
  QTest::newRow("simulated") << true << "Tessaline (simulated)";
}

void MainWindowTest::titleNamesTheGeneratorInUse() {
  QFETCH(bool, simulated);
  QFETCH(QString, application);
  MainWindowHooks hooks;
  hooks.Simulated = simulated;
  SimulatedIdentity identity;
  identity.SerialNumber = "SIM-0002";
  SimulatedGenerator generator(identity);
  generator.SetSettings(Baseline());
  WindowFixture window(generator, hooks);
  T_frmMain& form = *window.Form;
  // The platform adds the display name to a title that does not end with it:
  // each title does, so the program is named once.
  const auto check = [&form](const QString& title) {
    QCOMPARE(form.windowTitle(), title);
    QVERIFY(title.endsWith(QGuiApplication::applicationDisplayName()));
    QVERIFY(!form.windowTitle()
                 .chopped(QGuiApplication::applicationDisplayName().size())
                 .contains(QStringLiteral("Tessaline")));
  };
  check(application);
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QTRY_VERIFY(form.DeviceConnected());
  check(QStringLiteral("SIM-0002 \u2014 ") + application);
  generator.Unplug();
  form.Service.Controller().DeviceNotice();
  check(application);
}
