// The window and the command-line tool on one simulated bench: what the CLI
// writes while the window is open is what the window finds, and a plug or
// unplug made with `tessaline-cli simulator` reaches the window as a real
// one would.

#include <QProcess>
#include <QPushButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "device/SimulatedBench.h"
#include "ui/uMain.h"
#include "WindowFixture.h"

using namespace tessaline;

namespace {

constexpr int WaitMs = 10000;

class SharedBenchTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(runtime_.isValid());
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The bench of this test alone, for the window here and the CLI started.
#ifdef Q_OS_WIN
    qputenv("LOCALAPPDATA", QDir::toNativeSeparators(runtime_.path()).toLocal8Bit());
#else
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
#endif
  }

  void windowAndCliShareTheGenerator();

 private:
  QTemporaryDir runtime_;
};

// Runs tessaline-cli with `args`; its exit code.
int Cli(const QStringList& args) {
  QProcess cli;
  cli.start(QStringLiteral(TESSALINE_CLI_PATH), args);
  if (!cli.waitForFinished(WaitMs)) return -1;
  if (cli.exitCode() != 0) qWarning() << args << cli.readAllStandardError();
  return cli.exitCode();
}

}  // namespace

void SharedBenchTest::windowAndCliShareTheGenerator() {
  QCOMPARE(Cli({QStringLiteral("simulator"), QStringLiteral("reset")}), 0);
  SimulatedBench bench;
  testing::WindowFixture window(bench, testing::SimulatedHooks());
  T_frmMain& form = *window.Form;
  QVERIFY(window.Open());
  QCOMPARE(form.ed_PilotAeroLevel->text(), QStringLiteral("20.0"));

  // tessaline-cli set while the window is open, then a change in the window:
  // the window shows what the generator holds, says so, and sends nothing.
  QCOMPARE(
      Cli({QStringLiteral("--simulate"), QStringLiteral("set"), QStringLiteral("--high-level"), QStringLiteral("27")}),
      0);
  QTest::mouseClick(form.btn_LowOnOff, Qt::LeftButton);
  QCOMPARE(window.Log.Texts().size(), 1);
  QVERIFY2(window.Log.Texts().front().contains(QLatin1String("changed elsewhere")),
           qPrintable(window.Log.Texts().front()));
  QCOMPARE(form.ed_PilotMidLevel->text(), QStringLiteral("27.0"));
  const TDeviceSettings held = bench.Generators().front().Settings;
  QCOMPARE(held.LowOn, std::uint8_t{1});
  QCOMPARE(held.HighLevel, std::uint8_t{27});

  // A second generator plugged in and the first unplugged, from outside.
  QCOMPARE(Cli({QStringLiteral("simulator"), QStringLiteral("plug")}), 0);
  QVERIFY(QTest::qWaitFor([&] { return form.Service.Controller().Devices().size() == 2; }, WaitMs));
  QCOMPARE(Cli({QStringLiteral("simulator"), QStringLiteral("unplug"), QStringLiteral("--serial"),
                QStringLiteral("SIM-0002")}),
           0);
  QCOMPARE(Cli({QStringLiteral("simulator"), QStringLiteral("unplug")}), 0);
  QVERIFY(QTest::qWaitFor([&] { return !form.DeviceConnected(); }, WaitMs));
  QCOMPARE(Cli({QStringLiteral("simulator"), QStringLiteral("plug"), QStringLiteral("--serial"),
                QStringLiteral("SIM-0001")}),
           0);
  QVERIFY(QTest::qWaitFor([&] { return form.DeviceConnected() && form.GeneratorSerial() == QLatin1String("SIM-0001"); },
                          WaitMs));
  QVERIFY(QTest::qWaitFor([&] { return form.Editor.Settings().HighLevel == 27; }, WaitMs));
  QCOMPARE(form.ed_PilotMidLevel->text(), QStringLiteral("27.0"));
}

QTEST_MAIN(SharedBenchTest)
#include "SharedBenchTest.moc"
