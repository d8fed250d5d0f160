// Platforms without device notices here: the window re-enumerates on a timer.

#include "ui/DeviceNotices.h"

namespace tessaline {

std::unique_ptr<QObject> WatchSystemDeviceNotices(QWidget&, std::function<void()>) { return nullptr; }

}  // namespace tessaline
