// The window's production line against a simulated bench of its own: each
// generator plugged in gets the profile and a record, one that does not
// answer is recorded as failed, one plugged in again is skipped, editing is
// off while the line runs and Esc stops it.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/ProductionRecord.h"
#include "core/SettingsJson.h"
#include "device/SimulatedBench.h"
#include "device/SimulatedGenerator.h"
#include "ui/Dialogs.h"
#include "ui/ProductionLineMode.h"
#include "ui/SettingsSheet.h"
#include "ui/SpinButton.h"
#include "ui/StatusBar.h"
#include "ui/uMain.h"
#include "WindowFixture.h"

using namespace tessaline;

namespace {

constexpr int WaitMs = 10000;

class ProductionLineTest : public QObject {
  Q_OBJECT

 private slots:
  void eachGeneratorPluggedInGetsTheProfile();
  void settingsSheetRecordsWhatTheGeneratorHolds();
  void whyNoGeneratorIsOfferedWhileNoneIsInUse();
};

QString ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

void ProductionLineTest::eachGeneratorPluggedInGetsTheProfile() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("bench"))));
  SimulatedBench bench(dir.filePath(QStringLiteral("bench")).toStdString());
  bench.Reset();
  // SIM-0002 carries the generator's IDs and never answers.
  bench.Plug("SIM-0002", std::nullopt);
  bench.SetFault("SIM-0002", "silent");

  // The profile: the low band at 27 dBmV, the high band off.
  TDeviceSettings wanted = SimulatedGenerator::FactorySettings();
  wanted.LowLevel = 27;
  wanted.HighOn = 0;
  const QString profile = dir.filePath(QStringLiteral("profile.json"));
  const QString log = dir.filePath(QStringLiteral("record.csv"));
  {
    QFile file(profile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(SettingsToJson(wanted).dump()));
  }
  QStringList asked = {profile, log};
  const FileNameHandler previousFiles =
      SetFileNameHandler([&asked](QWidget*, FileDialogKind, const QString&) { return asked.takeFirst(); });
  testing::WindowFixture window(bench, testing::SimulatedHooks());
  T_frmMain& form = *window.Form;
  QVERIFY(window.Open());
  QVERIFY(form.btn_LowOnOff->isEnabled());

  // Both generators present are done in turn: one confirmed, one failed.
  form.a_ProductionLine->trigger();
  QVERIFY(form.ProductionLine->Running());
  QListWidget* list = form.ProductionLine->DoneList();
  QVERIFY(list != nullptr);
  // Its files are named as the platform writes paths.
  const QLabel* files = list->window()->findChild<QLabel*>();
  QVERIFY(files != nullptr);
  QCOMPARE(
      files->text(),
      QStringLiteral("Profile: %1\nRecord: %2").arg(QDir::toNativeSeparators(profile), QDir::toNativeSeparators(log)));
  const auto listed = [&](const QString& text) {
    return QTest::qWaitFor([&] { return !list->findItems(text, Qt::MatchContains).isEmpty(); }, WaitMs);
  };
  QVERIFY(listed(QStringLiteral("SIM-0001 confirmed")));
  QVERIFY(listed(QStringLiteral("SIM-0002 failed: sim:generator-2: the device did not answer as a generator.")));
  QVERIFY(!form.btn_LowOnOff->isEnabled());  // editing is off
  QVERIFY(!form.a_ApplySettings->isEnabled());

  // One plugged in later; it is shown as the generator now holds it.
  bench.Plug("SIM-0003", std::nullopt);
  QVERIFY(listed(QStringLiteral("SIM-0003 confirmed")));
  QVERIFY(QTest::qWaitFor([&] { return form.Editor.Settings().LowLevel == 27; }, WaitMs));
  QCOMPARE(form.ed_PilotAeroLevel->text(), QStringLiteral("27.0"));
  QVERIFY(!form.cb_PilotAeroCode->isEnabled());  // still off once a generator is shown
  QCOMPARE(form.SB1->PanelText(2), QStringLiteral("3 done, 2 confirmed; last SIM-0003 confirmed"));
  for (const BenchGenerator& generator : bench.Generators()) {
    if (generator.Serial == "SIM-0002") continue;
    QCOMPARE(generator.Settings.LowLevel, std::uint8_t{27});
    QCOMPARE(generator.Settings.HighOn, std::uint8_t{0});
  }

  // SIM-0001 plugged in again is skipped: it was confirmed.
  bench.Unplug("SIM-0001");
  QTest::qWait(300);
  bench.Plug("SIM-0001", std::nullopt);
  QVERIFY(listed(QStringLiteral("SIM-0001 skipped")));

  // The record: a header and one line per generator done.
  const RecordLog record = ReadRecordLog(ReadAll(log).toStdString());
  QCOMPARE(record.Latest.size(), std::size_t{3});
  const std::string fingerprint = ProfileFingerprint(wanted);
  for (const char* serial : {"SIM-0001", "SIM-0002", "SIM-0003"}) {
    const auto found = std::find_if(record.Latest.begin(), record.Latest.end(),
                                    [serial](const auto& latest) { return latest.first.second == serial; });
    QVERIFY(found != record.Latest.end());
    QCOMPARE(found->second.Confirmed, std::string(serial) != "SIM-0002");
    QCOMPARE(found->second.ProfileFingerprint, fingerprint);
  }
  QCOMPARE(ReadAll(log).count(QStringLiteral("\r\n")), 4);

  // Esc stops it: editing is on again and a new generator is left alone.
  QTest::keyClick(&form, Qt::Key_Escape);
  QVERIFY(!form.ProductionLine->Running());
  QVERIFY(form.btn_LowOnOff->isEnabled());
  QVERIFY(!form.a_ProductionLine->isChecked());
  bench.Plug("SIM-0004", std::nullopt);
  QVERIFY(QTest::qWaitFor([&] { return form.HidCnt.Devices().size() == 4; }, WaitMs));
  QTest::qWait(300);
  QCOMPARE(ReadAll(log).count(QStringLiteral("\r\n")), 4);
  QVERIFY2(window.Log.Texts().isEmpty(), qPrintable(window.Log.Texts().join(QLatin1Char('\n'))));

  // A log that is no record is refused before any generator is touched.
  asked = {profile, profile};
  form.a_ProductionLine->trigger();
  QVERIFY(!form.ProductionLine->Running());
  QCOMPARE(window.Log.Texts().size(), 1);
  QVERIFY2(window.Log.Texts().front().contains(QLatin1String("is no production record")),
           qPrintable(window.Log.Texts().front()));

  SetFileNameHandler(previousFiles);
}

