// Entry of the Tessaline window. One instance runs per user; a later start
// brings it forward and ends. `--simulate` attaches the simulated generator
// instead of the machine's HID devices; no other argument is read.

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <memory>

#include "../device/HidBackend.h"
#include "../device/SimulatedGenerator.h"
#include "../ui/uMain.h"
#include "ExitWhenShown.h"
#include "SingleInstance.h"
#include "TestHooks.h"
#include "uInit.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("KESTRAVON"));
  QApplication::setApplicationName(QStringLiteral("Tessaline"));
  QApplication::setApplicationVersion(VersionText());
  InstallTestTrace();

  SingleInstance instance;
  QString error;
  switch (instance.Claim(error)) {
    case SingleInstance::Role::Second:
      instance.AskFirstToComeForward();
      return 0;
    case SingleInstance::Role::Failed: {
      const QString message = QStringLiteral("Tessaline cannot start. ") + error;
      std::fprintf(stderr, "%s\n", qPrintable(message));
      QMessageBox::critical(nullptr, QStringLiteral("Error"), message);
      return 1;
    }
    case SingleInstance::Role::First:
      break;
  }

  // Requests may arrive before the window exists; they then have no effect.
  QWidget* shownForm = nullptr;
  instance.OnComeForward = [&shownForm] { ActivateRunningInstance(shownForm); };

  const bool simulated = QApplication::arguments().contains(QStringLiteral("--simulate"));
  const std::unique_ptr<tessaline::HidBackend> backend =
      simulated ? std::make_unique<tessaline::SimulatedGenerator>() : tessaline::CreateHidapiBackend();

  TMainWindowHooks hooks;
  hooks.InitAppGlobals = InitAppGlobals;
  hooks.LoadMainFormPosition = LoadMainFormPosition;
  hooks.SaveMainFormPosition = SaveMainFormPosition;
  hooks.VersionText = VersionText();
  hooks.Simulated = simulated;
  hooks.WatchHotplug = !simulated;

  DelayWindowForTests();
  T_frmMain form(*backend, std::move(hooks));
  InstallTestHooks(form);
  ExitWhenShown(form);
  shownForm = &form;
  form.show();
  const int result = QApplication::exec();
  shownForm = nullptr;  // the window's teardown may still let requests in
  return result;
}
