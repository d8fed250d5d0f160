#pragma once
// Reads the generator in use every few seconds while the operator is not in
// the middle of something, so that a change made elsewhere (another program,
// the command-line tool, the device's own keys) reaches the window; and
// keeps what the connection lamp shows: whether the generator answered.

#include <QObject>
#include <QTime>
#include <functional>
#include <optional>

class QTimer;

namespace tessaline {

struct SessionResult;

// The connection lamp's states.
enum class LampState {
  Answering,  // the last exchange with the generator in use was answered
  Silent,     // the generator in use stopped answering (since SilentSince)
  None,       // no generator in use
};

class LiveRead : public QObject {
 public:
  static constexpr int PeriodMs = 2000;

  // `mayRead` says whether a read may go out now; `read` reads the generator
  // in use, shows what it holds and gives the exchange's result.
  LiveRead(QObject* parent, std::function<bool()> mayRead, std::function<SessionResult()> read);

  // Starts or stops the periodic read.
  void SetActive(bool active);

  // An exchange with the generator in use ended: an answer brings the lamp
  // back to lime, no answer turns it amber; outcomes without an exchange
  // leave it as it was.
  void Note(const SessionResult& result);
  // Another generator is in use, or none: nothing is known of its silence.
  void Reset();

  LampState State(bool inUse) const;
  // When the generator in use stopped answering; nullopt while it answers.
  std::optional<QTime> SilentSince() const { return silentSince_; }
  // What the lamp shows changed.
  std::function<void()> OnLampChanged;

 private:
  void Tick();

  QTimer* timer_;
  std::function<bool()> mayRead_;
  std::function<SessionResult()> read_;
  bool reading_ = false;  // a read is under way; a tick meanwhile waits for the next
  std::optional<QTime> silentSince_;
};

}  // namespace tessaline
