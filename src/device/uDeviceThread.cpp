#include "device/uDeviceThread.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/SettingsJson.h"
#include "device/DeviceLog.h"

namespace tessaline {

using TimePoint = TransferClock::TimePoint;

// ---- TransferEvent ----

TransferEvent::TransferEvent(std::shared_ptr<const TransferClock> clock) : clock_(std::move(clock)) {}

void TransferEvent::Set(std::uint64_t sequence, const ReportImage& answer) {
  {
    std::lock_guard lock(mutex_);
    signalled_ = true;
    sequence_ = sequence;
    answer_ = answer;
    failure_.reset();
  }
  changed_.notify_all();
}

void TransferEvent::SetWriteFailed(std::uint64_t sequence, const std::string& why) {
  {
    std::lock_guard lock(mutex_);
    signalled_ = true;
    sequence_ = sequence;
    failure_ = why;
  }
  changed_.notify_all();
}

void TransferEvent::Reset() {
  std::lock_guard lock(mutex_);
  signalled_ = false;
}

void TransferEvent::SetAbandoned(bool abandoned) {
  {
    std::lock_guard lock(mutex_);
    abandoned_ = abandoned;
  }
  changed_.notify_all();
}

WaitOutcome TransferEvent::WaitFor(std::uint64_t sequence, std::chrono::milliseconds timeout, ReportImage& answer,
                                   std::string& failure) {
  const auto deadline = clock_->Now() + timeout;
  try {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (signalled_) {
        if (sequence != 0 && sequence_ == sequence) {
          if (failure_) {
            failure = *failure_;
            return WaitOutcome::WriteFailed;
          }
          answer = answer_;
          return WaitOutcome::Signalled;
        }
        signalled_ = false;  // the late answer of an earlier request
      }
      if (sequence != 0 && abandoned_) return WaitOutcome::Abandoned;
      if (clock_->Now() >= deadline) return WaitOutcome::TimedOut;
      clock_->WaitUntil(changed_, lock, deadline);
    }
  } catch (const std::system_error&) {
    return WaitOutcome::Failed;
  }
}

// ---- CurrentDeviceSlot ----

void CurrentDeviceSlot::Set(HidDeviceRef device) {
  std::lock_guard lock(mutex_);
  device_ = std::move(device);
}

HidDeviceRef CurrentDeviceSlot::Get() const {
  std::lock_guard lock(mutex_);
  return device_;
}

std::shared_ptr<HidDevice> CurrentDeviceSlot::Opened() const {
  const HidDeviceRef device = Get();
  return device ? device->OpenedDevice() : nullptr;
}

// ---- TReadWriteDevice ----

struct TReadWriteDevice::WorkerState {
  WorkerState(std::shared_ptr<TransferEvent> transferEvent, std::shared_ptr<const CurrentDeviceSlot> slot,
              std::shared_ptr<const TransferClock> transferClock)
      : event(std::move(transferEvent)), currentDevice(std::move(slot)), clock(std::move(transferClock)) {}

  // Where the worker is in its life. Only forward: the main thread asks a
  // running worker to stop, the worker says when it has left its loop.
  enum class Lifecycle { Running, Stopping, Stopped };

  // Set before the thread starts and never changed; each guards itself.
  const std::shared_ptr<TransferEvent> event;
  const std::shared_ptr<const CurrentDeviceSlot> currentDevice;
  const std::shared_ptr<const TransferClock> clock;
  // Guards every member below but `wakeups`; both threads take it.
  std::mutex mutex;
  std::condition_variable wake;     // main thread to worker: a request or a stop
  std::condition_variable stopped;  // worker to main thread: lifecycle is Stopped
  // Pending with the posted request and its sequence: written by the main
  // thread (Post, ClearPending), taken and cleared by the worker.
  bool Pending = false;
  Lifecycle lifecycle = Lifecycle::Running;  // see Lifecycle
  std::uint64_t pendingSequence = 0;
  TimePoint pendingDeadline;  // when the poster stops waiting for the answer
  ReportImage pendingRequest{};
  // The last request written (by the worker) and the last one withdrawn by
  // its poster: one is never the other, so no request is written after its
  // poster has gone.
  std::uint64_t writtenSequence = 0;
  std::uint64_t withdrawnSequence = 0;
  bool draining = false;  // the worker is draining an out-of-step device
  // Counted by the worker, read by anyone; a statistic, so unordered.
  std::atomic<std::uint64_t> wakeups{0};
};

TReadWriteDevice::TReadWriteDevice(std::shared_ptr<TransferEvent> event,
                                   std::shared_ptr<const CurrentDeviceSlot> currentDevice,
                                   std::shared_ptr<const TransferClock> clock)
    : state_(std::make_shared<WorkerState>(std::move(event), std::move(currentDevice), std::move(clock))) {}

