#pragma once
// The start-up benchmark's finish line, shared by the tool's test build and
// the minimal window it is compared with. When TESSALINE_EXIT_WHEN_SHOWN is
// set, the window's first frame prints "shown <steady-clock nanoseconds>" on
// stdout once it is complete; the window is then asked to close, which ends
// the program, after "close <steady-clock nanoseconds>" marks the request.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>

class ExitWhenShownFilter : public QObject {
 public:
  explicit ExitWhenShownFilter(QWidget& window) : QObject(&window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (done_) return false;
    if (watched == &window_ && event->type() == QEvent::Paint) painted_ = true;
    // A frame is painted, the window's and all its controls', and handed to
    // the screen while the native window handles an expose event. Its first
    // paint event comes before its controls are painted, so the clock stops
    // only once the whole expose has been handled.
    if (event->type() != QEvent::Expose || watched != window_.windowHandle()) return false;
    watched->event(event);
    if (painted_) {
      done_ = true;
      PrintSteadyTime("shown");
      QTimer::singleShot(0, &window_, [this] {
        PrintSteadyTime("close");
        window_.close();
      });
    }
    return true;
  }

 private:
  static void PrintSteadyTime(const char* what) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%s %lld\n", what, static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::fflush(stdout);
  }

  QWidget& window_;
  bool painted_ = false;
  bool done_ = false;
};

inline void ExitWhenShown(QWidget& window) {
  if (qEnvironmentVariableIsSet("TESSALINE_EXIT_WHEN_SHOWN"))
    QCoreApplication::instance()->installEventFilter(new ExitWhenShownFilter(window));
}
