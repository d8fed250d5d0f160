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
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <map>
#include <memory>
#include <tuple>
#include <nlohmann/json.hpp>

#include "core/ProductionRecord.h"
#include "ui/ProfileCompare.h"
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
  void theLineAsksFirstAndVerifiesByPlan();
  void comparingWithAProfileMarksWhatDiffersAndSendsNothing();
};

QString ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A bench of its own in a private folder of `dir`, as a user's runtime
// folder is, with SIM-0001 answering. None when the folder cannot be made.
std::unique_ptr<SimulatedBench> PrivateBench(const QTemporaryDir& dir) {
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (!QDir().mkpath(dir.filePath(QStringLiteral("bench")))) return nullptr;
  auto bench = std::make_unique<SimulatedBench>(dir.filePath(QStringLiteral("bench")).toStdString());
  bench->Reset();
  return bench;
}

// As PrivateBench, and SIM-0002 carries the generator's IDs and never answers.
std::unique_ptr<SimulatedBench> BenchWithSilentSecond(const QTemporaryDir& dir) {
  auto bench = PrivateBench(dir);
  if (bench == nullptr) return nullptr;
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
  // Its files are named as the platform writes paths, and what the profile
  // sets is said in one line.
  QCOMPARE(files->text(), QStringLiteral("Profile: %1\nRecord: %2\nNTSC; low 14/123MHz code 1 27.0 dBmV on; high off")
                              .arg(QDir::toNativeSeparators(profile), QDir::toNativeSeparators(log)));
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

// The value of the row labelled `label` (in the bands' table: the low
// band's, or the high band's with `high`); a null string without one.
QString Value(const QList<SheetRow>& rows, const QString& label, bool high = false) {
  for (const SheetRow& row : rows) {
    if (row.Label == label) return high ? row.High : row.Value;
  }
  return {};
}

// The sheet as pdftotext reads it, each line as laid out on the page.
QStringList PdfLines(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
    qWarning("pdftotext (poppler-utils, installed by scripts/setup) did not read %s", qPrintable(path));
    return {};
  }
  return QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\n'));
}

// The line that starts with `label` (after blanks), its columns apart.
QStringList PdfColumns(const QStringList& lines, const QString& label) {
  for (const QString& line : lines) {
    if (line.trimmed().startsWith(label)) return line.trimmed().split(QRegularExpression(QStringLiteral(" {2,}")));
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
  QVERIFY(secondShown->Notes.isEmpty());  // they were the last unit's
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
      {"Echo", "confirmed: the generator's echo carried every field written"},
  };
  for (const auto& [label, value] : expected)
    QCOMPARE(Value(rows, QString::fromLatin1(label)), QString::fromLatin1(value));
  QVERIFY(Value(rows, QStringLiteral("Message")).isNull());  // only when there is one
  // The bands side by side: a row per field, the low band's value, then the high band's.
  const std::tuple<const char*, const char*, const char*> bands[] = {
      {"", "Low band", "High band"},          {"On/off", "on", "on"},
      {"Channel", "14/123MHz", "37/303MHz"},  {"Code", "1", "1"},
      {"Level (dBmV)", "21.0", "20.0"},       {"Pilot1 (MHz)", "120.005", "300.005"},
      {"Pilot2 (MHz)", "126.005", "306.005"},
  };
  for (const auto& [label, low, high] : bands) {
    QCOMPARE(Value(rows, QString::fromLatin1(label)), QString::fromLatin1(low));
    QCOMPARE(Value(rows, QString::fromLatin1(label), true), QString::fromLatin1(high));
  }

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
  // Read back as text: the date as people write it, with its time zone, and
  // the bands as two columns of one table.
  const QStringList lines = PdfLines(sheet);
#ifdef Q_OS_WIN
  // pdftotext is the build machine's own program, which the Windows build
  // run under wine cannot start: the sheet's text is read on Linux.
  if (lines.isEmpty()) QSKIP("pdftotext cannot be started from the Windows build");
#endif
  const QString text = lines.join(QLatin1Char(' ')).simplified();
  const QDate today = QDate::currentDate();
  const QRegularExpression date(
      QStringLiteral("Date and time (%1|%2), \\d\\d:\\d\\d:\\d\\d [^()]*\\(?UTC")
          .arg(QRegularExpression::escape(QLocale(QStringLiteral("en")).toString(today, QLocale::LongFormat)),
               QRegularExpression::escape(
                   QLocale(QStringLiteral("en")).toString(today.addDays(-1), QLocale::LongFormat))));
  QVERIFY2(text.contains(date), qPrintable(text));
  QCOMPARE(PdfColumns(lines, QStringLiteral("Low band")), (QStringList{"Low band", "High band"}));
  QCOMPARE(PdfColumns(lines, QStringLiteral("Channel")), (QStringList{"Channel", "14/123MHz", "37/303MHz"}));
  QCOMPARE(PdfColumns(lines, QStringLiteral("Level (dBmV)")), (QStringList{"Level (dBmV)", "21.0", "20.0"}));
  QCOMPARE(PdfColumns(lines, QStringLiteral("Pilot2 (MHz)")), (QStringList{"Pilot2 (MHz)", "126.005", "306.005"}));

  // The generator changed elsewhere: what it holds now was not confirmed.
  TDeviceSettings elsewhere = bench.Generators().front().Settings;
  elsewhere.LowLevel = 25;
  bench.Load("SIM-0001", elsewhere);
  AnswerSheetJob(job);
  rows = SaveSettingsSheet(form);
  QCOMPARE(Value(rows, QStringLiteral("Level (dBmV)")), QStringLiteral("25.0"));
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
    for (const QString& value : {row.Value, row.High}) {
      QVERIFY2(value.isEmpty() || std::any_of(page.begin(), page.end(),
                                              [&value](const SheetText& text) { return text.Text == value; }),
               qPrintable(row.Label));
    }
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

  // On USB devices with no device of the generator's IDs at all, the answer
  // points to the simulated bench as well; not where such a device is seen.
  const QString tryBench =
      QStringLiteral("To try the window without a generator, start it on the simulated bench: tessaline --simulate");
  for (const bool plugged : {false, true}) {
    testing::WindowFixture usb(testing::Baseline(), plugged);
    usb.Form->show();
    usb.Form->a_WhyNoGenerator->trigger();
    QCOMPARE(usb.Log.Texts().size(), 1);
    QCOMPARE(usb.Log.Texts().front().endsWith(QLatin1Char('\n') + tryBench), !plugged);
  }
}

