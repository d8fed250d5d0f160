#include "Dialogs.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <utility>

namespace {

MessageHandler& Handler() {
  static MessageHandler handler;
  return handler;
}

int shownCount = 0;

void ShowBox(QWidget* parent, MessageKind kind, const QString& title, const QString& text) {
  const QMessageBox::Icon icon = kind == MessageKind::Information ? QMessageBox::Information : QMessageBox::Critical;
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  if (kind == MessageKind::ErrorBox) {
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A busy cursor must not hide that the program waits for the operator.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  box.exec();
  if (kind == MessageKind::ErrorBox) QGuiApplication::restoreOverrideCursor();
}

}  // namespace

void ShowMessage(QWidget* parent, MessageKind kind, const QString& title, const QString& text) {
  ++shownCount;
  if (Handler()) {
    Handler()(parent, kind, title, text);
  } else {
    ShowBox(parent, kind, title, text);
  }
}

void ShowErrorBox(QWidget* owner, const QString& text) {
  ShowMessage(owner, MessageKind::ErrorBox, QStringLiteral("Error"), text);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

int MessagesShown() { return shownCount; }
