/*
 * Gives process tests a view of the program from outside and a way to force awkward moments, both
 * switched by environment variables. The tracer watches events through a filter on the application
 * and prints lines to stderr. The hooks act through timers, so they take effect once an event loop
 * runs.
 */
#include "TestHooks.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <cstdio>

namespace {

constexpr int LateWindowDelayMs = 1500;

bool traceEnabled() { return qEnvironmentVariableIsSet("TESSALINE_TEST_TRACE"); }

bool hookIs(const char* name) { return qEnvironmentVariable("TESSALINE_TEST_HOOK") == QLatin1String(name); }

QString className(const QObject& object) { return QString::fromLatin1(object.metaObject()->className()); }

const char* const TracedProperty = "tessalineTraced";

// Traces what happens to every top-level window: shows and state changes.
class WindowTracer : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->isWindow()) {
      // The first paint comes after the window has been placed.
      if (event->type() == QEvent::Paint && !widget->property(TracedProperty).toBool()) {
        // The mark lives on the widget itself, so later paints of the same window print nothing,
        // while a new window of the same class is traced again.
        widget->setProperty(TracedProperty, true);
        TestTrace(QStringLiteral("shown %1 %2 %3").arg(className(*widget)).arg(widget->x()).arg(widget->y()));
      } else if (event->type() == QEvent::WindowStateChange)
        TestTrace(QStringLiteral("state %1 %2")
                      .arg(className(*widget), widget->isMinimized() ? QStringLiteral("minimized")
                                                                     : QStringLiteral("normal")));
    }
    // Passing the event on keeps tracing from changing what the window does.
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void TestTrace(const QString& line) {
  if (!traceEnabled()) return;
  std::fprintf(stderr, "%s\n", qPrintable(line));
  std::fflush(stderr);
}

void DelayWindowForTests() {
  if (!hookIs("late-window")) return;
  QEventLoop loop;
  // A nested loop rather than a sleep: events are still handled while the window does not exist
  // yet.
  QTimer::singleShot(LateWindowDelayMs, &loop, &QEventLoop::quit);
  loop.exec();
}

void InstallTestTrace() {
  // Needs the application object to exist, which also owns the tracer and deletes it.
  if (traceEnabled()) qApp->installEventFilter(new WindowTracer(qApp));
}

void InstallTestHooks(QWidget& form) {
  if (hookIs("minimize")) {
    // With the form as context, the timer's call is dropped if the form is destroyed first.
    QTimer::singleShot(0, &form, [&form] { form.showMinimized(); });
  } else if (hookIs("messagebox")) {
    QTimer::singleShot(0, &form, [&form] { QMessageBox::critical(&form, QStringLiteral("Error"), QStringLiteral("Test message")); });
  }
}
