#include "ui/NamedListAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QVariant>

namespace tessaline {

namespace {

class NamedListAccessible : public QAccessibleWidget {
 public:
  explicit NamedListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return List()->currentText();
    if (kind == QAccessible::Name && List()->accessibleName().isEmpty()) return List()->currentText();
    return QAccessibleWidget::text(kind);
  }

  // Opening the list, as the platform's own drop-down lists offer it.
  QStringList actionNames() const override { return QStringList{showMenuAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& action) override {
    if (action == showMenuAction()) {
      List()->showPopup();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

const char* const NamedByPurpose = "tessalineNamedByPurpose";

QAccessibleInterface* NamedListFactory(const QString&, QObject* object) {
  auto* list = qobject_cast<QComboBox*>(object);
  if (list == nullptr || list->isEditable() || !list->property(NamedByPurpose).toBool()) return nullptr;
  return new NamedListAccessible(list);
}

}  // namespace

void NameListByPurpose(QComboBox* list) {
  static const bool installed = (QAccessible::installFactory(NamedListFactory), true);
  (void)installed;
  list->setProperty(NamedByPurpose, true);
}

}  // namespace tessaline
