/*
 * Serves marked drop-down lists with an interface that overrides Qt's name and value texts and
 * adds an action that opens the list.
 */
#include "ui/NamedListAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QVariant>

#include "ui/MarkedAccessible.h"

namespace tessaline {

namespace {

class NamedListAccessible : public QAccessibleWidget {
 public:
  explicit NamedListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}
  // A list that takes typing keeps Qt's interface, with its edit.
  static bool Serves(const QComboBox& list) { return !list.isEditable(); }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return List()->currentText();
    // A list without an accessible name falls back to its current item, so it is never heard
    // without any name Qt could give.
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
    // Actions other than opening go to Qt's own handling.
    QAccessibleWidget::doAction(action);
  }

 private:
  // The cast holds because the constructor takes nothing but a QComboBox.
  QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

// A named array, because a string literal cannot be a template argument.
constexpr char NamedByPurpose[] = "tessalineNamedByPurpose";

}  // namespace

void NameListByPurpose(QComboBox* list) { MarkForInterface<QComboBox, NamedListAccessible, NamedByPurpose>(list); }

}  // namespace tessaline