// Writes `text` to `path`.
bool WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Settings writes each generator of `bench` took, by serial.
std::map<std::string, std::uint64_t> SettingsWrites(SimulatedBench& bench) {
  std::map<std::string, std::uint64_t> writes;
  for (const BenchGenerator& generator : bench.Generators()) writes[generator.Serial] = generator.SettingsWrites;
  return writes;
}

// Two generators present as the line starts are named and, answered No,
// left alone; write answered No makes it verify only; a plan gives each
// serial its profile, and a serial not in it is left untouched.
void ProductionLineTest::theLineAsksFirstAndVerifiesByPlan() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const std::unique_ptr<SimulatedBench> owned = PrivateBench(dir);
  QVERIFY(owned != nullptr);
  SimulatedBench& bench = *owned;
  bench.Plug("SIM-0002", std::nullopt);
  TDeviceSettings other = SimulatedGenerator::FactorySettings();
  other.LowLevel = 27;
  QVERIFY(WriteText(dir.filePath(QStringLiteral("factory.json")),
                    QByteArray::fromStdString(SettingsToJson(SimulatedGenerator::FactorySettings()).dump())));
  QVERIFY(
      WriteText(dir.filePath(QStringLiteral("other.json")), QByteArray::fromStdString(SettingsToJson(other).dump())));
  const QString plan = dir.filePath(QStringLiteral("plan.csv"));
  QVERIFY(WriteText(plan, "serial,profile\r\nSIM-0003,factory.json\r\nSIM-0004,other.json\r\n"));
  const QString log = dir.filePath(QStringLiteral("record.jsonl"));

  QStringList files = {plan, log};
  const FileNameHandler previousFiles =
      SetFileNameHandler([&files](QWidget*, FileDialogKind, const QString&) { return files.takeFirst(); });
  testing::WindowFixture window(bench, testing::SimulatedHooks());
  T_frmMain& form = *window.Form;
  QVERIFY(window.Open());
  QVERIFY(QTest::qWaitFor([&] { return form.Service.Generators().size() == 2; }, WaitMs));
  QStringList questions;
  const QuestionHandler previousQuestions =
      SetQuestionHandler([&questions](QWidget*, const QString&, const QString& text, const QString&) {
        questions << text;
        return QuestionAnswer{false, true};
      });

  form.a_ProductionLine->trigger();
  QVERIFY(form.ProductionLine->Running());
  QCOMPARE(questions.size(), 2);
  QVERIFY2(questions[0].startsWith(QLatin1String("Write the profile to each generator?")), qPrintable(questions[0]));
  QCOMPARE(questions[1],
           QStringLiteral("Generators are plugged in already: SIM-0001, SIM-0002. Include them in the line?"));
  QListWidget* list = form.ProductionLine->DoneList();
  const QLabel* title = list->window()->findChild<QLabel*>();
  QCOMPARE(title->text(),
           QStringLiteral("Plan: %1\nRecord: %2\nRows in the plan: 2, a profile per serial\nVerify only: nothing is "
                          "written.")
               .arg(QDir::toNativeSeparators(plan), QDir::toNativeSeparators(log)));
  const auto listed = [&](const QString& text) {
    return QTest::qWaitFor([&] { return !list->findItems(text, Qt::MatchContains).isEmpty(); }, WaitMs);
  };
  QVERIFY(listed(QStringLiteral("SIM-0001 left alone: plugged in before the start")));
  QVERIFY(listed(QStringLiteral("SIM-0002 left alone: plugged in before the start")));

  bench.Plug("SIM-0003", std::nullopt);
  QVERIFY(listed(QStringLiteral("SIM-0003 matches")));
  bench.Plug("SIM-0004", std::nullopt);
  QVERIFY(listed(
      QStringLiteral("SIM-0004 differs: Low band Level: the generator holds 20.0 dBmV; the profile has 27.0 dBmV.")));
  bench.Plug("SIM-0005", std::nullopt);
  QVERIFY(listed(QStringLiteral("SIM-0005 not in plan")));
  QCOMPARE(form.SB1->PanelText(2), QStringLiteral("2 done, 1 match; last SIM-0004 differs"));
  for (const auto& [serial, writes] : SettingsWrites(bench)) QCOMPARE(writes, std::uint64_t{0});

  // The record: one line per generator the line took, none for those left alone.
  QStringList results;
  for (const QString& line : ReadAll(log).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const auto record = nlohmann::json::parse(line.toStdString());
    results << QString::fromStdString(record.at("serial").get<std::string>() + " " +
                                      record.at("result").get<std::string>());
  }
  QCOMPARE(results, QStringList({QStringLiteral("SIM-0003 matches"), QStringLiteral("SIM-0004 differs"),
                                 QStringLiteral("SIM-0005 not in plan")}));
  form.ProductionLine->Stop();
  SetQuestionHandler(previousQuestions);
  SetFileNameHandler(previousFiles);
}

