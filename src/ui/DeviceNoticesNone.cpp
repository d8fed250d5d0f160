// Platforms whose device notices do not come through a window.

#include "ui/DeviceNotices.h"

std::unique_ptr<QObject> WatchSystemDeviceNotices(QWidget&, std::function<void()>) { return nullptr; }
