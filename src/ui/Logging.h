#pragma once
// The window's diagnostics: Qt logging categories "tessaline.device" (the
// device layer's lines) and "tessaline.app" (start-up, single instance,
// window events). Their details are off unless QT_LOGGING_RULES or --verbose
// turn them on, e.g. QT_LOGGING_RULES="tessaline.*.debug=true"; warnings are on.

#include <QLoggingCategory>

namespace tessaline {

Q_DECLARE_LOGGING_CATEGORY(lcDevice)
Q_DECLARE_LOGGING_CATEGORY(lcApp)

// --verbose: both categories on (rules from QT_LOGGING_RULES still win).
void EnableVerboseLogging();

// Hands the device layer's lines to "tessaline.device": warnings while they
// are on, details while debug is on.
void RouteDeviceLog();

}  // namespace tessaline
