/*
 * Gives a marked top-level widget an accessible interface with the window role, through the
 * factory shared in MarkedAccessible.h.
 */
#include "ui/FrameAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "ui/MarkedAccessible.h"

namespace tessaline {

namespace {

constexpr char AsFrame[] = "tessalineHeardAsFrame";

class FrameAccessible : public QAccessibleWidget {
 public:
  explicit FrameAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
  // A marked widget that is no window gets no interface from this factory.
  static bool Serves(const QWidget& widget) { return widget.isWindow(); }
};

}  // namespace

void HearAsFrame(QWidget* window) { MarkForInterface<QWidget, FrameAccessible, AsFrame>(window); }

}  // namespace tessaline