TReadWriteDevice::~TReadWriteDevice() {
  Terminate();
  if (!thread_.joinable()) return;
  bool stopped;
  {
    std::lock_guard lock(state_->mutex);
    stopped = state_->lifecycle == WorkerState::Lifecycle::Stopped;
  }
  // A worker still inside a transfer (a write the device never takes) holds
  // its own share of the state and ends when the transfer does.
  if (stopped) {
    thread_.join();
  } else {
    DeviceLog("worker still inside a transfer at close; left to finish on its own");
    thread_.detach();
  }
}

void TReadWriteDevice::Start() {
  if (!thread_.joinable()) thread_ = std::thread([state = state_] { Execute(state); });
}

void TReadWriteDevice::Post(std::uint64_t sequence, const ReportImage& request, std::chrono::milliseconds wait) {
  {
    std::lock_guard lock(state_->mutex);
    state_->pendingSequence = sequence;
    state_->pendingRequest = request;
    state_->pendingDeadline = state_->clock->Now() + wait;
    state_->Pending = true;
  }
  state_->wake.notify_one();
}

TReadWriteDevice::Fate TReadWriteDevice::Withdraw(std::uint64_t sequence) {
  std::lock_guard lock(state_->mutex);
  if (state_->writtenSequence == sequence) return Fate::Written;
  state_->withdrawnSequence = sequence;
  if (state_->Pending && state_->pendingSequence == sequence) state_->Pending = false;
  return state_->draining ? Fate::Settling : Fate::NotWritten;
}

void TReadWriteDevice::ClearPending() {
  std::lock_guard lock(state_->mutex);
  state_->Pending = false;
}

void TReadWriteDevice::Terminate() {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->lifecycle == WorkerState::Lifecycle::Running) state_->lifecycle = WorkerState::Lifecycle::Stopping;
  }
  state_->wake.notify_one();
}

bool TReadWriteDevice::WaitStopped(TimePoint until) {
  std::unique_lock lock(state_->mutex);
  for (;;) {
    if (state_->lifecycle == WorkerState::Lifecycle::Stopped) return true;
    if (state_->clock->Now() >= until) return false;
    state_->clock->WaitUntil(state_->stopped, lock, until);
  }
}

std::uint64_t TReadWriteDevice::Wakeups() const { return state_->wakeups.load(std::memory_order_relaxed); }

void TReadWriteDevice::Execute(const std::shared_ptr<WorkerState>& state) {
  for (;;) {
    std::uint64_t sequence = 0;
    ReportImage request{};
    TimePoint deadline;
    {
      std::unique_lock lock(state->mutex);
      while (!state->Pending && state->lifecycle == WorkerState::Lifecycle::Running) {
        state->wake.wait(lock);
        state->wakeups.fetch_add(1, std::memory_order_relaxed);
      }
      if (state->lifecycle != WorkerState::Lifecycle::Running) break;
      state->Pending = false;
      sequence = state->pendingSequence;
      request = state->pendingRequest;
      deadline = state->pendingDeadline;
    }
    // The device reference is gone before the signal, so that a check-in
    // right after the exchange closes the handle at once.
    const Transfer done = TransferReport(*state, sequence, request, deadline);
    if (done.Answer) {
      state->event->Set(sequence, *done.Answer);
    } else if (done.WriteFailure) {
      state->event->SetWriteFailed(sequence, *done.WriteFailure);
    }
  }
  {
    std::lock_guard lock(state->mutex);
    state->lifecycle = WorkerState::Lifecycle::Stopped;
  }
  state->stopped.notify_all();
  state->event->SetAbandoned(true);
}

