/*
 * A timer reads the generator while active, and each outcome is turned into answered, silent or no
 * evidence. The results of these reads go through Note, as can those of other exchanges, so one
 * silence time serves them all.
 */
#include "ui/LiveRead.h"

#include <QTimer>
#include <utility>

#include "device/GeneratorSession.h"

namespace tessaline {

namespace {

// Whether the generator answered in this exchange; nullopt when no request
// went out or the exchange was cut short by the program itself.
std::optional<bool> AnsweredIn(SessionOutcome outcome) {
  switch (outcome) {
    case SessionOutcome::Read:
    case SessionOutcome::Confirmed:
    case SessionOutcome::OtherCommand:
    case SessionOutcome::ChangedElsewhere:
    case SessionOutcome::NotConfirmedBefore:
    // An answer with the wrong content still proves that the generator is there.
    case SessionOutcome::EchoDiffers: return true;
    case SessionOutcome::TimedOut:
    case SessionOutcome::WaitFailed:
    case SessionOutcome::WriteFailed:
    case SessionOutcome::EchoedRequest: return false;
    case SessionOutcome::NothingToSend:
    case SessionOutcome::Refused:
    case SessionOutcome::NoGenerator:
    case SessionOutcome::Abandoned:
    case SessionOutcome::Settling:
    case SessionOutcome::Busy: break;
  }
  return std::nullopt;
}

}  // namespace

LiveRead::LiveRead(QObject* parent, std::function<bool()> mayRead, std::function<SessionResult()> read)
    : QObject(parent), timer_(new QTimer(this)), mayRead_(std::move(mayRead)), read_(std::move(read)) {
  timer_->setInterval(PeriodMs);
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void LiveRead::SetActive(bool active) {
  // Starting a running timer would begin its interval anew, and repeated calls could put the read
  // off again and again.
  if (active == timer_->isActive()) return;
  if (active) {
    timer_->start();
  } else {
    timer_->stop();
  }
}

void LiveRead::Note(const SessionResult& result) {
  const std::optional<bool> answered = AnsweredIn(result.Outcome);
  if (!answered) return;
  if (*answered) {
    // An answer ends the silence in the same way as a change of generator.
    Reset();
  } else if (!silentSince_) {
    // Later failures keep this time, so it tells when the silence began.
    silentSince_ = QTime::currentTime();
    if (OnLampChanged) OnLampChanged();
  }
}

void LiveRead::Reset() {
  if (!silentSince_) return;
  silentSince_.reset();
  if (OnLampChanged) OnLampChanged();
}

LampState LiveRead::State(bool inUse) const {
  if (!inUse) return LampState::None;
  return silentSince_ ? LampState::Silent : LampState::Answering;
}

void LiveRead::Tick() {
  // Permission is asked at each tick; a refused tick is dropped, not made up for.
  if (reading_ || !mayRead_()) return;
  reading_ = true;
  const SessionResult result = read_();
  reading_ = false;
  Note(result);
}

}  // namespace tessaline
