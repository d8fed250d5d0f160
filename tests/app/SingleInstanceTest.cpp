// The single-instance guard and the start/close cycle, with real processes
// of the tool on the offscreen platform. Each test has its own home, runtime
// and temporary directories, so it meets neither the user's instance nor
// another test's.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "PrivateHome.h"

namespace {

constexpr int StartTimeoutMs = 15000;

// One process of the tool whose trace lines on stderr can be awaited.
class Tool {
 public:
  explicit Tool(const QProcessEnvironment& environment) { process_.setProcessEnvironment(environment); }
  ~Tool() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished();
    }
  }

  // The shipped program, or its test build when a behaviour hook is asked for.
  void start(const QStringList& extra = {}) {
    const QProcessEnvironment env = process_.processEnvironment();
    const bool hooked = env.contains(QStringLiteral("TESSALINE_TEST_HOOK")) ||
                        env.contains(QStringLiteral("TESSALINE_EXIT_WHEN_SHOWN"));
    process_.start(QString::fromUtf8(hooked ? TESSALINE_TESTING_BINARY : TESSALINE_BINARY),
                   QStringList{QStringLiteral("--simulate")} + extra);
  }

  // True once `text` has appeared on stderr; false when the process ends or
  // the time is up first.
  bool waitFor(const QString& text) {
    QDeadlineTimer deadline(StartTimeoutMs);
    while (!trace().contains(text)) {
      if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return false;
      process_.waitForReadyRead(100);
    }
    return true;
  }

  bool finish() {
    const bool finished = process_.waitForFinished(StartTimeoutMs);
    trace();
    return finished && process_.exitStatus() == QProcess::NormalExit;
  }

  QString trace() {
    stderr_ += QString::fromLocal8Bit(process_.readAllStandardError());
    return stderr_;
  }

  QProcess& process() { return process_; }

 private:
  QProcess process_;
  QString stderr_;
};