void ProductionLineTest::comparingWithAProfileMarksWhatDiffersAndSendsNothing() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const std::unique_ptr<SimulatedBench> owned = PrivateBench(dir);
  QVERIFY(owned != nullptr);
  SimulatedBench& bench = *owned;
  TDeviceSettings profile = SimulatedGenerator::FactorySettings();
  profile.LowLevel = 27;
  profile.HighOn = 0;
  const QString differs = dir.filePath(QStringLiteral("differs.json"));
  const QString same = dir.filePath(QStringLiteral("same.json"));
  const QString broken = dir.filePath(QStringLiteral("broken.json"));
  QVERIFY(WriteText(differs, QByteArray::fromStdString(SettingsToJson(profile).dump())));
  QVERIFY(WriteText(same, QByteArray::fromStdString(SettingsToJson(SimulatedGenerator::FactorySettings()).dump())));
  QVERIFY(WriteText(broken, "{"));
  QString answer;
  const FileNameHandler previousFiles =
      SetFileNameHandler([&answer](QWidget*, FileDialogKind, const QString&) { return answer; });
  testing::WindowFixture window(bench, testing::SimulatedHooks());
  T_frmMain& form = *window.Form;
  QVERIFY(window.Open());
  QVERIFY(form.a_CompareProfile->isEnabled());

  answer = differs;
  form.a_CompareProfile->trigger();
  QCOMPARE(window.Log.Texts().size(), 1);
  QCOMPARE(window.Log.Texts().back(),
           QStringLiteral("The generator differs from the profile %1; nothing was sent:\n"
                          "Low band Level: the generator holds 20.0 dBmV; the profile has 27.0 dBmV.\n"
                          "High band On/Off: the generator holds On; the profile has Off.")
               .arg(QDir::toNativeSeparators(differs)));
  const std::vector<QWidget*> marked = form.Comparison->MarkedControls();
  QCOMPARE(marked, (std::vector<QWidget*>{form.ed_PilotAeroLevel, form.Panel2}));
  QCOMPARE(SettingsWrites(bench)["SIM-0001"], std::uint64_t{0});

  // A profile the generator holds: no mark; one that does not read: why.
  answer = same;
  form.a_CompareProfile->trigger();
  QCOMPARE(window.Log.Texts().back(),
           QStringLiteral("The generator holds the profile %1.").arg(QDir::toNativeSeparators(same)));
  QVERIFY(form.Comparison->MarkedControls().empty());
  answer = broken;
  form.a_CompareProfile->trigger();
  QVERIFY2(window.Log.Texts().back().startsWith(
               QStringLiteral("The generator was not compared with %1: ").arg(QDir::toNativeSeparators(broken))),
           qPrintable(window.Log.Texts().back()));

  // The marks go once what the window shows changes.
  answer = differs;
  form.a_CompareProfile->trigger();
  QCOMPARE(form.Comparison->MarkedControls().size(), std::size_t{2});
  bench.Load("SIM-0001", profile);
  QVERIFY(QTest::qWaitFor([&] { return form.Comparison->MarkedControls().empty(); }, WaitMs));
  QCOMPARE(SettingsWrites(bench)["SIM-0001"], std::uint64_t{0});
  SetFileNameHandler(previousFiles);
}

QTEST_MAIN(ProductionLineTest)
#include "ProductionLineTest.moc"
