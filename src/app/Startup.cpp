// The window program's start-up: one instance runs per user; a later start
// brings it forward and ends. `--simulate` works on the user's simulated bench
// instead of the machine's HID devices; `--verbose` turns on the logging
// categories tessaline.device and tessaline.app (stderr); `--lang` chooses
// the window's language and is remembered; `--help` and `--version` answer
// without a window. A profile named on the command line (as a file manager
// opens it) is shown against the generator in use; a later start hands its
// profile to the running instance.

#include "app/Startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>

#include "core/uConst.h"
#include "device/HidBackend.h"
#include "device/SimulatedBench.h"
#include "ui/Language.h"
#include "ui/uMain.h"
#include "ui/Logging.h"
#include "app/AppTrace.h"
#include "app/CommandLine.h"
#include "app/DisplayGuard.h"
#include "app/Platform.h"
#include "app/SingleInstance.h"
#include "app/uInit.h"

namespace tessaline {

namespace {

void NameApplication() {
  QCoreApplication::setOrganizationName(QString::fromLatin1(OrganisationName));
  QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationName));
  QCoreApplication::setApplicationVersion(VersionText());
}

// Without a display Qt could not make the window and would abort; the
// command line is still answered, and a start points to the CLI.
int StartWithoutDisplay(int argc, char* argv[]) {
  QCoreApplication core(argc, argv);
  NameApplication();
  const WindowCommandLine commandLine = ReadWindowCommandLine(QCoreApplication::arguments());
  if (!commandLine.Run) return commandLine.ExitCode;
  std::fprintf(stderr, "%s\n", NoDisplayMessage);
  return 1;
}

}  // namespace

int RunWindowProgram(int argc, char* argv[], const StartupHooks& startup) {
  AttachParentConsole();
  if (!DisplayAvailable(argc, argv)) return StartWithoutDisplay(argc, argv);
  std::optional<DisplayGuard> guard(std::in_place);
  QApplication app(argc, argv);
  guard.reset();
  NameApplication();
  const WindowCommandLine commandLine = ReadWindowCommandLine(QApplication::arguments());
  if (!commandLine.Run) return commandLine.ExitCode;
  RouteLogOutput(commandLine.Verbose);
  if (commandLine.Verbose) EnableVerboseLogging();
  RouteDeviceLog();
  InstallAppTrace();
  if (!commandLine.Language.isNull())
    StoreChosenLanguage(commandLine.Language == QLatin1String("system") ? QString() : commandLine.Language);
  LoadLanguage();

  SingleInstance instance;
  QString error;
  switch (instance.Claim(error)) {
    case SingleInstance::Role::Second:
      if (commandLine.ProfileFile.isEmpty()) {
        instance.AskFirstToComeForward();
      } else if (!instance.AskFirstToOpenProfile(commandLine.ProfileFile)) {
        std::fprintf(stderr, "tessaline: the path %s is too long to hand to the running window\n",
                     qPrintable(commandLine.ProfileFile));
        return 2;
      }
      return 0;
    case SingleInstance::Role::Failed: {
      const QString message = QCoreApplication::translate("Startup", "Tessaline cannot start. %1").arg(error);
      std::fprintf(stderr, "%s\n", qPrintable(message));
      QMessageBox::critical(nullptr, QCoreApplication::translate("Startup", "Error"), message);
      return 1;
    }
    case SingleInstance::Role::First: break;
  }

  // Requests may arrive before the window exists; they then have no effect,
  // but the last profile handed over is opened once it is shown.
  T_frmMain* shownForm = nullptr;
  QString profileToOpen = commandLine.ProfileFile;
  instance.OnComeForward = [&shownForm] { ActivateRunningInstance(shownForm); };
  instance.OnOpenProfile = [&shownForm, &profileToOpen](const QString& path) {
    AppTrace(QStringLiteral("profile ") + path);
    if (shownForm != nullptr) {
      // Out of the channel's handler: the window may ask a question.
      T_frmMain* form = shownForm;
      QTimer::singleShot(0, form, [form, path] { form->OpenProfile(path); });
    } else {
      profileToOpen = path;
    }
  };

  const bool simulated = commandLine.Simulate;
  const std::unique_ptr<HidBackend> backend = simulated ? std::make_unique<SimulatedBench>() : CreateHidapiBackend();

  MainWindowHooks hooks;
  hooks.InitAppGlobals = InitAppGlobals;
  hooks.LoadMainFormPosition = LoadMainFormPosition;
  hooks.SaveMainFormPosition = SaveMainFormPosition;
  hooks.FirstStart = TakeFirstStart;
  hooks.VersionText = VersionText();
  hooks.LicenceNotes = LicenceNotes();
  hooks.Simulated = simulated;
  hooks.WatchHotplug = true;
  hooks.PollDevices = simulated;

  if (startup.BeforeWindow) startup.BeforeWindow();
  T_frmMain form(*backend, std::move(hooks));
  if (startup.WindowMade) startup.WindowMade(form);
  shownForm = &form;
  form.show();
  if (!profileToOpen.isEmpty()) instance.OnOpenProfile(profileToOpen);
  const int result = QApplication::exec();
  shownForm = nullptr;  // the window's teardown may still let requests in
  return result;
}

}  // namespace tessaline
