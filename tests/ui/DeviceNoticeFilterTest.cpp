// Windows only: which window messages count as a HID device coming or going.

#include <QCoreApplication>
#include <QtTest>

#include <windows.h>
// after windows.h, whose types it uses
#include <dbt.h>

#include "ui/DeviceNoticeFilter.h"

using namespace tessaline;

namespace {

constexpr GUID HidClass = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
// GUID_DEVINTERFACE_USB_DEVICE: a notice about another interface class.
constexpr GUID UsbDeviceClass = {0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};

// Made-up handle values: no window is created here, so the test can only tell the two apart by
// comparing them.
const auto Window = reinterpret_cast<HWND>(0x1234);
const auto OtherWindow = reinterpret_cast<HWND>(0x5678);

}  // namespace

// Calls the filter directly with hand-built messages instead of installing it on the application,
// so each case controls the one notice that is seen.
class DeviceNoticeFilterTest : public QObject {
  Q_OBJECT

 private slots:
  // Every row but "arrival" and "removal" departs from a counting notice in a single column, so a
  // failing row points at the one condition that was missed. Values must follow the column order,
  // and the casts give each the exact type its column was declared with, which QTest checks.
  void hidArrivalsAndRemovalsOfTheWindowCount_data() {
    QTest::addColumn<quintptr>("window");
    QTest::addColumn<quint32>("message");
    QTest::addColumn<quintptr>("event");
    QTest::addColumn<quint32>("deviceType");
    QTest::addColumn<bool>("hidClass");
    QTest::addColumn<QByteArray>("eventType");
    QTest::addColumn<int>("changes");
    const auto w = reinterpret_cast<quintptr>(Window);
    const QByteArray msg = "windows_generic_MSG";
    QTest::newRow("arrival") << w << quint32(WM_DEVICECHANGE) << quintptr(DBT_DEVICEARRIVAL)
                             << quint32(DBT_DEVTYP_DEVICEINTERFACE) << true << msg << 1;
    QTest::newRow("removal") << w << quint32(WM_DEVICECHANGE) << quintptr(DBT_DEVICEREMOVECOMPLETE)
                             << quint32(DBT_DEVTYP_DEVICEINTERFACE) << true << msg << 1;
    // The system is only asking whether the device may go; it is still present, so nothing has
    // changed yet.
    QTest::newRow("removal only asked for") << w << quint32(WM_DEVICECHANGE) << quintptr(DBT_DEVICEQUERYREMOVE)
                                            << quint32(DBT_DEVTYP_DEVICEINTERFACE) << true << msg << 0;
    QTest::newRow("another interface class") << w << quint32(WM_DEVICECHANGE) << quintptr(DBT_DEVICEARRIVAL)
                                             << quint32(DBT_DEVTYP_DEVICEINTERFACE) << false << msg << 0;
    // The class stays HID here, so only the device type can reject the notice.
    QTest::newRow("a volume, not an interface") << w << quint32(WM_DEVICECHANGE) << quintptr(DBT_DEVICEARRIVAL)
                                                << quint32(DBT_DEVTYP_VOLUME) << true << msg << 0;
    QTest::newRow("another window") << reinterpret_cast<quintptr>(OtherWindow) << quint32(WM_DEVICECHANGE)
                                    << quintptr(DBT_DEVICEARRIVAL) << quint32(DBT_DEVTYP_DEVICEINTERFACE) << true << msg
                                    << 0;
    QTest::newRow("another message") << w << quint32(WM_PAINT) << quintptr(DBT_DEVICEARRIVAL)
                                     << quint32(DBT_DEVTYP_DEVICEINTERFACE) << true << msg << 0;
    QTest::newRow("not a window message")
        << w << quint32(WM_DEVICECHANGE) << quintptr(DBT_DEVICEARRIVAL) << quint32(DBT_DEVTYP_DEVICEINTERFACE) << true
        << QByteArray("windows_dispatcher_MSG") << 0;
  }

  void hidArrivalsAndRemovalsOfTheWindowCount() {
    QFETCH(quintptr, window);
    QFETCH(quint32, message);
    QFETCH(quintptr, event);
    QFETCH(quint32, deviceType);
    QFETCH(bool, hidClass);
    QFETCH(QByteArray, eventType);
    QFETCH(int, changes);

    int seen = 0;
    QObject context;
    // The filter gets the window to watch, an object that bounds the life of the callback, and the
    // callback itself.
    DeviceNoticeFilter filter(Window, context, [&seen] { ++seen; });
    DEV_BROADCAST_DEVICEINTERFACE_W notice{};
    notice.dbcc_size = sizeof notice;
    notice.dbcc_devicetype = deviceType;
    notice.dbcc_classguid = hidClass ? HidClass : UsbDeviceClass;
    MSG msg{};
    msg.hwnd = reinterpret_cast<HWND>(window);
    msg.message = message;
    msg.wParam = event;
    // Points at a local, which has to live until the filter has returned.
    msg.lParam = reinterpret_cast<LPARAM>(&notice);

    qintptr result = 0;
    QVERIFY(!filter.nativeEventFilter(eventType, &msg, &result));  // never swallowed
    QCOMPARE(seen, 0);                                             // not inside the system's message
    // Runs the call the filter left for the event loop: for "arrival" `seen` goes from 0 to 1
    // here, for "another window" it stays 0.
    QCoreApplication::processEvents();
    QCOMPARE(seen, changes);
  }

  void noCallOnceTheWatchHasEnded() {
    int seen = 0;
    // Held by pointer so that it can be destroyed while the filter still exists.
    auto context = std::make_unique<QObject>();
    DeviceNoticeFilter filter(Window, *context, [&seen] { ++seen; });
    DEV_BROADCAST_DEVICEINTERFACE_W notice{};
    notice.dbcc_size = sizeof notice;
    notice.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    notice.dbcc_classguid = HidClass;
    MSG msg{Window, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&notice), 0, {}};
    qintptr result = 0;
    filter.nativeEventFilter("windows_generic_MSG", &msg, &result);
    // Must come between the notice and the event loop: the call is already pending, and its
    // context goes before it can run.
    context.reset();
    QCoreApplication::processEvents();
    // The same notice counts 1 in the "arrival" row, so 0 here comes from the destroyed context.
    QCOMPARE(seen, 0);
  }
};

QTEST_GUILESS_MAIN(DeviceNoticeFilterTest)
#include "DeviceNoticeFilterTest.moc"
