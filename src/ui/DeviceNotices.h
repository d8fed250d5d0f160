#pragma once
// The window's one watcher of HID devices coming and going. Which notices it
// follows is chosen when the program is built: DeviceNoticesWindows.cpp
// (WM_DEVICECHANGE for the HID interface class, through the window),
// DeviceNoticesLinux.cpp (a udev monitor on hidraw), DeviceNoticesNone.cpp
// (none). Without notices it re-enumerates on a timer.

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace tessaline {

enum class DeviceWatch {
  System,  // the system's notices, or a timer where there are none
  Poll,    // a fast timer only: the simulated bench sends no notices
};

// Calls `onChange` from the event loop whenever the HID devices may have
// changed, for as long as the returned object lives.
std::unique_ptr<QObject> WatchDeviceChanges(QWidget& window, DeviceWatch how, std::function<void()> onChange);

// The platform's part: its notices for `window`, or nullptr where the
// platform sends none or they cannot be had.
std::unique_ptr<QObject> WatchSystemDeviceNotices(QWidget& window, std::function<void()> onChange);

}  // namespace tessaline
