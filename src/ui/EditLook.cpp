/*
 * Colours a line edit's background through its palette, at construction and again whenever the
 * event filter sees its read-only state change.
 */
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
  // Starts from the edit's own palette, so other colours set on it are kept.
  QPalette palette = edit_->palette();
  const QPalette application = QApplication::palette(edit_);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    // The edit's own Base may hold the read-only fill from an earlier call, so the editable colour
    // comes from the application.
    palette.setColor(group, QPalette::Base,
                     edit_->isReadOnly() ? readOnlyFill_ : application.color(group, QPalette::Base));
  }
  // A disabled edit takes no typing either, whatever its read-only state.
  palette.setColor(QPalette::Disabled, QPalette::Base, readOnlyFill_);
  edit_->setPalette(palette);
}

}  // namespace tessaline
