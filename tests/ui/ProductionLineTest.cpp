// The window's production line against a simulated bench of its own: each
// generator plugged in gets the profile and a record, one that does not
// answer is recorded as failed, one plugged in again is skipped, editing is
// off while the line runs and Esc stops it.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "core/ProductionRecord.h"
#include "core/SettingsJson.h"
#include "device/SimulatedBench.h"
#include "device/SimulatedGenerator.h"
#include "ui/Dialogs.h"
#include "ui/FileDialogs.h"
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
  void initTestCase();
  void eachGeneratorPluggedInGetsTheProfile();
  void lineListMarksEachResultAndKeepsTheCount();
  void settingsSheetRecordsWhatTheGeneratorHolds();
  void settingsSheetHoldsTheLongestTexts();
  void whyNoGeneratorIsOfferedWhileNoneIsInUse();
};

QString ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A bench of its own in a private folder of `dir`, as a user's runtime
// folder is: SIM-0001 answers; SIM-0002 carries the generator's IDs and
// never answers. None when the folder cannot be made.
std::unique_ptr<SimulatedBench> BenchWithSilentSecond(const QTemporaryDir& dir) {
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (!QDir().mkpath(dir.filePath(QStringLiteral("bench")))) return nullptr;
  auto bench = std::make_unique<SimulatedBench>(dir.filePath(QStringLiteral("bench")).toStdString());
  bench->Reset();
  bench->Plug("SIM-0002", std::nullopt);
  bench->SetFault("SIM-0002", "silent");
  return bench;
}

// Answers the settings sheet's job dialog when it opens: `job` typed in,
// then OK. Returns what the dialog showed when it opened.
std::shared_ptr<SheetJob> AnswerSheetJob(const SheetJob& job) {
  auto shown = std::make_shared<SheetJob>();
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, job, shown] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog->objectName() != QLatin1String("SheetJobDialog")) return;
    timer->stop();
    timer->deleteLater();
    const std::pair<const char*, QString SheetJob::*> fields[] = {
        {"SheetSite", &SheetJob::Site}, {"SheetNode", &SheetJob::Node}, {"SheetTechnician", &SheetJob::Technician}};
    for (const auto& [name, field] : fields) {
      auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
      (*shown).*field = edit->text();
      edit->setText(job.*field);
    }
    auto* notes = dialog->findChild<QPlainTextEdit*>(QStringLiteral("SheetNotes"));
    shown->Notes = notes->toPlainText();
    notes->setPlainText(job.Notes);
    dialog->accept();
  });
  timer->start();
  return shown;
}

}  // namespace

// The job fields of the sheet are remembered in a settings file of the
// tests' own, never the user's.
void ProductionLineTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QStringLiteral("KESTRAVON"));
  QCoreApplication::setApplicationName(QStringLiteral("TessalineProductionLineTest"));
  QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
  QSettings().clear();
}

void ProductionLineTest::eachGeneratorPluggedInGetsTheProfile() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const std::unique_ptr<SimulatedBench> owned = BenchWithSilentSecond(dir);
  QVERIFY(owned != nullptr);
  SimulatedBench& bench = *owned;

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
  QVERIFY(QTest::qWaitFor([&] { return form.Service.Controller().Devices().size() == 4; }, WaitMs));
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

