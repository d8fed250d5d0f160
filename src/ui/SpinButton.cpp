/*
 * Steps once as soon as an arrow is pressed, then lets a single-shot timer, restarted after each
 * step, repeat while the arrow stays down. The pair shares one focus target and splits its height
 * between the arrows.
 */
#include "ui/SpinButton.h"

#include "ui/Dialogs.h"

namespace tessaline {

SpinArrow::SpinArrow(Qt::ArrowType arrow, QWidget* parent) : QToolButton(parent) {
  setArrowType(arrow);
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(false);
  repeat_.setSingleShot(true);
  connect(this, &QAbstractButton::pressed, this, [this] {
    if (FocusControl) FocusControl->setFocus(Qt::MouseFocusReason);
    Step(FirstRepeatMs);
  });
  connect(this, &QAbstractButton::released, &repeat_, &QTimer::stop);
  connect(&repeat_, &QTimer::timeout, this, [this] {
    // The arrow may have come up without a release signal, so its state is checked again before
    // repeating.
    if (isDown()) Step(RepeatMs);
  });
}

void SpinArrow::Step(int nextDelayMs) {
  repeat_.stop();
  const int messagesBefore = MessagesShown();
  if (OnStep) OnStep();
  if (MessagesShown() != messagesBefore) {
    // The box took the mouse; the release may never reach this button.
    setDown(false);
    return;
  }
  if (isDown()) repeat_.start(nextDelayMs);
}

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), UpButton(new SpinArrow(Qt::UpArrow, this)), DownButton(new SpinArrow(Qt::DownArrow, this)) {}

void SpinButton::SetFocusControl(QWidget* control) {
  UpButton->FocusControl = control;
  DownButton->FocusControl = control;
}

void SpinButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // With an odd height the lower arrow takes the spare pixel: 21 splits into 10 and 11.
  const int upHeight = height() / 2;
  UpButton->setGeometry(0, 0, width(), upHeight);
  DownButton->setGeometry(0, upHeight, width(), height() - upHeight);
}

}  // namespace tessaline
