#include "ui/EditLook.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

namespace tessaline {

EditLook::EditLook(QLineEdit* edit, const QColor& readOnlyFill)
    : QObject(edit), edit_(edit), readOnlyFill_(readOnlyFill) {
  edit->installEventFilter(this);
  Apply();
}

bool EditLook::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::ReadOnlyChange) Apply();
  return QObject::eventFilter(watched, event);
}

void EditLook::Apply() {
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Base,
                   edit_->isReadOnly() ? readOnlyFill_ : QApplication::palette(edit_).color(QPalette::Base));
  edit_->setPalette(palette);
}

}  // namespace tessaline
