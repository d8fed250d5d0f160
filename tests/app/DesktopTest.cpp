// The window as a desktop sees it, on a real X display (run under xvfb-run):
// its window type and owner, and its place across closes and starts, with
// no window manager and under openbox. The tool runs as a real process with
// its own home; it is closed as a window manager or a taskbar closes it.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <memory>
#include <optional>

#include "PrivateHome.h"

// After Qt's headers: Xlib's macros would clash with their names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int WaitMs = 15000;

// A connection to the display, with the few requests the tests need.
class XSession {
 public:
  XSession() : display_(XOpenDisplay(nullptr)) {
    // Windows come and go while the tree is walked; a request about one that
    // has gone just fails instead of ending the test.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  }
  ~XSession() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool IsOpen() const { return display_ != nullptr; }
  Window Root() const { return DefaultRootWindow(display_); }

  Atom Intern(const char* name) const { return XInternAtom(display_, name, False); }

  // The first value of a 32-bit property, if it is set.
  QString Utf8Property(Window window, const char* name) const {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString value;
    if (XGetWindowProperty(display_, window, Intern(name), 0, 1024, False, Intern("UTF8_STRING"), &actualType, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 8)
      value = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
    if (data != nullptr) XFree(data);
    return value;
  }

  std::optional<unsigned long> CardinalProperty(Window window, const char* name, Atom type) const {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> value;
    if (XGetWindowProperty(display_, window, Intern(name), 0, 1, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && count == 1 && format == 32)
      value = reinterpret_cast<unsigned long*>(data)[0];
    if (data != nullptr) XFree(data);
    return value;
  }

  // The tool's viewable window: a window of process `pid` with a title.
  Window FindWindowOf(qint64 pid) const { return find(Root(), static_cast<unsigned long>(pid)); }

  // The window's outermost ancestor below the root: the frame under a
  // window manager, the window itself without one.
  Window TopAncestor(Window window) const {
    for (;;) {
      Window root = None, parent = None;
      Window* children = nullptr;
      unsigned int count = 0;
      if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return None;
      if (children != nullptr) XFree(children);
      if (parent == root || parent == None) return window;
      window = parent;
    }
  }

  QPoint Origin(Window window) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    return {attributes.x, attributes.y};
  }

  // What the close button of a frame or a taskbar sends.
  void AskToClose(Window window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(Intern("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
  }

  // A window manager that has left leaves its mark on the root window.
  void ForgetWindowManager() const {
    XDeleteProperty(display_, Root(), Intern("_NET_SUPPORTING_WM_CHECK"));
    XSync(display_, False);
  }

  bool HasWindowManager() const { return CardinalProperty(Root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).has_value(); }

  void Sync() const { XSync(display_, False); }

 private:
  Window find(Window window, unsigned long pid) const {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable &&
        CardinalProperty(window, "_NET_WM_PID", XA_CARDINAL) == pid) {
      // The title leads with the serial and has a dash no Latin-1 WM_NAME
      // holds: the UTF-8 _NET_WM_NAME names the program.
      if (Utf8Property(window, "_NET_WM_NAME").contains(QStringLiteral("Tessaline"))) return window;
    }
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (XQueryTree(display_, window, &root, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count && found == None; ++i) found = find(children[i], pid);
      if (children != nullptr) XFree(children);
    }
    return found;
  }

  ::Display* display_;
};

QString Hex(Window window) { return QStringLiteral("0x%1").arg(window, 0, 16); }

QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(WaitMs);
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

}  // namespace

class DesktopTest : public QObject {
  Q_OBJECT

  std::unique_ptr<PrivateHome> home_;
  std::unique_ptr<XSession> display_;
  std::unique_ptr<QProcess> windowManager_;
  std::unique_ptr<QProcess> tool_;

  QProcessEnvironment environment() const { return home_->Environment(QStringLiteral("xcb")); }

  void startWindowManager(bool wanted) {
    if (!wanted) return;
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
      QSKIP("openbox is not installed (scripts/setup installs it)");
    display_->ForgetWindowManager();
    windowManager_ = std::make_unique<QProcess>();
    windowManager_->setProcessEnvironment(environment());
    windowManager_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY(QTest::qWaitFor([this] { return display_->HasWindowManager(); }, WaitMs));
  }

  // Starts the tool and waits until its window is on the screen, framed
  // when a window manager runs, and has stopped moving.
  Window startTool() {
    tool_ = std::make_unique<QProcess>();
    tool_->setProcessEnvironment(environment());
    tool_->setProcessChannelMode(QProcess::ForwardedErrorChannel);  // what went wrong, in the test's output
    tool_->start(QStringLiteral(TESSALINE_BINARY), {QStringLiteral("--simulate")});
    startProblem_ = QStringLiteral("the tool did not start");
    if (!tool_->waitForStarted(WaitMs)) return None;
    const bool managed = windowManager_ != nullptr;
    Window window = None;
    QPoint last(-1, -1);
    int steady = 0;
    QDeadlineTimer deadline(2 * WaitMs);  // a busy machine may be slow to start it
    while (!deadline.hasExpired() && steady < 3) {
      QTest::qWait(50);
      display_->Sync();
      if (tool_->state() == QProcess::NotRunning) {
        startProblem_ = QStringLiteral("the tool ended, exit code %1").arg(tool_->exitCode());
        return None;
      }
      window = display_->FindWindowOf(tool_->processId());
      startProblem_ = QStringLiteral("no window of the tool is shown");
      if (window == None) continue;
      startProblem_ = QStringLiteral("window %1 is not framed by the window manager").arg(Hex(window));
      if (managed && display_->TopAncestor(window) == window) continue;
      const QPoint origin = display_->Origin(display_->TopAncestor(window));
      startProblem_ =
          QStringLiteral("window %1 still moves, at %2,%3").arg(Hex(window)).arg(origin.x()).arg(origin.y());
      steady = origin == last ? steady + 1 : 0;
      last = origin;
    }
    return steady >= 3 ? window : None;
  }

  // Why the last start found no steady window.
  QString startProblem_;

  void closeTool(Window window) {
    display_->AskToClose(window);
    QVERIFY(tool_->waitForFinished(WaitMs));
    QCOMPARE(tool_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool_->exitCode(), 0);
  }

 private slots:
  void initTestCase() {
    display_ = std::make_unique<XSession>();
    if (!display_->IsOpen()) QSKIP("no X display (the test runs under xvfb-run)");
  }

  void init() {
    home_ = std::make_unique<PrivateHome>();
    QVERIFY(home_->IsValid());
  }

  void cleanup() {
    for (QProcess* process : {tool_.get(), windowManager_.get()}) {
      if (process == nullptr || process->state() == QProcess::NotRunning) continue;
      process->terminate();
      if (!process->waitForFinished(WaitMs)) process->kill();
      process->waitForFinished();
    }
    tool_.reset();
    windowManager_.reset();
  }

  void withAndWithoutWindowManager_data() {
    QTest::addColumn<bool>("managed");
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox") << true;
  }

  // A normal window that no other window owns, fixed in size; a window
  // manager lists it among its clients, for the taskbar and the switcher.
  void isANormalTopLevelWindow_data() { withAndWithoutWindowManager_data(); }
  void isANormalTopLevelWindow() {
    QFETCH(bool, managed);
    startWindowManager(managed);
    const Window window = startTool();
    QVERIFY2(window != None, qPrintable(startProblem_));

    const QString properties = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(window)});
    QVERIFY2(properties.contains(QStringLiteral("_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL\n")),
             qPrintable(properties));
    QVERIFY2(!properties.contains(QStringLiteral("WM_TRANSIENT_FOR")), qPrintable(properties));
    QVERIFY2(!properties.contains(QStringLiteral("SKIP_TASKBAR")) && !properties.contains(QStringLiteral("SKIP_PAGER")),
             qPrintable(properties));
    const auto minimum =
        QRegularExpression(QStringLiteral("program specified minimum size: (\\d+ by \\d+)")).match(properties);
    const auto maximum =
        QRegularExpression(QStringLiteral("program specified maximum size: (\\d+ by \\d+)")).match(properties);
    QVERIFY2(minimum.hasMatch() && maximum.hasMatch(), qPrintable(properties));
    QCOMPARE(minimum.captured(1), maximum.captured(1));
    if (managed) {
      const QString clients =
          Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
      QVERIFY2(clients.contains(Hex(window)), qPrintable(clients));
    }
    closeTool(window);
  }

  // The frame's corner is stored at close and the next start puts the frame
  // there again: no creep, however often the window is closed and opened.
  void positionKeptAcrossClosesAndStarts_data() { withAndWithoutWindowManager_data(); }
  void positionKeptAcrossClosesAndStarts() {
    QFETCH(bool, managed);
    startWindowManager(managed);
    QVERIFY(home_->WriteStoredPosition("199", "80"));

    for (int start = 0; start < 4; ++start) {
      const Window window = startTool();
      QVERIFY2(window != None, qPrintable(QStringLiteral("start %1: %2").arg(start).arg(startProblem_)));
      QCOMPARE(display_->Origin(display_->TopAncestor(window)), QPoint(199, 80));
      closeTool(window);
      QVERIFY2(home_->StoredPosition().contains("Left=199\nTop=80\n"), home_->StoredPosition().constData());
    }
  }
};

QTEST_GUILESS_MAIN(DesktopTest)
#include "DesktopTest.moc"