bool runningUnderWine() {
#ifdef Q_OS_WIN
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT

  std::unique_ptr<PrivateHome> home_;

  QString dir(const QString& name) const { return home_->Path(name); }

  QProcessEnvironment environment(const QString& hook = {}) const {
    QProcessEnvironment env = home_->Environment(QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tessaline.app.debug=true"));
    if (!hook.isEmpty()) env.insert(QStringLiteral("TESSALINE_TEST_HOOK"), hook);
    return env;
  }

  // A later start must end at once with exit code 0 and without a window.
  void startSecond() {
    Tool second(environment());
    second.start();
    QVERIFY2(second.finish(), qPrintable(second.trace()));
    QCOMPARE(second.process().exitCode(), 0);
    QVERIFY2(!second.trace().contains(QStringLiteral("shown")), qPrintable(second.trace()));
    QVERIFY2(!second.trace().contains(QStringLiteral("listening")), qPrintable(second.trace()));
  }

  // The tool's settings as it sees them: the test home's configuration file,
  // or on Windows the registry (of the wine prefix under test).
  std::unique_ptr<QSettings> toolSettings() const {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir(QStringLiteral("home/.config")));
    return std::make_unique<QSettings>(QStringLiteral("KESTRAVON"), QStringLiteral("Tessaline"));
  }

  void writeStoredPosition(const QString& left, const QString& top) const {
    const auto settings = toolSettings();
    settings->setValue(QStringLiteral("MainForm/Left"), left);
    settings->setValue(QStringLiteral("MainForm/Top"), top);
  }

  // "Left Top" as stored, both as decimal text.
  QString storedPosition() const {
    const auto settings = toolSettings();
    const QVariant left = settings->value(QStringLiteral("MainForm/Left"));
    const QVariant top = settings->value(QStringLiteral("MainForm/Top"));
    if (left.typeId() != QMetaType::QString || top.typeId() != QMetaType::QString) return {};
    return left.toString() + QLatin1Char(' ') + top.toString();
  }

 private slots:
  void init() {
    home_ = std::make_unique<PrivateHome>();
    QVERIFY(home_->IsValid());
  }

  // --simulate is the user's simulated bench, which tessaline-cli sets up:
  // the window takes the generator found there and sees one plugged in later.
  void simulateUsesTheUsersBench() {
    const auto cli = [this](const QStringList& args) {
      QProcess process;
      process.setProcessEnvironment(environment());
      process.start(QStringLiteral(TESSALINE_CLI_PATH), QStringList{QStringLiteral("simulator")} + args);
      return process.waitForFinished(StartTimeoutMs) && process.exitCode() == 0;
    };
    QVERIFY(cli({QStringLiteral("unplug")}));
    QVERIFY(cli({QStringLiteral("plug"), QStringLiteral("--serial"), QStringLiteral("LAB-9")}));

    Tool tool(environment());
    tool.start({QStringLiteral("--verbose")});
    QVERIFY2(tool.waitFor(QStringLiteral("checked out sim:generator-2 (serial LAB-9)")), qPrintable(tool.trace()));
    QVERIFY(cli({QStringLiteral("plug"), QStringLiteral("--serial"), QStringLiteral("LAB-10")}));
    QVERIFY2(tool.waitFor(QStringLiteral("(serial LAB-10)")), qPrintable(tool.trace()));
  }

  void secondStartBringsTheFirstForward_data() {
    QTest::addColumn<QString>("hook");
    QTest::addColumn<QString>("ready");
    QTest::addColumn<QStringList>("effects");
    QTest::newRow("visible") << QString() << "shown T_frmMain" << QStringList{"forward raise T_frmMain"};
    QTest::newRow("minimised") << "minimize"
                               << "state T_frmMain minimized"
                               << QStringList{"forward restore T_frmMain", "state T_frmMain normal"};
    QTest::newRow("showing a message box") << "messagebox"
                                           << "shown QMessageBox" << QStringList{"forward raise QMessageBox"};
  }

  void secondStartBringsTheFirstForward() {
    QFETCH(QString, hook);
    QFETCH(QString, ready);
    QFETCH(QStringList, effects);
    Tool first(environment(hook));
    first.start();
    QVERIFY2(first.waitFor(ready), qPrintable(first.trace()));

    startSecond();
    for (const QString& effect : effects) QVERIFY2(first.waitFor(effect), qPrintable(first.trace()));
    QCOMPARE(first.process().state(), QProcess::Running);
  }

  // A profile, as a file manager opens it: the first start shows it against
  // the generator (a box asks or tells), a later start hands its own over,
  // the path made whole where it was started.
  void aProfileIsOpenedAndHandedToTheRunningInstance() {
    const QString folder = dir(QStringLiteral("home/my profiles"));
    QVERIFY(QDir().mkpath(folder));
    QFile profile(folder + QStringLiteral("/n\u00f6de 7.tessaline.json"));
    QVERIFY(profile.open(QIODevice::WriteOnly));
    profile.write(R"({"tvStandard":0})");
    profile.close();
    const QString path = QFileInfo(profile).absoluteFilePath();

    Tool first(environment());
    first.start({path});
    QVERIFY2(first.waitFor(QStringLiteral("shown T_frmMain")), qPrintable(first.trace()));
    QVERIFY2(first.waitFor(QStringLiteral("profile ") + path), qPrintable(first.trace()));
    QVERIFY2(first.waitFor(QStringLiteral("shown QMessageBox")), qPrintable(first.trace()));

    Tool second(environment());
    second.process().setWorkingDirectory(folder);
    second.start({QFileInfo(profile).fileName()});
    QVERIFY2(second.finish(), qPrintable(second.trace()));
    QCOMPARE(second.process().exitCode(), 0);
    QVERIFY2(!second.trace().contains(QStringLiteral("shown")), qPrintable(second.trace()));
    QVERIFY2(first.waitFor(QStringLiteral("forward raise QMessageBox")), qPrintable(first.trace()));
    QTRY_COMPARE_WITH_TIMEOUT(first.trace().count(QStringLiteral("profile ") + path), 2, StartTimeoutMs);
  }

  void secondStartBeforeTheWindowExistsHasNoEffect() {
    if (runningUnderWine()) QSKIP("Starting the second process under wine takes longer than the window is held back");
    Tool first(environment(QStringLiteral("late-window")));
    first.start();
    QVERIFY2(first.waitFor(QStringLiteral("listening")), qPrintable(first.trace()));
    startSecond();
    QVERIFY2(first.waitFor(QStringLiteral("forward none")), qPrintable(first.trace()));
    QVERIFY2(!first.trace().contains(QStringLiteral("shown")), qPrintable(first.trace()));

    // The first start then carries on as usual.
    QVERIFY2(first.waitFor(QStringLiteral("shown T_frmMain")), qPrintable(first.trace()));
    QVERIFY(!first.trace().contains(QStringLiteral("forward raise")));
  }

  void startAfterAKilledInstanceRunsAsFirst() {
    {
      Tool killed(environment());
      killed.start();
      QVERIFY2(killed.waitFor(QStringLiteral("shown T_frmMain")), qPrintable(killed.trace()));
      killed.process().kill();
      QVERIFY(killed.process().waitForFinished());
    }
#ifdef Q_OS_WIN
    // A named pipe ends with its process: only the lock file is left, in the
    // user's local application data (Windows takes it from the user's
    // account, not from the environment).
    const QStringList leftBehind =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tessaline"))
            .entryList({QStringLiteral("tessaline-*")}, QDir::Files);
    QCOMPARE(leftBehind.size(), 1);
#else
    const QStringList leftBehind =
        QDir(dir(QStringLiteral("run"))).entryList({QStringLiteral("tessaline-*")}, QDir::System | QDir::Files);
    QCOMPARE(leftBehind.size(), 2);  // the lock file and the server's socket
#endif

    Tool next(environment());
    next.start();
    QVERIFY2(next.waitFor(QStringLiteral("shown T_frmMain")), qPrintable(next.trace()));
    startSecond();
    QVERIFY2(next.waitFor(QStringLiteral("forward raise T_frmMain")), qPrintable(next.trace()));
  }

  void failureToListenIsAStartUpError() {
#ifdef Q_OS_WIN
    QSKIP(
        "Named pipes have no name-length limit that a test can reach from outside without also "
        "breaking the lock file; runs on Linux and other Unix systems");
#endif
    // A socket path longer than the system allows cannot be listened on.
    const QString longRuntime = dir(QStringLiteral("run/") + QString(120, QLatin1Char('r')));
    QVERIFY(QDir().mkpath(longRuntime));
    QVERIFY(QFile::setPermissions(longRuntime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), longRuntime);

    Tool failing(env);
    failing.start();
    QVERIFY2(failing.waitFor(QStringLiteral("Tessaline cannot start.")), qPrintable(failing.trace()));
    QVERIFY2(failing.waitFor(QStringLiteral("shown QMessageBox")), qPrintable(failing.trace()));
    QVERIFY(!failing.trace().contains(QStringLiteral("T_frmMain")));
  }

  void closeStoresThePositionAndTheNextStartOpensThere() {
    // Off every screen: the window opens centred and stores that place.
    writeStoredPosition(QStringLiteral("5000"), QStringLiteral("5000"));
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("TESSALINE_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    QPoint centred;
    {
      Tool run(env);
      run.start();
      QVERIFY2(run.finish(), qPrintable(run.trace()));
      QCOMPARE(run.process().exitCode(), 0);
      const auto match = QRegularExpression(QStringLiteral("shown T_frmMain (-?\\d+) (-?\\d+)")).match(run.trace());
      QVERIFY2(match.hasMatch(), qPrintable(run.trace()));
      centred = QPoint(match.captured(1).toInt(), match.captured(2).toInt());
      QVERIFY(centred.x() > 0 && centred.y() > 0);
    }
    QCOMPARE(storedPosition(), QStringLiteral("%1 %2").arg(centred.x()).arg(centred.y()));

    writeStoredPosition(QStringLiteral("25"), QStringLiteral("30"));
    Tool next(env);
    next.start();
    QVERIFY2(next.finish(), qPrintable(next.trace()));
    QVERIFY2(next.trace().contains(QStringLiteral("shown T_frmMain 25 30")), qPrintable(next.trace()));
  }

  void verboseShowsWhatTheDeviceLayerDoes() {
    QProcessEnvironment env = environment();
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    Tool run(env);
    run.start({QStringLiteral("--verbose")});
    // Every report written is logged: a read request as such, a write with
    // the settings JSON of tessaline-cli.
    for (const QString& line : {QStringLiteral("tessaline.device: checked out sim:generator-1"),
                                QStringLiteral("tessaline.device: sending read request"),
                                QStringLiteral("tessaline.device: read exchange: answered, answer command 16"),
                                QStringLiteral("tessaline.app: shown T_frmMain")}) {
      QVERIFY2(run.waitFor(line), qPrintable(run.trace()));
    }
  }

  void closeCompletesWhenThePositionCannotBeStored() {
#ifdef Q_OS_WIN
    QSKIP("wine's registry cannot be made to refuse the tool's write from outside; runs on Linux");
#endif
    QFile blocker(dir(QStringLiteral("not-a-directory")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), blocker.fileName());
    env.insert(QStringLiteral("TESSALINE_EXIT_WHEN_SHOWN"), QStringLiteral("1"));

    Tool run(env);
    run.start();
    QVERIFY2(run.finish(), qPrintable(run.trace()));
    QCOMPARE(run.process().exitCode(), 0);
    QVERIFY2(run.trace().contains(QStringLiteral("could not be stored")), qPrintable(run.trace()));
  }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
