#include "hooks/TestHooks.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "hooks/ExitWhenShown.h"

namespace {

constexpr int LateWindowDelayMs = 1500;

bool hookIs(const char* name) { return qEnvironmentVariable("TESSALINE_TEST_HOOK") == QLatin1String(name); }

}  // namespace

void DelayWindowForTests() {
  if (!hookIs("late-window")) return;
  QEventLoop loop;
  QTimer::singleShot(LateWindowDelayMs, &loop, &QEventLoop::quit);
  loop.exec();
}

void InstallTestHooks(QWidget& form) {
  if (hookIs("minimize")) {
    QTimer::singleShot(0, &form, [&form] { form.showMinimized(); });
  } else if (hookIs("messagebox")) {
    QTimer::singleShot(
        0, &form, [&form] { QMessageBox::critical(&form, QStringLiteral("Error"), QStringLiteral("Test message")); });
  }
  ExitWhenShown(form);
}