void ProductionLineTest::lineListMarksEachResultAndKeepsTheCount() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const std::unique_ptr<SimulatedBench> owned = BenchWithSilentSecond(dir);
  QVERIFY(owned != nullptr);
  SimulatedBench& bench = *owned;
  const QString profile = dir.filePath(QStringLiteral("profile.json"));
  const QString log = dir.filePath(QStringLiteral("record.csv"));
  {
    QFile file(profile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(SettingsToJson(SimulatedGenerator::FactorySettings()).dump()));
  }
  QStringList asked;
  const FileNameHandler previousFiles = SetFileNameHandler(
      [&asked](QWidget*, FileDialogKind, const QString&) { return asked.isEmpty() ? QString() : asked.takeFirst(); });
  testing::WindowFixture window(bench, testing::SimulatedHooks());
  T_frmMain& form = *window.Form;
  QVERIFY(window.Open());

  // Cancelled at either file, or refused: the menu entry is not left ticked.
  const QStringList notStarted[] = {{QString()}, {profile, QString()}, {profile, profile}};
  for (const QStringList& answers : notStarted) {
    asked = answers;
    form.a_ProductionLine->trigger();
    QVERIFY(!form.ProductionLine->Running());
    QVERIFY2(!form.a_ProductionLine->isChecked(), qPrintable(answers.join(QLatin1Char(','))));
  }
  QCOMPARE(window.Log.Texts().size(), 1);  // the refusal says why

  asked = {profile, log};
  form.a_ProductionLine->trigger();
  QVERIFY(form.a_ProductionLine->isChecked());
  QListWidget* list = form.ProductionLine->DoneList();
  const auto item = [list](const QString& text) -> QListWidgetItem* {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchContains);
    return found.isEmpty() ? nullptr : found.last();
  };
  QVERIFY(QTest::qWaitFor([&] { return item(QStringLiteral("SIM-0002 failed")) != nullptr; }, WaitMs));
  QListWidgetItem* confirmed = item(QStringLiteral("SIM-0001 confirmed"));
  QListWidgetItem* failed = item(QStringLiteral("SIM-0002 failed"));
  QVERIFY(confirmed != nullptr);

  // Each result by its colour and by its icon; the reason wraps in the
  // list and is whole in the tooltip.
  const QColor good = confirmed->background().color();
  const QColor bad = failed->background().color();
  QVERIFY2(good.green() > good.red() && bad.red() > bad.green(),
           qPrintable(good.name() + QLatin1Char(' ') + bad.name()));
  QVERIFY(!confirmed->icon().isNull() && !failed->icon().isNull());
  QVERIFY(confirmed->icon().pixmap(16).toImage() != failed->icon().pixmap(16).toImage());
  QVERIFY(failed->toolTip().endsWith(QLatin1String("sim:generator-2: the device did not answer as a generator.")));
  QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QTest::qWait(50);  // the list lays its items out
  QVERIFY(list->visualItemRect(failed).width() <= list->viewport()->width());
  QVERIFY(list->visualItemRect(failed).height() > list->visualItemRect(confirmed).height());

  // The status panel keeps the line's count and last result, whole, even
  // when a notice about some device comes in: that goes to the list.
  const QString summary = QStringLiteral("2 done, 1 confirmed; last SIM-0002 failed");
  QCOMPARE(form.SB1->PanelText(2), summary);
  QVERIFY(!form.SB1->PanelElided(2));
  const std::string notice = "sim:generator-9: the device with the generator's IDs cannot be opened.";
  form.Service.Discovery().OnNotice(notice);
  QCOMPARE(form.SB1->PanelText(2), summary);
  QVERIFY(item(QString::fromStdString(notice)) != nullptr);

  // The Stop button stops it; the count and the last result stay.
  QPushButton* stop = form.ProductionLine->StopButton();
  QVERIFY(stop->isEnabled());
  QTest::mouseClick(stop, Qt::LeftButton);
  QVERIFY(!form.ProductionLine->Running());
  QVERIFY(!form.a_ProductionLine->isChecked());
  QVERIFY(!stop->isEnabled());
  QCOMPARE(form.ProductionLine->Summary()->text(), summary);
  QCOMPARE(window.Log.Texts().size(), 1);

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

  // Read only: the sheet says that no echo confirmed these settings. The
  // job typed in is on it, and where it went is said.
  const SheetJob job = {QStringLiteral("Hub 7"), QStringLiteral("N-12"), QStringLiteral("A. Field"),
                        QStringLiteral("Pilot check after amplifier swap.\nLevels as planned.")};
  const std::shared_ptr<SheetJob> firstShown = AnswerSheetJob(job);
  QList<SheetRow> rows = SaveSettingsSheet(form);
  QVERIFY(Value(rows, QStringLiteral("Echo")).startsWith(QLatin1String("not confirmed")));
  QCOMPARE(firstShown->Site, QString());
  const QString saved = QStringLiteral("Saved to %1.").arg(QDir::toNativeSeparators(sheet));
  QCOMPARE(window.Log.Texts(), QStringList{saved});
  // A step of the low band's level, confirmed by the echo: the sheet says so.
  // The job is offered as it was last typed.
  form.sb_PilotAeroLevel->UpButton->OnStep();
  QCOMPARE(form.ed_PilotAeroLevel->text(), QStringLiteral("21.0"));
  const std::shared_ptr<SheetJob> secondShown = AnswerSheetJob(job);
  rows = SaveSettingsSheet(form);
  QCOMPARE(secondShown->Site, job.Site);
  QCOMPARE(secondShown->Node, job.Node);
  QCOMPARE(secondShown->Technician, job.Technician);
  QCOMPARE(secondShown->Notes, job.Notes);
  const std::pair<const char*, const char*> expected[] = {
      {"Site", "Hub 7"},
      {"Node", "N-12"},
      {"Technician", "A. Field"},
      {"Notes", "Pilot check after amplifier swap.\nLevels as planned."},
      {"Serial", "SIM-0001"},
      {"Path", "sim:generator-1"},
      {"Program", "Tessaline 9.8.7"},
      {"Hardware", "1"},
      {"TV standard", "NTSC"},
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

  // The page: the title first, then every row, the lines to sign on last.
  const QList<SheetText> page = LayOutSettingsSheet(rows);
  QVERIFY(page.front().Heading);
  QCOMPARE(std::count_if(page.begin(), page.end(), [](const SheetText& text) { return text.Rule; }), 2);
  QCOMPARE(page.back().Text, QStringLiteral("Date"));
  for (const SheetRow& row : rows) {
    QVERIFY2(std::any_of(page.begin(), page.end(), [&row](const SheetText& text) { return text.Text == row.Label; }),
             qPrintable(row.Label));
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
  AnswerSheetJob(job);
  rows = SaveSettingsSheet(form);
  QCOMPARE(Value(rows, QStringLiteral("Low band level (dBmV)")), QStringLiteral("25.0"));
  QVERIFY(Value(rows, QStringLiteral("Echo")).startsWith(QLatin1String("not confirmed")));
  QCOMPARE(window.Log.Texts(), (QStringList{saved, saved, saved}));

  SetFileNameHandler(previousFiles);
}

// Every text of a laid-out sheet lies whole within the margins of its page,
// as tall as its wrapped lines, and over no other.
void VerifyPage(const QList<SheetText>& page) {
  for (qsizetype i = 0; i < page.size(); ++i) {
    const QRectF box = page[i].Box;
    const QString what = page[i].Text.left(40);
    QVERIFY2(box.left() >= SheetMargin && box.right() <= SheetWidth - SheetMargin && box.top() >= SheetMargin &&
                 box.bottom() <= SheetHeight - SheetMargin,
             qPrintable(what));
    QVERIFY2(box.height() >= SheetTextHeight(page[i]) - 0.01, qPrintable(what));
    for (qsizetype j = 0; j < i; ++j) {
      QVERIFY2(page[j].Page != page[i].Page || !box.intersects(page[j].Box), qPrintable(what));
    }
  }
}

void ProductionLineTest::settingsSheetHoldsTheLongestTexts() {
  // The file name offered: the serial, with what no file name may hold
  // replaced, and the date.
  const QDate day(2026, 12, 18);
  QCOMPARE(SettingsSheetFileName("SIM-0001", day), QStringLiteral("settings-sheet-SIM-0001-2026-12-18.pdf"));
  QCOMPARE(SettingsSheetFileName("A/B:C*?", day), QStringLiteral("settings-sheet-A_B_C__-2026-12-18.pdf"));
  QCOMPARE(SettingsSheetFileName("", day), QStringLiteral("settings-sheet-2026-12-18.pdf"));
  QVERIFY(FileDialogStartPath(FileDialogKind::Sheet, QStringLiteral("s.pdf")).endsWith(QLatin1String("/s.pdf")));
  // The notes are bounded in length and in lines.
  QCOMPARE(BoundedSheetNotes(QString(1000, QLatin1Char('x'))).size(), SheetNotesMaxLength);
  QCOMPARE(BoundedSheetNotes(QString(20, QLatin1Char('\n'))).count(QLatin1Char('\n')), SheetNotesMaxLines - 1);

  ProductionEntry entry;
  entry.Time = "2026-12-18T10:42:07+01:00";
  entry.Settings = SimulatedGenerator::FactorySettings();
  entry.Serial = "SIM-0001";
  entry.Path = "sim:generator-1";
  // A job of usual length, not confirmed (the longer echo text): one page,
  // the echo's text whole (it wraps).
  const SheetJob usual = {QStringLiteral("Headend North, rack 4"), QStringLiteral("N-12 / fibre node 3"),
                          QStringLiteral("Alexandra Fieldworth-Marchetti"),
                          QStringLiteral("Pilot levels checked after the amplifier swap; both bands as planned.\n"
                                         "Return path not touched.")};
  QList<SheetText> page = LayOutSettingsSheet(SettingsSheetRows(entry, usual, QStringLiteral("1.4.0.8")));
  VerifyPage(page);
  QVERIFY(std::all_of(page.begin(), page.end(), [](const SheetText& text) { return text.Page == 0; }));
  const auto echo = std::find_if(page.begin(), page.end(), [](const SheetText& text) {
    return text.Text.startsWith(QLatin1String("not confirmed"));
  });
  QVERIFY(echo != page.end());
  QVERIFY(echo->Box.height() > SheetTextHeight({QRectF(0, 0, 1000, 0), QStringLiteral("not")}) * 1.5);

  // Labels as long as some languages make them: their column widens; where
  // the widest column holds such a label on one line (the fonts decide:
  // Windows' are wider), each stays on one line and the sheet on one page.
  QList<SheetRow> longLabels = SettingsSheetRows(entry, usual, QStringLiteral("1.4.0.8"));
  const QString longLabel = QStringLiteral("Upper band: level (dBmV), as held");
  for (SheetRow& row : longLabels) row.Label = longLabel;
  page = LayOutSettingsSheet(longLabels);
  VerifyPage(page);
  const double oneLine = SheetTextHeight({QRectF(0, 0, 1000, 0), longLabel});
  const bool fits = SheetTextHeight({QRectF(0, 0, SheetLabelMaxWidth, 0), longLabel}) == oneLine;
  for (const SheetText& text : page) {
    if (fits) QCOMPARE(text.Page, 0);
    if (text.Text != longLabel) continue;
    QVERIFY(text.Box.width() > SheetLabelMinWidth);
    if (fits) QCOMPARE(text.Box.height(), oneLine);
  }

  // Every field at its longest, in wide letters without a space, a serial
  // and a path of a USB string's length: nothing leaves the page, and the
  // sheet goes on to a second page rather than cut anything.
  entry.Serial = std::string(126, 'W');
  entry.Path = "\\\\?\\hid#vid_0000&pid_0000#" + std::string(90, 'W') + "#{4d1e55b2-f16f-11cf-88cb-001111000030}";
  entry.Message = std::string(200, 'M');
  const QString wide(SheetFieldMaxLength, QLatin1Char('W'));
  QStringList notes;
  for (int line = 0; line < SheetNotesMaxLines; ++line)
    notes << QString(SheetNotesMaxLength / SheetNotesMaxLines - 1, QLatin1Char('W'));
  const SheetJob longest = {wide, wide, wide, BoundedSheetNotes(notes.join(QLatin1Char('\n')))};
  const QList<SheetRow> rows = SettingsSheetRows(entry, longest, QStringLiteral("1.4.0.8"));
  page = LayOutSettingsSheet(rows);
  VerifyPage(page);
  QVERIFY(page.back().Page > 0);
  for (const SheetRow& row : rows) {
    QVERIFY2(std::any_of(page.begin(), page.end(), [&row](const SheetText& text) { return text.Text == row.Value; }),
             qPrintable(row.Label));
  }

  // Written: a PDF of as many pages as laid out.
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
  QCOMPARE(WriteSettingsSheet(page, pdf), QString());
  QFile file(pdf);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  QCOMPARE(written.count("/Type /Page\n") + written.count("/Type /Page\r") + written.count("/Type /Page "),
           page.back().Page + 1);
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
