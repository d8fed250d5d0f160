// The window's languages: each translation loads and reaches the window, the
// texts made below it and Qt's own; numbers take the language's decimal
// separator; a missing translation stays English; the choice is remembered.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextBoundaryFinder>
#include <QtTest>
#include <algorithm>

#include "SettingsFixtures.h"
#include "core/OperatorText.h"
#include "core/uConst.h"
#include "device/GeneratorSession.h"
#include "device/SimulatedBus.h"
#include "ui/BandBox.h"
#include "ui/Dialogs.h"
#include "ui/Language.h"
#include "ui/SettingsSheet.h"
#include "ui/StatusBar.h"
#include "ui/uMain.h"
#include "WindowFixture.h"

using namespace tessaline;

namespace {

void Choose(const QString& code) {
  StoreChosenLanguage(code);
  LoadLanguage();
}

QString Translated(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Choose(QString()); }

  void eachLanguageReachesTheWindow_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("standardLabel");
    QTest::addColumn<QString>("point");
    QTest::newRow("de") << "de"
                        << "TV-Norm:"
                        << ",";
    QTest::newRow("es") << "es"
                        << "Norma TV:"
                        << ",";
    QTest::newRow("pt_BR") << "pt_BR"
                           << "Padrão TV:"
                           << ",";
    QTest::newRow("ru") << "ru"
                        << "ТВ-стандарт:"
                        << ",";
    QTest::newRow("zh_CN") << "zh_CN"
                           << "电视制式："
                           << ".";
  }

  void eachLanguageReachesTheWindow() {
    QFETCH(QString, code);
    QFETCH(QString, standardLabel);
    QFETCH(QString, point);
    Choose(code);
    QCOMPARE(LanguageInUse(), code);
    SimulatedBus bus;
    T_frmMain form(bus);
    QCOMPARE(form.Label10->text(), standardLabel);
    QCOMPARE(form.gb_Low->title(), Translated("tessaline::T_frmMain", " Low band < 300MHz "));
    QVERIFY(form.gb_Low->title() != QStringLiteral(" Low band < 300MHz "));
    QVERIFY(form.ContextMenu->findChild<QMenu*>(QStringLiteral("LanguageMenu")) != nullptr);
    // The help, its body included, speaks the language too.
    auto* help = form.findChild<QAction*>(QStringLiteral("a_Help"));
    QVERIFY(help != nullptr);
    help->trigger();
    auto* helpWindow = form.findChild<QDialog*>(QStringLiteral("HelpWindow"));
    QVERIFY(helpWindow != nullptr);
    QVERIFY(helpWindow->windowTitle() != QStringLiteral("Tessaline help"));
    QVERIFY(!helpWindow->findChild<QTextBrowser*>()->toPlainText().contains(QLatin1String("Right-click")));
    QCOMPARE(ShownNumber(QStringLiteral("160.001 MHz, 20.0 dBmV")),
             QStringLiteral("160") + point + QStringLiteral("001 MHz, 20") + point + QStringLiteral("0 dBmV"));
  }

  // Every translated label, button, band caption and status text fits the
  // window's fixed layout in the window's font, wherever the English fits.
  // English first: the layout's own texts fit, so the measure is sound.
  void everyTextFits_data() {
    QTest::addColumn<QString>("code");
    for (const LanguageChoice& language : Languages()) QTest::newRow(qPrintable(language.Code)) << language.Code;
  }

  void everyTextFits() {
    QFETCH(QString, code);
    if (code == QLatin1String("zh_CN") && QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
      QSKIP("no font for Simplified Chinese here");
    Choose(code);
    SimulatedBus bus;
    T_frmMain form(bus);
    QStringList cut;
    // A label's box reaches up to its control.
    for (const QLabel* label : form.findChildren<QLabel*>()) {
      if (label->isHidden()) continue;
      if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
        cut << label->objectName() + QStringLiteral(": ") + label->text();
    }
    for (const QPushButton* button : {form.btn_LowOnOff, form.btn_HighOnOff}) {
      for (const char* text : {"On", "Off"}) {
        const QString shown = Translated("tessaline::T_frmMain", text);
        // The style's bevel and margins on both sides.
        if (button->fontMetrics().horizontalAdvance(shown) + 12 > button->width())
          cut << button->objectName() + QStringLiteral(": ") + shown;
      }
    }
    for (const BandBox* box : {form.gb_Low, form.gb_High}) {
      // The caption starts 8 pixels in and must end before the frame's corner.
      const int width = QFontMetrics(box->CaptionFont()).horizontalAdvance(box->title()) + BandBox::CaptionStroke;
      if (8 + width > box->width() - 8) cut << box->objectName() + QStringLiteral(": ") + box->title();
    }
    // Status texts: each must fit its panel where the English one does.
    const QList<std::pair<int, QString>> statuses = {
        {0, Translated("tessaline::T_frmMain", "App.ver.: %1").arg(QStringLiteral("1.4.0.8"))},
        {0, Translated("tessaline::T_frmMain", "Right-click: menu")},
        {2, Translated("tessaline::T_frmMain", "No generator connected")},
        {2, Translated("tessaline::T_frmMain", "%1  Hardware: %2").arg(QStringLiteral("SIM-0001"), "1")},
        {3, Translated("tessaline::T_frmMain", "Confirmed %1").arg(QStringLiteral("12:34:56"))},
    };
    for (const auto& [panel, text] : statuses) {
      form.SB1->SetPanelText(panel, text);
      if (form.SB1->PanelElided(panel)) cut << QStringLiteral("status panel %1: %2").arg(panel).arg(text);
    }
    // While the production line runs, its status has the room of both panels.
    form.SB1->SetPanelWidth(2, form.SB1->PanelRect(2).width() + form.SB1->PanelRect(3).width());
    const QString line = Translated("tessaline::ProductionLineMode", "%1; plug in a generator")
                             .arg(Translated("tessaline::ProductionLineMode", "%1 done, %2 confirmed").arg(12).arg(11));
    form.SB1->SetPanelText(2, line);
    if (form.SB1->PanelElided(2)) cut << QStringLiteral("status panel 2: ") + line;
    form.SB1->SetPanelWidth(2, form.SB1->PanelRect(2).width() - form.SB1->PanelRect(3).width());
    // An outcome longer than its panel shows its first words whole, cut
    // after a word and marked; a click tells the rest.
    const QString low = Translated("Operator", "Low band");
    const QStringList outcomes = {
        Translated("tessaline::T_frmMain", "The last change was not confirmed; what the generator holds is shown"),
        Translated("tessaline::T_frmMain", "%1 generators present; the Generator submenu chooses").arg(3),
        Translated("tessaline::T_frmMain", "Nothing to undo: no write to this generator was confirmed"),
        Translated("tessaline::T_frmMain", "%1: choose a code for the new channel; nothing was sent yet").arg(low),
        Translated("tessaline::T_frmMain", "Generator %1 is in use now: what was typed and not sent was put back")
            .arg(QStringLiteral("SIM-0002")),
    };
    for (const QString& outcome : outcomes) {
      form.SB1->SetPanelText(3, outcome);
      QString shown = form.SB1->ShownText(3);
      if (shown == outcome) continue;
      const bool marked = shown.endsWith(QChar(0x2026));
      shown.chop(1);
      QTextBoundaryFinder words(QTextBoundaryFinder::Word, outcome);
      words.setPosition(shown.size());
      if (!marked || shown.trimmed().isEmpty() || !outcome.startsWith(shown) || !words.isAtBoundary() ||
          form.SB1->fontMetrics().horizontalAdvance(form.SB1->ShownText(3)) > form.SB1->PanelRect(3).width())
        cut << QStringLiteral("status panel 3 shows \"%1\" of: %2").arg(form.SB1->ShownText(3), outcome);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
  }

  // A text filled below the window is translated with its values, each of
  // them translated where it is a text of its own, a number shown with the
  // language's separator; line by line.
  void operatorTextsAreTranslatedWithTheirValues() {
    Choose(QStringLiteral("de"));
    TDeviceSettings held = testing::Baseline();
    TDeviceSettings sent = held;
    sent.LowLevel = static_cast<std::uint8_t>(held.LowLevel + 2);
    SessionResult result;
    result.Outcome = SessionOutcome::EchoDiffers;
    result.Step = SessionStep::Echo;
    result.Differences = DifferingFields(held, sent);
    const std::string english = WordsFor(result).Message;
    QCOMPARE(OperatorText(english), QStringLiteral("Fehler beim Geräte-Echo.\n"
                                                   "Im Generator steht Unteres Band Pegel 20,0 dBmV; "
                                                   "gesendet wurde 22,0 dBmV."));
    // The English stays for the command-line tool and the records.
    QCOMPARE(QString::fromStdString(english), QStringLiteral("Error get device echo.\n"
                                                             "The generator holds Low band Level 20.0 dBmV; "
                                                             "22.0 dBmV was sent."));
    // A value is put in once, never searched for placeholders again.
    const std::string path = Fill(OPERATOR_TEXT("Operator", "%1: the generator %2 answers."), {"/dev/%2", "S-1"});
    QCOMPARE(OperatorText(path), QStringLiteral("/dev/%2: der Generator S-1 antwortet."));
  }

  // The settings sheet speaks the window's language: the date with its
  // month's name and the time zone named, the bands' on and off.
  void settingsSheetInTheLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("on");
    QTest::newRow("en") << "en"
                        << "December"
                        << "on";
    QTest::newRow("de") << "de"
                        << "Dezember"
                        << "ein";
    QTest::newRow("es") << "es"
                        << "diciembre"
                        << "encendida";
    QTest::newRow("pt_BR") << "pt_BR"
                           << "dezembro"
                           << "ligada";
    QTest::newRow("ru") << "ru"
                        << "декабря"
                        << "вкл.";
    QTest::newRow("zh_CN") << "zh_CN"
                           << "12月"
                           << "开";
  }

  void settingsSheetInTheLanguage() {
    QFETCH(QString, code);
    QFETCH(QString, month);
    QFETCH(QString, on);
    Choose(code);
    const QString shown = SheetDateTime("2026-12-18T10:42:07+01:00");
    QVERIFY2(
        shown.contains(month) && shown.contains(QLatin1String("2026")) && shown.contains(QLatin1String("10:42:07")),
        qPrintable(shown));
    QVERIFY2(shown.contains(QLatin1String("UTC+01:00")), qPrintable(shown));
    ProductionEntry entry;
    entry.Time = "2026-12-18T10:42:07+01:00";
    entry.Settings = testing::Baseline();
    entry.Settings->LowOn = 1;
    const QList<SheetRow> rows = SettingsSheetRows(entry, {}, QStringLiteral("1.4.0.8"));
    const auto onOff = std::find_if(rows.begin(), rows.end(), [](const SheetRow& row) {
      return row.Label == Translated("tessaline::SettingsSheet", "On/off");
    });
    QVERIFY(onOff != rows.end());
    QCOMPARE(onOff->Value, on);
  }

  void aTextWithoutTranslationStaysEnglish() {
    Choose(QStringLiteral("ru"));
    QCOMPARE(OperatorText("Permission denied: /dev/hidraw3"), QStringLiteral("Permission denied: /dev/hidraw3"));
    QCOMPARE(OperatorText(TextTimeOut), QStringLiteral("Превышено время ожидания операции."));
    Choose(QStringLiteral("en"));
    QCOMPARE(LanguageInUse(), QStringLiteral("en"));
    QCOMPARE(OperatorText(TextTimeOut), QStringLiteral("Time out operation."));
    SimulatedBus bus;
    T_frmMain form(bus);
    QCOMPARE(form.Label10->text(), QStringLiteral("TV standard:"));
  }

  // Qt's own texts (dialog buttons, edit menus) come in the same language,
  // where Qt's translations are installed (on Linux from the system).
  void qtsOwnTextsFollow() {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")) &&
        !QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/translations/qtbase_de.qm")))
      QSKIP("Qt's translations are not installed here");
    Choose(QStringLiteral("de"));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
  }

  // Nothing chosen: the system's language where a translation exists.
  void followsTheSystem() {
    Choose(QString());
    const QLocale::Language system = QLocale::system().language();
    if (system == QLocale::German) {
      QCOMPARE(LanguageInUse(), QStringLiteral("de"));
    } else if (system == QLocale::English || system == QLocale::C) {
      QCOMPARE(LanguageInUse(), QStringLiteral("en"));
    } else {
      QSKIP("the system speaks a language this test does not expect");
    }
  }

  void theChoiceIsRememberedAndAnUnknownOneIgnored() {
    StoreChosenLanguage(QStringLiteral("pt_BR"));
    QCOMPARE(ChosenLanguage(), QStringLiteral("pt_BR"));
    QSettings().setValue("Language", QStringLiteral("xx"));
    QCOMPARE(ChosenLanguage(), QString());

    QMenu menu;
    QWidget parent;
    AddLanguageMenu(menu, &parent);
    QStringList shown;
    const MessageHandler before =
        SetMessageHandler([&shown](QWidget*, MessageKind, const QString&, const QString& text) { shown << text; });
    auto* russian = menu.findChild<QAction*>(QStringLiteral("a_Language_ru"));
    QVERIFY(russian != nullptr);
    russian->trigger();
    QCOMPARE(ChosenLanguage(), QStringLiteral("ru"));
    QCOMPARE(shown.size(), 1);
    menu.findChild<QAction*>(QStringLiteral("a_Language_system"))->trigger();
    QCOMPARE(ChosenLanguage(), QString());
    SetMessageHandler(before);
    // One entry per language and one for the system's.
    QCOMPARE(menu.findChildren<QAction*>(QRegularExpression(QStringLiteral("^a_Language_"))).size(),
             static_cast<qsizetype>(Languages().size() + 1));
  }
};

// The choice goes to settings of this test's own, never the user's.
int main(int argc, char** argv) {
  return testing::RunWithPrivateSettings<LanguageTest>(argc, argv, "TessalineLanguageTest");
}

#include "LanguageTest.moc"
