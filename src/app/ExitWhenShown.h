#pragma once
// The start-up benchmark's finish line, shared by the tool and the minimal
// window it is compared with. When TESSALINE_EXIT_WHEN_SHOWN is set, the
// first paint of the window prints "shown <steady-clock nanoseconds>" on
// stdout and closes the window, which ends the program.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

class ExitWhenShownFilter : public QObject {
 public:
  explicit ExitWhenShownFilter(QWidget& window) : QObject(&window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Paint && !done_) {
      done_ = true;
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      std::printf("shown %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
      std::fflush(stdout);
      QTimer::singleShot(0, &window_, &QWidget::close);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& window_;
  bool done_ = false;
};

inline void ExitWhenShown(QWidget& window) {
  if (qEnvironmentVariableIsSet("TESSALINE_EXIT_WHEN_SHOWN")) window.installEventFilter(new ExitWhenShownFilter(window));
}
