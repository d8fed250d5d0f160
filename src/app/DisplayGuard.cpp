/*
 * Takes over Qt's message handler for the lifetime of a DisplayGuard. Guard() ends the process on
 * a fatal message and queues the others in a list; the destructor puts the former handler back and
 * replays the queue in order. Handler and list are globals, so one guard may live at a time.
 */
#include "app/DisplayGuard.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace tessaline {

namespace {

struct HeldMessage {
  QtMsgType Type;
  QByteArray Category;
  QString Text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage>* heldMessages = nullptr;

// The display as the environment names it, with a leading blank; empty when unnamed.
QByteArray DisplayName() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const QByteArray value = qgetenv(name);
    if (!value.isEmpty()) return " " + value;
  }
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  return platform.isEmpty() ? QByteArray() : " of platform " + platform;
}

void Guard(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr,
                 "tessaline: the display%s does not answer; tessaline-cli reads and sets the generator from a "
                 "terminal\n",
                 DisplayName().constData());
    std::fflush(stderr);
    // Ends here because Qt aborts once the handler returns from a fatal message. _Exit runs no
    // destructors or exit handlers.
    std::_Exit(1);
  }
  // The category is copied, as the context's pointer need not outlast the call.
  heldMessages->append({type, QByteArray(context.category), text});
}

}  // namespace

DisplayGuard::DisplayGuard() {
  heldMessages = new QList<HeldMessage>;
  previousHandler = qInstallMessageHandler(Guard);
}

DisplayGuard::~DisplayGuard() {
  // Restored before the replay; otherwise the messages would come back to Guard() and its deleted
  // list.
  qInstallMessageHandler(previousHandler);
  const QList<HeldMessage> held = *heldMessages;
  delete heldMessages;
  heldMessages = nullptr;
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.Category.constData());
    qt_message_output(message.Type, context, message.Text);
  }
}

}  // namespace tessaline
