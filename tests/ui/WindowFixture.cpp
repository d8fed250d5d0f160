/*
 * Swaps in recording message and question handlers, then builds the main window on a backend and
 * runs the event loop until the window is ready. The log is constructed before the form and
 * destroyed after it, so it also covers the form's construction and teardown.
 */
#include "WindowFixture.h"

#include <algorithm>

namespace tessaline::testing {

MessageLog::MessageLog() {
  previous_ = SetMessageHandler([this](QWidget*, MessageKind kind, const QString& title, const QString& text) {
    Messages.push_back({kind, title, text});
  });
  previousQuestions_ = SetQuestionHandler([this](QWidget*, const QString&, const QString& text, const QString&) {
    Questions << text;
    // Read when the question comes, so a test can change Answer between two calls.
    return Answer;
  });
}

// Puts back the handlers found at construction, so nested logs must end in reverse order.
MessageLog::~MessageLog() {
  SetMessageHandler(previous_);
  SetQuestionHandler(previousQuestions_);
}

QStringList MessageLog::Texts() const {
  QStringList texts;
  for (const Message& message : Messages) texts << message.Text;
  return texts;
}

WindowFixture::WindowFixture(const TDeviceSettings& settings, bool plugged, MainWindowHooks hooks)
    : backend_(Generator) {
  // Settings and plug state come before the form, whose first scan must already find them.
  Generator.SetSettings(settings);
  if (!plugged) Generator.Unplug();
  Form = std::make_unique<T_frmMain>(Generator, std::move(hooks));
}

WindowFixture::WindowFixture(HidBackend& backend, MainWindowHooks hooks) : backend_(backend) {
  Form = std::make_unique<T_frmMain>(backend, std::move(hooks));
}

bool WindowFixture::Open(int timeoutMs) {
  Form->show();
  if (!QTest::qWaitForWindowActive(Form.get())) return false;
  const std::vector<HidDeviceInfo> devices = backend_.Enumerate();
  if (std::none_of(devices.begin(), devices.end(),
                   [](const HidDeviceInfo& device) { return IsGenerator(device.VendorId, device.ProductId); })) {
    // Nothing to find: the first scan, posted at creation, has its turn.
    QTest::qWait(20);
    // True here means only that the window is active; no settings were read.
    return true;
  }
  return WaitForSettings(timeoutMs);
}

bool WindowFixture::WaitForSettings(int timeoutMs) {
  // qWaitFor processes events while it waits, which lets the scan and read proceed; false on
  // timeout.
  return QTest::qWaitFor([this] { return Form->DeviceConnected() && Form->Editor.SettingsRead(); }, timeoutMs);
}

MainWindowHooks SimulatedHooks() {
  MainWindowHooks hooks;
  hooks.Simulated = true;
  hooks.WatchHotplug = true;
  hooks.PollDevices = true;
  return hooks;
}

}  // namespace tessaline::testing
