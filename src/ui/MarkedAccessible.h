#pragma once
// Widgets that assistive technology is to hear through an interface of
// the program's own. Qt asks its factories for a widget's interface the first
// time the widget is asked about or reports a change, so a widget is marked
// right after it is made; the factory is installed with the first mark.

#include <QAccessible>
#include <QString>
#include <QVariant>

namespace tessaline {

// The factory for `Interface` (made from a `Widget*`): it serves widgets that
// carry the property `Mark` and that `Interface::Serves` accepts.
template <typename Widget, typename Interface, const char* Mark>
QAccessibleInterface* MarkedFactory(const QString&, QObject* object) {
  auto* widget = qobject_cast<Widget*>(object);
  if (widget == nullptr || !widget->property(Mark).toBool() || !Interface::Serves(*widget)) return nullptr;
  return new Interface(widget);
}

template <typename Widget, typename Interface, const char* Mark>
void MarkForInterface(Widget* widget) {
  static const bool installed = (QAccessible::installFactory(MarkedFactory<Widget, Interface, Mark>), true);
  (void)installed;
  widget->setProperty(Mark, true);
}

}  // namespace tessaline
