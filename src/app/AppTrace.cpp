/*
 * Writes trace lines to the lcApp logging category and feeds it with window events.
 * InstallAppTrace puts one filter on the application object, where the events of all windows pass,
 * and the filter turns first paints and state changes into lines for AppTrace. The category is
 * tested once, at installation, so it has to be switched on before that call.
 */
#include "app/AppTrace.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

#include "ui/Logging.h"

namespace tessaline {

namespace {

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
        // The mark stays on the widget, so later paints, even after a hide and a new show, add no
        // second line.
        widget->setProperty(TracedProperty, true);
        AppTrace(QStringLiteral("shown %1 %2 %3").arg(TracedClassName(*widget)).arg(widget->x()).arg(widget->y()));
      } else if (event->type() == QEvent::WindowStateChange)
        AppTrace(QStringLiteral("state %1 %2")
                     .arg(TracedClassName(*widget),
                          widget->isMinimized() ? QStringLiteral("minimized") : QStringLiteral("normal")));
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

QString TracedClassName(const QObject& object) {
  QString name = QString::fromLatin1(object.metaObject()->className());
  const QLatin1String ours("tessaline::");
  if (name.startsWith(ours)) name.remove(0, ours.size());
  return name;
}

void AppTrace(const QString& line) { qCDebug(lcApp).noquote() << line; }

void InstallAppTrace() {
  // The application object owns the filter, which therefore needs no deletion here.
  if (lcApp().isDebugEnabled()) qApp->installEventFilter(new WindowTracer(qApp));
}

}  // namespace tessaline
