/*
 * Gives a marked container an accessibility interface that lists only its direct child widgets
 * that are neither hidden nor windows. Count, lookup by index and index of a child each ask for
 * that list afresh, so they number the children alike.
 */
#include "ui/ShownChildrenAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QVariant>
#include <QWidget>

#include "ui/MarkedAccessible.h"

namespace tessaline {

namespace {

constexpr char ShownOnly[] = "tessalineShownChildrenOnly";

class ShownChildrenAccessible : public QAccessibleWidget {
 public:
  explicit ShownChildrenAccessible(QWidget* container) : QAccessibleWidget(container, QAccessible::Pane) {}
  static bool Serves(const QWidget&) { return true; }

  int childCount() const override { return static_cast<int>(Shown().size()); }

  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> shown = Shown();
    if (index < 0 || index >= shown.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(shown.at(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    // An object that is not a widget casts to null, which the list never holds, so the answer is
    // -1.
    return static_cast<int>(Shown().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  QList<QWidget*> Shown() const {
    QList<QWidget*> shown;
    for (QObject* child : widget()->children()) {
      auto* control = qobject_cast<QWidget*>(child);
      // isHidden() stays false for a child whose container is merely off screen; isVisible() would
      // empty the list then.
      if (control != nullptr && !control->isWindow() && !control->isHidden()) shown.append(control);
    }
    return shown;
  }
};

}  // namespace

void ListShownChildrenOnly(QWidget* container) {
  MarkForInterface<QWidget, ShownChildrenAccessible, ShownOnly>(container);
}

}  // namespace tessaline
