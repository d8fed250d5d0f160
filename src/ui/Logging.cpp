#include "ui/Logging.h"

#include <QString>

#include "device/DeviceLog.h"

namespace tessaline {

Q_LOGGING_CATEGORY(lcDevice, "tessaline.device", QtInfoMsg)
Q_LOGGING_CATEGORY(lcApp, "tessaline.app", QtInfoMsg)

void EnableVerboseLogging() { QLoggingCategory::setFilterRules(QStringLiteral("tessaline.*.debug=true")); }

void RouteDeviceLog() {
  // Warnings are on by default: a failure the device layer got past is told
  // without --verbose.
  if (lcDevice().isWarningEnabled()) {
    SetDeviceWarningWriter(
        [](const std::string& line) { qCWarning(lcDevice).noquote() << QString::fromStdString(line); });
  } else {
    SetDeviceWarningWriter({});
  }
  // Details only when on: a line costs formatting, and reports are sent often.
  if (!lcDevice().isDebugEnabled()) {
    SetDeviceLogWriter({});
    return;
  }
  SetDeviceLogWriter([](const std::string& line) { qCDebug(lcDevice).noquote() << QString::fromStdString(line); });
}

}  // namespace tessaline
