// The window under test, set up one way for every window test: a simulated
// generator (or a backend of the test's own), the main window attached to
// it, and every message and question recorded instead of shown. Waits end
// on outcomes (the model has the generator's settings, a generator is in
// use), never on the words the window shows.

#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "device/SimulatedGenerator.h"
#include "ui/Dialogs.h"
#include "ui/uMain.h"
#include "SettingsFixtures.h"

namespace tessaline::testing {

struct Message {
  MessageKind Kind;
  QString Title;
  QString Text;
};

// Records every message and question while it lives; questions are
// answered with Answer.
class MessageLog {
 public:
  MessageLog();
  ~MessageLog();
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  QStringList Texts() const;

  std::vector<Message> Messages;
  QStringList Questions;
  QuestionAnswer Answer{true, true};

 private:
  MessageHandler previous_;
  QuestionHandler previousQuestions_;
};

class WindowFixture {
 public:
  // Long enough for a sanitized build on a loaded machine.
  static constexpr int WaitMs = 10000;

  // The window on Generator, which holds `settings`.
  explicit WindowFixture(const TDeviceSettings& settings = Baseline(), bool plugged = true, MainWindowHooks hooks = {});
  // The window on a backend of the test's own (a bus, a bench, a generator
  // that loses writes); Generator is then not the window's.
  explicit WindowFixture(HidBackend& backend, MainWindowHooks hooks = {});
  WindowFixture(const WindowFixture&) = delete;
  WindowFixture& operator=(const WindowFixture&) = delete;

  // Shows the window and lets the first device scan run: when a device with
  // the generator's IDs is plugged in, until the model holds its settings.
  bool Open(int timeoutMs = WaitMs);
  // Until the model holds the settings of a generator in use.
  bool WaitForSettings(int timeoutMs = WaitMs);

  SimulatedGenerator Generator;
  MessageLog Log;
  std::unique_ptr<T_frmMain> Form;

 private:
  HidBackend& backend_;
};

// The hooks of `tessaline --simulate`: the window follows plug-ins on the bench.
MainWindowHooks SimulatedHooks();

// Runs the Qt Test object `Test` with settings of its own (a temporary
// folder, an application name of the test's), never the user's.
template <typename Test>
int RunWithPrivateSettings(int argc, char** argv, const char* application) {
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("KESTRAVON"));
  QCoreApplication::setApplicationName(QString::fromLatin1(application));
  Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace tessaline::testing
