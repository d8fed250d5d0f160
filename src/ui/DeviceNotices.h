#pragma once
// The system's own notices that a HID device came or went, where the system
// sends them to a window (Windows: WM_DEVICECHANGE for the HID interface
// class). One implementation per platform: DeviceNoticesWindows.cpp and
// DeviceNoticesNone.cpp.

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

// Asks the system to tell `window` of HID arrivals and removals and calls
// `onChange` (from the event loop, never inside the system's message) for
// each. nullptr where the platform sends no such notices or the window cannot
// receive them; the caller then watches by other means or re-enumerates on a
// timer.
std::unique_ptr<QObject> WatchSystemDeviceNotices(QWidget& window, std::function<void()> onChange);