TReadWriteDevice::Transfer TReadWriteDevice::TransferReport(WorkerState& state, std::uint64_t sequence,
                                                            const ReportImage& request, TimePoint deadline) {
  // Our own references: a check-in or unplug meanwhile cannot free the device.
  const HidDeviceRef owner = state.currentDevice->Get();
  const std::shared_ptr<HidDevice> device = owner ? owner->OpenedDevice() : nullptr;
  if (!device) {
    DeviceLog("transfer skipped: no generator checked out");
    return {};
  }
  const HidCapabilities caps = device->Capabilities();
  if (!ReportLengthsFit(caps)) return {};  // never read or write past the buffer
  // Reports nobody asked for (a device that chatters) are dropped; none is
  // queued on a healthy link, so this read returns at once.
  ReportImage stale{};
  for (int dropped = 0;
       dropped < MaxStaleReports && device->Read(stale.data(), caps.InputReportLength, 0) == HidReadResult::Ok;
       ++dropped) {
    DeviceLog("stale input report dropped");
  }
  // Nothing is written to an out-of-step device: its next answer could be
  // the late one of an earlier request.
  if (owner->OutOfStepSince() && !Drain(state, *owner, device, caps.InputReportLength)) return {};
  {
    std::lock_guard lock(state.mutex);
    if (state.withdrawnSequence == sequence || state.clock->Now() >= deadline) {
      DeviceLog("request not written: its wait ran out while the link settled");
      return {};
    }
    state.writtenSequence = sequence;
  }

  // Logged before the write, so that a write that fails or blocks is on
  // record with what it carried.
  if (DeviceLogEnabled()) {
    // A read request carries no settings: its zeros are not logged as if written.
    std::string line = "sending ";
    if (request[1] == cmdReadSettings) {
      line += "read request";
    } else {
      line += SettingsToJson(DecodeSettings(request.data() + 1)).dump();
    }
    DeviceLog(line);
  }
  if (!device->Write(request.data(), caps.OutputReportLength)) {
    const std::string why = device->ErrorText();
    DeviceLog("write failed: " + why);
    MarkIfGone(state, device);
    return {std::nullopt, why};
  }
  const TimePoint written = state.clock->Now();
  std::optional<ReportImage> answer = ReadAnswer(state, device, caps.InputReportLength, deadline);
  if (!answer) {
    // Out of step from here on; the drain starts at once, so that by the
    // operator's next action it has usually ended.
    owner->NoteOutOfStep(written);
    DeviceLog("answer not read: the link is out of step until the generator has been quiet for " +
              std::to_string(QuietPeriod.count()) + " ms");
    Drain(state, *owner, device, caps.InputReportLength);
  }
  return {answer, std::nullopt};
}

bool TReadWriteDevice::Drain(WorkerState& state, HidControllerDevice& owner, const std::shared_ptr<HidDevice>& device,
                             std::size_t length) {
  struct Draining {
    explicit Draining(WorkerState& s) : state(s) { Set(true); }
    ~Draining() { Set(false); }
    void Set(bool on) {
      std::lock_guard lock(state.mutex);
      state.draining = on;
    }
    WorkerState& state;
  } draining(state);
  ReportImage report{};
  for (std::optional<TimePoint> since = owner.OutOfStepSince(); since; since = owner.OutOfStepSince()) {
    const TimePoint now = state.clock->Now();
    if (now - *since >= QuietPeriod) {
      owner.NoteInStep();
      DeviceLog("link in step again");
      return true;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*since + QuietPeriod - now).count();
    switch (device->Read(report.data(), length, static_cast<int>(std::min<std::int64_t>(left, ReadSliceMs)))) {
      case HidReadResult::Ok:
        owner.NoteOutOfStep(state.clock->Now());
        DeviceLog("input report dropped while the link settles");
        break;
      case HidReadResult::Error:
        DeviceLog("read failed while the link settles: " + device->ErrorText());
        MarkIfGone(state, device);
        return false;
      case HidReadResult::Timeout:
        if (ShouldAbandonRead(state, device)) return false;
        break;
    }
  }
  return true;
}

std::optional<ReportImage> TReadWriteDevice::ReadAnswer(WorkerState& state, const std::shared_ptr<HidDevice>& device,
                                                        std::size_t length, TimePoint deadline) {
  ReportImage answer{};
  for (auto now = state.clock->Now(); now < deadline; now = state.clock->Now()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    switch (device->Read(answer.data(), length, static_cast<int>(std::min<std::int64_t>(left, ReadSliceMs)))) {
      case HidReadResult::Ok: return answer;
      case HidReadResult::Error:
        DeviceLog("read failed: " + device->ErrorText());
        MarkIfGone(state, device);
        return std::nullopt;
      case HidReadResult::Timeout:
        if (ShouldAbandonRead(state, device)) return std::nullopt;
        break;
    }
  }
  return std::nullopt;
}

void TReadWriteDevice::MarkIfGone(WorkerState& state, const std::shared_ptr<HidDevice>& device) {
  if (!device->DeviceGone()) return;
  const HidDeviceRef owner = state.currentDevice->Get();
  if (owner && owner->OpenedDevice() == device) {
    DeviceLog("device gone: " + owner->Info().Path);
    owner->MarkGone();
  }
}

bool TReadWriteDevice::ShouldAbandonRead(WorkerState& state, const std::shared_ptr<HidDevice>& device) {
  {
    std::lock_guard lock(state.mutex);
    if (state.lifecycle != WorkerState::Lifecycle::Running) return true;
  }
  // Checked in, unplugged or replaced: this device is no longer ours to use.
  return state.currentDevice->Opened() != device;
}

}  // namespace tessaline
