#pragma once
// Up and down arrows for a level edit. A press is one step; while an arrow
// stays down, further steps follow after 400 ms and then every 100 ms. The
// repeat delay counts from the end of a step, because a step blocks while it
// talks to the device, and repeating stops when a step has shown a message.

#include <QToolButton>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tessaline {

class SpinArrow : public QToolButton {
 public:
  SpinArrow(Qt::ArrowType arrow, QWidget* parent);

  std::function<void()> OnStep;
  // Takes the keyboard focus when the arrow is pressed; may be null.
  QWidget* FocusControl = nullptr;

  static constexpr int FirstRepeatMs = 400;
  static constexpr int RepeatMs = 100;

 private:
  void Step(int nextDelayMs);

  QTimer repeat_;
};

class SpinButton : public QWidget {
 public:
  explicit SpinButton(QWidget* parent);

  // Takes the keyboard focus when an arrow is pressed.
  void SetFocusControl(QWidget* control);

  SpinArrow* const UpButton;
  SpinArrow* const DownButton;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace tessaline
