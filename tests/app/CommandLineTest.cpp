// The window's command line, answered by the real program: help, version,
// refused arguments and a start without a display. Each run has a private
// home, in case a window opened by mistake.

#include <QProcess>
#include <QtTest>

#include "PrivateHome.h"

namespace {

constexpr int WaitMs = 15000;

struct Answer {
  int ExitCode = -1;
  QString Out;
  QString Err;
};

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

  // `x11Display`: an X display named in DISPLAY instead of the offscreen platform.
  Answer run(const QStringList& arguments, bool display, const QString& x11Display = {}) {
    const PrivateHome home;
    QProcessEnvironment env =
        home.Environment(display && x11Display.isEmpty() ? QStringLiteral("offscreen") : QString());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QLatin1String(name));
    if (!x11Display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), x11Display);

    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(TESSALINE_BINARY), arguments);
    Answer answer;
    // An answer comes at once; a window would keep the process running.
    if (!tool.waitForFinished(WaitMs)) {
      tool.kill();
      tool.waitForFinished();
      return answer;
    }
    answer.ExitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -2;
    // Lines as the program wrote them (Windows text streams end them with CR LF).
    answer.Out =
        QString::fromLocal8Bit(tool.readAllStandardOutput()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    answer.Err =
        QString::fromLocal8Bit(tool.readAllStandardError()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return answer;
  }

 private slots:
  void answers_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out");  // each must be in stdout; empty list: nothing on stdout
    QTest::addColumn<QString>("err");      // the one line on stderr, in part; empty: nothing on stderr

    // The usage line names the program, not the path it was started by.
    const QStringList help{
        "Usage: tessaline [options] [FILE]\n", "--help", "--version", "--simulate", "--verbose", "--lang"};
    const QStringList version{"Tessaline " TESSALINE_VERSION "\n"};
#ifdef Q_OS_WIN
    // Windows has no display to lack: the window's platform is always there.
    const std::initializer_list<bool> displays = {true};
#else
    const std::initializer_list<bool> displays = {true, false};
#endif
    for (const bool display : displays) {
      const QString where = display ? QStringLiteral(", display") : QStringLiteral(", no display");
      QTest::newRow(qPrintable("--help" + where)) << QStringList{"--help"} << display << 0 << help << QString();
      QTest::newRow(qPrintable("-h" + where)) << QStringList{"-h"} << display << 0 << help << QString();
      QTest::newRow(qPrintable("/?" + where)) << QStringList{"/?"} << display << 0 << help << QString();
      QTest::newRow(qPrintable("--version" + where))
          << QStringList{"--version"} << display << 0 << version << QString();
      QTest::newRow(qPrintable("mistyped option" + where))
          << QStringList{"--simulat"} << display << 2 << QStringList() << "tessaline: Unknown option 'simulat'.";
      QTest::newRow(qPrintable("second argument" + where))
          << QStringList{"--simulate", "p.tessaline.json", "extra"} << display << 2 << QStringList()
          << "unexpected argument 'extra'";
      QTest::newRow(qPrintable("unknown language" + where))
          << QStringList{"--lang", "xx"} << display << 2 << QStringList() << "tessaline: unknown language 'xx'";
      QTest::newRow(qPrintable("language without a code" + where))
          << QStringList{"--lang"} << display << 2 << QStringList() << "tessaline: Missing value after '--lang'.";
    }
#ifndef Q_OS_WIN
    QTest::newRow("start without a display") << QStringList() << false << 1 << QStringList() << "tessaline-cli";
    QTest::newRow("simulated start without a display")
        << QStringList{"--simulate", "--verbose"} << false << 1 << QStringList() << "tessaline-cli";
#endif
  }

#ifndef Q_OS_WIN
  // A display that is named but does not answer: one line and exit code 1,
  // as without a display, never Qt's abort.
  void unreachableDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("start") << QStringList();
    QTest::newRow("simulated start") << QStringList{"--simulate"};
  }

  void unreachableDisplay() {
    QFETCH(QStringList, arguments);
    // No X server listens on this display's socket.
    const Answer answer = run(arguments, true, QStringLiteral(":59999"));
    QCOMPARE(answer.ExitCode, 1);
    QVERIFY(answer.Out.isEmpty());
    QCOMPARE(answer.Err, QStringLiteral("tessaline: the display :59999 does not answer; "
                                        "tessaline-cli reads and sets the generator from a terminal\n"));
  }
#endif

  void answers() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, exitCode);
    QFETCH(QStringList, out);
    QFETCH(QString, err);
    const Answer answer = run(arguments, display);
    QCOMPARE(answer.ExitCode, exitCode);
    if (out.isEmpty()) QVERIFY2(answer.Out.isEmpty(), qPrintable(answer.Out));
    for (const QString& part : out) QVERIFY2(answer.Out.contains(part), qPrintable(answer.Out));
    if (err.isEmpty()) {
      QVERIFY2(answer.Err.isEmpty(), qPrintable(answer.Err));
    } else {
      // One line, and Qt's own abort text never.
      QVERIFY2(answer.Err.contains(err), qPrintable(answer.Err));
      QCOMPARE(answer.Err.count(QLatin1Char('\n')), 1);
      QVERIFY2(answer.Err.endsWith(QLatin1Char('\n')), qPrintable(answer.Err));
    }
  }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
