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

#include "uInit.h"

namespace {

constexpr int FormWidth = 200;
constexpr int FormHeight = 100;

QPoint centred() {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  return screen.topLeft() + QPoint((screen.width() - FormWidth) / 2, (screen.height() - FormHeight) / 2);
}

QString formatted(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return QString::fromLatin1(text);
}

}  // namespace

class uInitTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> settingsDir_;

  QString settingsFile() const { return settingsDir_->filePath(QStringLiteral("KESTRAVON/Tessaline.conf")); }

  void writeSettings(const QByteArray& text) const {
    QDir().mkpath(QFileInfo(settingsFile()).path());
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

 private slots:
  // A fresh settings file per case, so no cached copy is ever read.
  void init() {
    settingsDir_ = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_->path());
  }

  void loadPlacesTheWindow_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("nothing stored") << QByteArray() << centred();
    QTest::newRow("on the screen") << QByteArray("[MainForm]\nLeft=120\nTop=80\n") << QPoint(120, 80);
    QTest::newRow("partly beyond left and top") << QByteArray("[MainForm]\nLeft=-30\nTop=-5\n") << QPoint(-30, -5);
    QTest::newRow("empty left") << QByteArray("[MainForm]\nLeft=\nTop=40\n") << QPoint(0, 40);
    QTest::newRow("left not a number") << QByteArray("[MainForm]\nLeft=abc\nTop=40\n") << QPoint(0, 40);
    QTest::newRow("left beyond 32 bits") << QByteArray("[MainForm]\nLeft=2147483648\nTop=40\n") << QPoint(0, 40);
    QTest::newRow("top missing") << QByteArray("[MainForm]\nLeft=50\n") << QPoint(50, 0);
    QTest::newRow("left of another type") << QByteArray("[MainForm]\nLeft=@Rect(1 2 3 4)\nTop=40\n") << QPoint(0, 40);
    QTest::newRow("left a list") << QByteArray("[MainForm]\nLeft=1, 2\nTop=40\n") << QPoint(0, 40);
    QTest::newRow("values outside the group") << QByteArray("Left=120\nTop=80\n") << centred();
    QTest::newRow("off every screen") << QByteArray("[MainForm]\nLeft=5000\nTop=5000\n") << centred();
    const QByteArray nearRightEdge = QByteArray::number(QGuiApplication::primaryScreen()->geometry().right() - 20);
    QTest::newRow("barely on the screen") << "[MainForm]\nLeft=" + nearRightEdge + "\nTop=10\n" << centred();
  }

  void loadPlacesTheWindow() {
    QFETCH(QByteArray, stored);
    QFETCH(QPoint, expected);
    if (!stored.isEmpty()) writeSettings(stored);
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

    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("[MainForm]\nLeft=-40\nTop=25\n"), text.constData());

    QWidget next;
    next.setFixedSize(FormWidth, FormHeight);
    LoadMainFormPosition(next);
    QCOMPARE(next.pos(), QPoint(-40, 25));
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
      return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    };
    if (!switchToDecimalComma()) QSKIP("the de_DE.UTF-8 locale is not installed");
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
