// Windows: WM_DEVICECHANGE for the HID device interface class, registered for
// the main window and taken from Qt's native event stream.

#include <QCoreApplication>
#include <QWidget>

#include <windows.h>
// after windows.h, whose types it uses
#include <dbt.h>

#include "ui/DeviceNoticeFilter.h"
#include "ui/DeviceNotices.h"

namespace tessaline {

namespace {

// GUID_DEVINTERFACE_HID, spelt out so that no GUID definition library is needed.
constexpr GUID HidInterfaceClass = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

bool isHidInterfaceNotice(const MSG& msg) {
  if (msg.message != WM_DEVICECHANGE) return false;
  if (msg.wParam != DBT_DEVICEARRIVAL && msg.wParam != DBT_DEVICEREMOVECOMPLETE) return false;
  const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(msg.lParam);
  if (header == nullptr || header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE) return false;
  const auto* device = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(header);
  return IsEqualGUID(device->dbcc_classguid, HidInterfaceClass) != 0;
}

// Owns the registration and the filter for as long as the window watches.
class SystemDeviceNotices : public QObject {
 public:
  SystemDeviceNotices(HWND window, HDEVNOTIFY registration, std::function<void()> onChange)
      : registration_(registration), filter_(window, *this, std::move(onChange)) {
    QCoreApplication::instance()->installNativeEventFilter(&filter_);
  }
  ~SystemDeviceNotices() override {
    QCoreApplication::instance()->removeNativeEventFilter(&filter_);
    UnregisterDeviceNotification(registration_);
  }

 private:
  HDEVNOTIFY registration_;
  DeviceNoticeFilter filter_;
};

}  // namespace

DeviceNoticeFilter::DeviceNoticeFilter(HWND window, QObject& context, std::function<void()> onChange)
    : window_(window), context_(context), onChange_(std::move(onChange)) {}

bool DeviceNoticeFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "windows_generic_MSG") return false;
  const MSG& msg = *static_cast<const MSG*>(message);
  if (msg.hwnd != window_ || !isHidInterfaceNotice(msg)) return false;
  // The list is scanned from the event loop: enumerating inside the system's
  // broadcast would hold up every other window that waits for it.
  QMetaObject::invokeMethod(&context_, onChange_, Qt::QueuedConnection);
  return false;  // other filters and Qt see the message as well
}

std::unique_ptr<QObject> WatchSystemDeviceNotices(QWidget& window, std::function<void()> onChange) {
  const auto hwnd = reinterpret_cast<HWND>(window.winId());
  DEV_BROADCAST_DEVICEINTERFACE_W filter{};
  filter.dbcc_size = sizeof filter;
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  filter.dbcc_classguid = HidInterfaceClass;
  const HDEVNOTIFY registration = RegisterDeviceNotificationW(hwnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
  if (registration == nullptr) return nullptr;
  return std::make_unique<SystemDeviceNotices>(hwnd, registration, std::move(onChange));
}

}  // namespace tessaline
