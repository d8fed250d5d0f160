// The window on the machine's real HID stack (hidapi, the udev monitor and
// its notices, the hidraw nodes) with generators emulated by umockdev: it
// follows what udev tells, as on a technician's laptop. Runs with umockdev's
// preload library (see CMakeLists.txt); checks what the operator sees.

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "EmulatedGenerators.h"
#include "WindowFixture.h"
#include "ui/StatusBar.h"

using namespace tessaline;
using namespace tessaline::testing;

namespace {

constexpr int WaitMs = WindowFixture::WaitMs;

// Every panel of the status bar in words, the lamp's included.
QString StatusWords(QWidget& form) {
  auto* bar = form.findChild<StatusBar*>(QStringLiteral("SB1"));
  QString words;
  for (int panel = 0; bar && panel < bar->PanelCount(); ++panel) words += bar->PanelWords(panel) + QLatin1Char('\n');
  return words;
}

MainWindowHooks RealHooks() {
  MainWindowHooks hooks;
  hooks.WatchHotplug = true;  // the udev monitor, as the program runs
  return hooks;
}

TDeviceSettings WithHighLevel(int level) {
  TDeviceSettings settings = SimulatedGenerator::FactorySettings();
  settings.HighLevel = static_cast<std::uint8_t>(level);
  return settings;
}

}  // namespace

class RealStackWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const std::string why = EmulatedGenerators::Unavailable();
    if (!why.empty()) QSKIP(why.c_str());
  }

  // Plugged, a second plugged, the one in use pulled out in the middle of an
  // exchange, and plugged again onto the same node: the window follows udev.
  void followsTheGeneratorsUdevTellsOf() {
    EmulatedGenerators generators;
    const int first = generators.Plug("SIM-0001", WithHighLevel(12));
    const std::unique_ptr<HidBackend> backend = CreateHidapiBackend();
    WindowFixture window(*backend, RealHooks());
    T_frmMain& form = *window.Form;
    QVERIFY(window.Open());
    auto* highLevel = form.findChild<QLineEdit*>(QStringLiteral("ed_PilotMidLevel"));
    QVERIFY(highLevel);
    QCOMPARE(highLevel->text(), QStringLiteral("12.0"));
    QVERIFY(StatusWords(form).contains(QStringLiteral("Lamp: generator connected")));

    // A second one: udev tells, the window takes it and says so.
    const int second = generators.Plug("SIM-0002", WithHighLevel(14));
    QVERIFY(QTest::qWaitFor([&] { return !window.Log.Messages.empty(); }, WaitMs));
    QCOMPARE(window.Log.Messages[0].Title, QStringLiteral("Another generator in use"));
    QCOMPARE(window.Log.Messages[0].Text,
             QStringLiteral("Generator SIM-0002 at /dev/hidraw1 is now in use instead of SIM-0001."));
    QTRY_COMPARE_WITH_TIMEOUT(highLevel->text(), QStringLiteral("14.0"), WaitMs);
    generators.Unplug(first);

    // Pulled out as it takes the next write: the lamp goes red, the panel
    // says so, and nothing is sent to the node afterwards.
    KernelFaults pulled;
    pulled.VanishAfterWrites = generators.WritesTaken(second) + 1;
    generators.SetKernelFaults(second, pulled);
    auto* lowOnOff = form.findChild<QPushButton*>(QStringLiteral("btn_LowOnOff"));
    QVERIFY(lowOnOff);
    QTest::mouseClick(lowOnOff, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(StatusWords(form).contains(QStringLiteral("Lamp: no generator connected")), WaitMs);
    QVERIFY(StatusWords(form).contains(QStringLiteral("No generator connected")));
    const int writes = generators.WritesTaken(second);
    QTest::qWait(2500);  // past a live read's interval
    QCOMPARE(generators.WritesTaken(second), writes);

    // Back on the same node, as the kernel does: opened afresh, read anew.
    const int opens = generators.Opens(second);
    QCOMPARE(generators.Plug("SIM-0002", WithHighLevel(16), EmulatedDescriptor::Generator, second), second);
    QTRY_COMPARE_WITH_TIMEOUT(highLevel->text(), QStringLiteral("16.0"), WaitMs);
    QVERIFY(generators.Opens(second) > opens);
    QVERIFY(StatusWords(form).contains(QStringLiteral("Lamp: generator connected")));
  }
};

int main(int argc, char** argv) {
  return RunWithPrivateSettings<RealStackWindowTest>(argc, argv, "tessaline-realstack-window-tests");
}

#include "RealStackWindowTest.moc"
