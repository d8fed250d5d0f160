#include "ui/LevelMark.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>

namespace tessaline {

void MarkLevelOutside(QLineEdit& edit, bool outside, const QString& why) {
  const QString name = QStringLiteral("LevelOutsideMark");
  auto* mark = edit.findChild<QAction*>(name);
  if (mark == nullptr && outside) {
    mark = edit.addAction(edit.style()->standardIcon(QStyle::SP_MessageBoxWarning), QLineEdit::TrailingPosition);
    mark->setObjectName(name);
  }
  if (mark != nullptr) {
    mark->setVisible(outside);
    mark->setToolTip(outside ? why : QString());
  }
  edit.setToolTip(outside ? why : QString());
  // The edit's description may also tell typing not yet sent: only this
  // mark's own reason is taken back.
  if (outside) {
    edit.setAccessibleDescription(why);
  } else if (edit.accessibleDescription() == why) {
    edit.setAccessibleDescription(QString());
  }
}

}  // namespace tessaline
