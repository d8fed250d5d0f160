#pragma once
// Windows only: picks the HID arrivals and removals out of the messages of
// one window. Separate from the registration so that tests can hand it
// messages.

#include <QAbstractNativeEventFilter>
#include <functional>

#include <windows.h>

class QObject;

namespace tessaline {

// `onChange` runs from the event loop, and only while `context` lives.
class DeviceNoticeFilter : public QAbstractNativeEventFilter {
 public:
  DeviceNoticeFilter(HWND window, QObject& context, std::function<void()> onChange);
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  HWND window_;
  QObject& context_;
  std::function<void()> onChange_;
};

}  // namespace tessaline