// The value of the row labelled `label`; a null string without one.
QString Value(const QList<SheetRow>& rows, const QString& label) {
  for (const SheetRow& row : rows) {
    if (row.Label == label) return row.Value;
  }
  return {};
}

void ProductionLineTest::settingsSheetRecordsWhatTheGeneratorHolds() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("bench"))));
  QFile::setPermissions(dir.filePath(QStringLiteral("bench")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  SimulatedBench bench(dir.filePath(QStringLiteral("bench")).toStdString());
  bench.Reset();
  const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
  const FileNameHandler previousFiles =
      SetFileNameHandler([&sheet](QWidget*, FileDialogKind, const QString&) { return sheet; });
  testing::WindowFixture window(bench, testing::SimulatedHooks());
  T_frmMain& form = *window.Form;
  QVERIFY(window.Open());

  // Read only: the sheet says that no echo confirmed these settings.
  QList<SheetRow> rows = SaveSettingsSheet(form);
  QVERIFY(Value(rows, QStringLiteral("Echo")).startsWith(QLatin1String("not confirmed")));
  // A step of the low band's level, confirmed by the echo: the sheet says so.
  form.sb_PilotAeroLevel->UpButton->OnStep();
  QCOMPARE(form.ed_PilotAeroLevel->text(), QStringLiteral("21.0"));
  rows = SaveSettingsSheet(form);
  const std::pair<const char*, const char*> expected[] = {
      {"Serial", "SIM-0001"},
      {"Hardware", "1"},
      {"TV standard", "ntsc"},
      {"Low band on/off", "on"},
      {"Low band channel", "14/123MHz"},
      {"Low band code", "1"},
      {"Low band level (dBmV)", "21.0"},
      {"Low band Pilot1 (MHz)", "120.005"},
      {"High band Pilot2 (MHz)", "306.005"},
      {"Echo", "confirmed: the generator's echo carried every field written"},
  };
  for (const auto& [label, value] : expected)
    QCOMPARE(Value(rows, QString::fromLatin1(label)), QString::fromLatin1(value));
  const QString time = Value(rows, QStringLiteral("Date and time"));
  QCOMPARE(time.size(), 25);
  QVERIFY(QDateTime::fromString(time, Qt::ISODate).isValid());
  QVERIFY(Value(rows, QStringLiteral("Message")).isNull());  // only when there is one

  // The page: the title first, every text inside the margins of the one
  // page, none on another.
  const QList<SheetText> page = LayOutSettingsSheet(rows);
  QCOMPARE(page.size(), 1 + 2 * rows.size());
  QVERIFY(page.front().Heading);
  for (qsizetype i = 0; i < page.size(); ++i) {
    const QRectF box = page[i].Box;
    QVERIFY2(box.left() >= 56.0 && box.right() <= SheetWidth - 56.0 && box.top() >= 56.0 &&
                 box.bottom() <= SheetHeight - 56.0,
             qPrintable(page[i].Text));
    for (qsizetype j = 0; j < i; ++j) QVERIFY2(!box.intersects(page[j].Box), qPrintable(page[i].Text));
  }
  // A PDF of one page.
  QFile pdf(sheet);
  QVERIFY(pdf.open(QIODevice::ReadOnly));
  const QByteArray written = pdf.readAll();
  QVERIFY(written.startsWith("%PDF-"));
  QCOMPARE(written.count("/Type /Page\n") + written.count("/Type /Page\r") + written.count("/Type /Page "), 1);

  // The generator changed elsewhere: what it holds now was not confirmed.
  TDeviceSettings elsewhere = bench.Generators().front().Settings;
  elsewhere.LowLevel = 25;
  bench.Load("SIM-0001", elsewhere);
  rows = SaveSettingsSheet(form);
  QCOMPARE(Value(rows, QStringLiteral("Low band level (dBmV)")), QStringLiteral("25.0"));
  QVERIFY(Value(rows, QStringLiteral("Echo")).startsWith(QLatin1String("not confirmed")));
  QVERIFY2(window.Log.Texts().isEmpty(), qPrintable(window.Log.Texts().join(QLatin1Char('\n'))));

  SetFileNameHandler(previousFiles);
}

void ProductionLineTest::whyNoGeneratorIsOfferedWhileNoneIsInUse() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  SimulatedBench bench(dir.path().toStdString());
  bench.Reset();
  bench.Unplug("SIM-0001");
  testing::WindowFixture window(bench, testing::SimulatedHooks());
  T_frmMain& form = *window.Form;
  form.show();
  QVERIFY(form.a_WhyNoGenerator->isVisible());
  form.a_WhyNoGenerator->trigger();
  // On the simulated bench the answer is of the bench, not of cables and hubs.
  QCOMPARE(window.Log.Texts(),
           QStringList{QStringLiteral("The window works on your simulated bench, not on USB devices.\n"
                                      "No generator is plugged in there: tessaline-cli simulator show shows the bench, "
                                      "tessaline-cli simulator plug plugs a generator in.")});
  bench.Plug("SIM-0001", std::nullopt);
  QVERIFY(window.WaitForSettings());
  QVERIFY(!form.a_WhyNoGenerator->isVisible());
}

QTEST_MAIN(ProductionLineTest)
#include "ProductionLineTest.moc"
