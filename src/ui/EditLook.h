#pragma once
// Lets an edit look as editable as it is: a read-only or disabled edit is
// filled grey, one that takes typing white, and it follows every change of
// its read-only and enabled state.

#include <QColor>
#include <QObject>

class QLineEdit;

namespace tessaline {

class EditLook : public QObject {
 public:
  // Watches `edit` (and is owned by it); `readOnlyFill` fills it while read-only.
  EditLook(QLineEdit* edit, const QColor& readOnlyFill);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply();

  QLineEdit* edit_;
  QColor readOnlyFill_;
};

}  // namespace tessaline
