// Start-up globals and the stored window position, in process.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <clocale>
#include <cstdio>
#include <memory>

#include "app/uInit.h"

using namespace tessaline;

namespace {

constexpr int FormWidth = 200;
constexpr int FormHeight = 100;

QPoint centred() {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  return screen.topLeft() + QPoint((screen.width() - FormWidth) / 2, (screen.height() - FormHeight) / 2);
}

QString formatted(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return QString::fromLatin1(text);
}

}  // namespace

// Sets the C library's numbers to a decimal-comma locale, under the names
// of glibc and of the Windows runtime; false when none is installed.
static bool setDecimalCommaNumbers() {
  for (const char* name : {"de_DE.UTF-8", "German_Germany.1252", "de-DE"})
    if (std::setlocale(LC_NUMERIC, name) != nullptr) return true;
  return false;
}

// A stored value: its key in the settings, or none for a missing one.
struct Stored {
  QString key;
  QVariant value;
};
using StoredValues = QList<Stored>;
Q_DECLARE_METATYPE(StoredValues)

class uInitTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> settingsDir_;

  // Where the position is kept: a configuration file (here in a temporary
  // folder), or on Windows the registry, under this test's own application
  // name, so a developer's own stored position is never touched.
  static QSettings toolSettings() { return QSettings(); }

 private slots:
  void initTestCase() {
    QCoreApplication::setOrganizationName(QStringLiteral("KESTRAVON"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline uInit test"));
  }

  // Fresh settings per case, so no cached copy is ever read.
  void init() {
    settingsDir_ = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_->path());
    toolSettings().clear();
  }

  void cleanupTestCase() { toolSettings().clear(); }

  // The values go through QSettings, so they are stored as the platform
  // stores them: a QString as text (a registry string), an int as a
  // registry number on Windows, a list and a rectangle as what QSettings makes of them.
  void loadPlacesTheWindow_data() {
    QTest::addColumn<StoredValues>("stored");
    QTest::addColumn<QPoint>("expected");
    const auto text = [](const char* left, const char* top) {
      return StoredValues{{QStringLiteral("MainForm/Left"), QString::fromLatin1(left)},
                          {QStringLiteral("MainForm/Top"), QString::fromLatin1(top)}};
    };
    const auto leftAs = [](const QVariant& left) {
      return StoredValues{{QStringLiteral("MainForm/Left"), left},
                          {QStringLiteral("MainForm/Top"), QStringLiteral("40")}};
    };
    QTest::newRow("nothing stored") << StoredValues() << centred();
    QTest::newRow("on the screen") << text("120", "80") << QPoint(120, 80);
    // A window that lies on a screen is moved wholly into its work area.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("partly beyond left and top") << text("-30", "-5") << area.topLeft();
    const QByteArray nearRight = QByteArray::number(area.right() - FormWidth / 2);
    const QByteArray nearBottom = QByteArray::number(area.bottom() - 2);
    QTest::newRow("partly beyond right and bottom")
        << text(nearRight.constData(), nearBottom.constData())
        << QPoint(area.right() + 1 - FormWidth, area.bottom() + 1 - FormHeight);
    QTest::newRow("empty left") << text("", "40") << QPoint(0, 40);
    QTest::newRow("left not a number") << text("abc", "40") << QPoint(0, 40);
    QTest::newRow("left beyond 32 bits") << text("2147483648", "40") << QPoint(0, 40);
    QTest::newRow("top missing") << StoredValues{{QStringLiteral("MainForm/Left"), QStringLiteral("50")}}
                                 << QPoint(50, 0);
    QTest::newRow("left of another type") << leftAs(QRect(1, 2, 3, 4)) << QPoint(0, 40);
    QTest::newRow("left a list") << leftAs(QStringList{QStringLiteral("1"), QStringLiteral("2")}) << QPoint(0, 40);
#ifdef Q_OS_WIN
    // A configuration file holds only text; the registry also holds numbers.
    QTest::newRow("left a registry number") << leftAs(120) << QPoint(0, 40);
#endif
    QTest::newRow("values outside the group")
        << StoredValues{{QStringLiteral("Left"), QStringLiteral("120")}, {QStringLiteral("Top"), QStringLiteral("80")}}
        << centred();
    QTest::newRow("off every screen") << text("5000", "5000") << centred();
    const QByteArray nearRightEdge = QByteArray::number(QGuiApplication::primaryScreen()->geometry().right() - 20);
    QTest::newRow("barely on the screen") << text(nearRightEdge.constData(), "10") << centred();
  }

  void loadPlacesTheWindow() {
    QFETCH(StoredValues, stored);
    QFETCH(QPoint, expected);
    {
      QSettings settings = toolSettings();
      for (const Stored& value : stored) settings.setValue(value.key, value.value);
    }
    QWidget form;
    form.setFixedSize(FormWidth, FormHeight);
    form.move(7, 7);
    LoadMainFormPosition(form);
    QCOMPARE(form.pos(), expected);
  }

  void saveStoresSignedDecimalTextThatLoadsBack() {
    QWidget closing;
    closing.setFixedSize(FormWidth, FormHeight);
    closing.move(-40, 25);
    SaveMainFormPosition(closing);

    const QSettings settings = toolSettings();
    for (const auto& [key, text] : {std::pair{"MainForm/Left", "-40"}, std::pair{"MainForm/Top", "25"}}) {
      const QVariant value = settings.value(QLatin1String(key));
      QCOMPARE(value.typeId(), QMetaType::QString);
      QCOMPARE(value.toString(), QLatin1String(text));
    }
#ifndef Q_OS_WIN
    QFile file(toolSettings().fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("[MainForm]\nLeft=-40\nTop=25\n"), text.constData());
#endif

    QWidget next;
    next.setFixedSize(FormWidth, FormHeight);
    LoadMainFormPosition(next);
    // Back on the screen, moved into its work area.
    QCOMPARE(next.pos(), QPoint(QGuiApplication::primaryScreen()->availableGeometry().left(), 25));
  }

  // The About box's notes: the copyright, and each path on a line of its own
  // that a message box cannot break.
  // The menu is named on a fresh profile's first start only.
  void firstStartIsTakenOnce() {
    QVERIFY(TakeFirstStart());
    QVERIFY(!TakeFirstStart());
    QVERIFY(!TakeFirstStart());
    toolSettings().clear();
    QVERIFY(TakeFirstStart());
  }

  void licenceNotesNameTheCopyrightAndKeepPathsWhole() {
    const QStringList lines = LicenceNotes().split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("Copyright \u00a9 2026 Kestravon LLC"));
    QCOMPARE(lines.value(1), QStringLiteral("Licence: MIT"));
    QVERIFY(lines.value(2).startsWith(QStringLiteral("Third-party notices: ")));
    for (const QString& line : lines.mid(2)) {
      const QString path = line.section(QStringLiteral(": "), 1);
      QVERIFY2(!path.isEmpty() && !path.contains(QLatin1Char(' ')), qPrintable(line));
    }
  }

  void decimalPointStaysDotAfterLocaleChange_data() {
    QTest::addColumn<bool>("toApplication");
    QTest::newRow("announced to the application") << true;
    QTest::newRow("announced to a widget") << false;
  }

  void decimalPointStaysDotAfterLocaleChange() {
    QFETCH(bool, toApplication);
    const auto switchToDecimalComma = [] {
      QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
      return setDecimalCommaNumbers();
    };
    if (!switchToDecimalComma()) QSKIP("no German locale is installed");
    QCOMPARE(formatted(1.5), QStringLiteral("1,5"));

    InitAppGlobals();
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
    QCOMPARE(formatted(1.5), QStringLiteral("1.5"));

    QVERIFY(switchToDecimalComma());
    QWidget widget;
    QEvent announcement(QEvent::LocaleChange);
    QCoreApplication::sendEvent(toApplication ? static_cast<QObject*>(qApp) : &widget, &announcement);
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
    QCOMPARE(QLocale().toString(2.25), QStringLiteral("2.25"));
    QCOMPARE(formatted(1.5), QStringLiteral("1.5"));
  }
};

QTEST_MAIN(uInitTest)
#include "uInitTest.moc"
