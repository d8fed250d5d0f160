#include "device/uDeviceThread.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

namespace tessaline {

using Clock = std::chrono::steady_clock;

void ShowWaitFailure(WaitOutcome outcome, ExchangeSink& sink) {
  switch (outcome) {
    case WaitOutcome::Signalled: break;
    case WaitOutcome::TimedOut: sink.ShowErrorDialog(TextTimeOut); break;
    case WaitOutcome::Abandoned: sink.ShowErrorDialog(TextAbandoned); break;
    case WaitOutcome::Failed: sink.ShowErrorDialog(TextWaitFailed); break;
  }
}

// ---- TransferEvent ----

void TransferEvent::Set(std::uint64_t sequence, const TReportBuffer& answer) {
  {
    std::lock_guard lock(mutex_);
    signalled_ = true;
    sequence_ = sequence;
    answer_ = answer;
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

WaitOutcome TransferEvent::WaitFor(std::uint64_t sequence, std::chrono::milliseconds timeout,
                                   TReportBuffer& answer) {
  const auto deadline = Clock::now() + timeout;
  try {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (signalled_) {
        if (sequence != 0 && sequence_ == sequence) {
          answer = answer_;
          return WaitOutcome::Signalled;
        }
        signalled_ = false;  // the late answer of an earlier request
      }
      if (sequence != 0 && abandoned_) return WaitOutcome::Abandoned;
      if (Clock::now() >= deadline) return WaitOutcome::TimedOut;
      changed_.wait_until(lock, deadline);
    }
  } catch (const std::system_error&) {
    return WaitOutcome::Failed;
  }
}

// ---- TReadWriteDevice ----

TReadWriteDevice::TReadWriteDevice(TransferEvent& event,
                                   std::function<std::shared_ptr<HidDevice>()> currentDevice)
    : event_(event), currentDevice_(std::move(currentDevice)) {}

TReadWriteDevice::~TReadWriteDevice() {
  Terminate();
  if (thread_.joinable()) thread_.join();
}

void TReadWriteDevice::Start() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Execute(); });
}

void TReadWriteDevice::Post(std::uint64_t sequence, const TReportBuffer& request) {
  {
    std::lock_guard lock(mutex_);
    pendingSequence_ = sequence;
    pendingRequest_ = request;
    Pending = true;
  }
  wake_.notify_one();
}

void TReadWriteDevice::ClearPending() {
  std::lock_guard lock(mutex_);
  Pending = false;
}

void TReadWriteDevice::Terminate() {
  {
    std::lock_guard lock(mutex_);
    terminated_ = true;
  }
  wake_.notify_one();
}

bool TReadWriteDevice::WaitStopped(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return stopped_.wait_for(lock, timeout, [this] { return WorkerStopped; });
}

std::uint64_t TReadWriteDevice::Wakeups() const { return wakeups_.load(std::memory_order_relaxed); }

void TReadWriteDevice::Execute() {
  for (;;) {
    std::uint64_t sequence = 0;
    TReportBuffer request{};
    {
      std::unique_lock lock(mutex_);
      while (!Pending && !terminated_) {
        wake_.wait(lock);
        wakeups_.fetch_add(1, std::memory_order_relaxed);
      }
      if (terminated_) break;
      Pending = false;
      sequence = pendingSequence_;
      request = pendingRequest_;
    }
    // The device reference is gone before the signal, so that a check-in
    // right after the exchange closes the handle at once.
    if (const std::optional<TReportBuffer> answer = TransferReport(request)) {
      event_.Set(sequence, *answer);
    }
  }
  {
    std::lock_guard lock(mutex_);
    WorkerStopped = true;
  }
  stopped_.notify_all();
  event_.SetAbandoned(true);
}

std::optional<TReportBuffer> TReadWriteDevice::TransferReport(const TReportBuffer& request) {
  // Our own reference: a check-in or unplug meanwhile cannot free the device.
  const std::shared_ptr<HidDevice> device = currentDevice_();
  if (!device) return std::nullopt;
  const HidCapabilities caps = device->Capabilities();
  if (!ReportLengthsFit(caps)) return std::nullopt;  // never read or write past the buffer

  // Answers that came after their wait had given up are still queued.
  TReportBuffer answer{};
  for (int i = 0; i < MaxStaleReports &&
                  device->Read(answer.data(), caps.InputReportLength, 0) == HidReadResult::Ok;
       ++i) {
  }

  if (!device->Write(request.data(), caps.OutputReportLength)) return std::nullopt;
  answer.fill(0);
  const auto started = Clock::now();
  for (;;) {
    switch (device->Read(answer.data(), caps.InputReportLength, ReadSliceMs)) {
      case HidReadResult::Ok: return answer;
      case HidReadResult::Error: return std::nullopt;
      case HidReadResult::Timeout:
        if (ShouldAbandonRead(device, started)) return std::nullopt;
        break;
    }
  }
}

bool TReadWriteDevice::ShouldAbandonRead(const std::shared_ptr<HidDevice>& device,
                                         Clock::time_point started) {
  {
    std::lock_guard lock(mutex_);
    if (terminated_) return true;
    if (Pending && Clock::now() - started >= SupersededReadLimit) return true;
  }
  // Checked in, unplugged or replaced: this device is no longer ours to use.
  return currentDevice_() != device;
}

// ---- DeviceLink ----

namespace {

// Every exchange leaves TransferEvent reset, whichever way it returns.
class ResetOnExit {
 public:
  explicit ResetOnExit(TransferEvent& event) : event_(event) {}
  ~ResetOnExit() { event_.Reset(); }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  TransferEvent& event_;
};

}  // namespace

DeviceLink::DeviceLink(ExchangeSink& sink, std::chrono::milliseconds transferWait)
    : sink_(sink), transferWait_(transferWait) {}

DeviceLink::~DeviceLink() { StopWorker({}); }

void DeviceLink::StartWorker() {
  if (Worker) return;
  transferEvent_.Reset();
  transferEvent_.SetAbandoned(false);
  Worker = std::make_unique<TReadWriteDevice>(transferEvent_, [this]() -> std::shared_ptr<HidDevice> {
    const HidDeviceRef device = CurrentDevice();
    return device ? device->OpenedDevice() : nullptr;
  });
  Worker->Start();
}

bool DeviceLink::StopWorker(const std::function<void()>& processMessages,
                            std::chrono::milliseconds bound) {
  if (!Worker) return true;
  Worker->Terminate();
  const auto start = Clock::now();
  bool stopped = false;
  for (;;) {
    if (processMessages) processMessages();
    if (!Worker) return true;  // a message stopped it meanwhile
    const auto left = bound - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    stopped = Worker->WaitStopped(std::clamp(left, std::chrono::milliseconds(0), std::chrono::milliseconds(10)));
    if (stopped || Clock::now() - start > bound) break;
  }
  // Reads run in short slices that honour the stop request, so this join
  // ends soon even when the bound ran out first.
  Worker.reset();
  transferEvent_.Reset();
  return stopped;
}

bool DeviceLink::HasWorker() const { return Worker != nullptr; }

void DeviceLink::SetCurrentDevice(HidDeviceRef device) {
  std::lock_guard lock(deviceMutex_);
  currentDevice_ = std::move(device);
}

HidDeviceRef DeviceLink::CurrentDevice() const {
  std::lock_guard lock(deviceMutex_);
  return currentDevice_;
}

void DeviceLink::ClearPending() {
  if (Worker) Worker->ClearPending();
}

void DeviceLink::SetTransferWait(std::chrono::milliseconds wait) { transferWait_ = wait; }

std::uint64_t DeviceLink::WorkerWakeups() const { return Worker ? Worker->Wakeups() : 0; }

WaitOutcome DeviceLink::PostAndWait() {
  std::uint64_t sequence = 0;
  if (Worker) {
    sequence = ++lastSequence_;
    Worker->Post(sequence, ReportBuffer);
  }
  return transferEvent_.WaitFor(sequence, transferWait_, ReportBuffer);
}

void DeviceLink::RequestDeviceSettings() {
  ResetOnExit reset(transferEvent_);
  ReportBuffer.fill(0);
  if (Worker) ReportBuffer = ReadRequest();
  const WaitOutcome outcome = PostAndWait();
  if (outcome != WaitOutcome::Signalled) {
    ShowWaitFailure(outcome, sink_);
    return;
  }
  transferEvent_.Reset();
  if (IsSettingsAnswer(ReportBuffer)) {
    // Copied whole, device-owned bytes included, before anything is shown.
    const TReportBuffer answer = ReportBuffer;
    CurrentSettings = DecodeSettings(answer.data() + 1);
    sink_.ShowDeviceSettings(answer);
  }
  sink_.ShowStatus(TextDataReceiveComplete);
}

void DeviceLink::SendDeviceSettings() {
  ResetOnExit reset(transferEvent_);
  ReportBuffer.fill(0);
  if (Worker) {
    ReportBuffer = WriteRequest(CurrentSettings);
  } else {
    EncodeSettings(CurrentSettings, ReportBuffer.data() + 1);
  }
  const WaitOutcome outcome = PostAndWait();
  if (outcome != WaitOutcome::Signalled) {
    ShowWaitFailure(outcome, sink_);
    return;
  }
  transferEvent_.Reset();
  sink_.ShowStatus(TextDataSendComplete);
  VerifyDeviceEcho();
}

void DeviceLink::VerifyDeviceEcho() {
  ResetOnExit reset(transferEvent_);
  ReportBuffer.fill(0);
  if (Worker) ReportBuffer = ReadRequest();
  const WaitOutcome outcome = PostAndWait();
  if (outcome != WaitOutcome::Signalled) {
    ShowWaitFailure(outcome, sink_);
    return;
  }
  if (!IsSettingsAnswer(ReportBuffer)) return;
  transferEvent_.Reset();
  if (EchoMatches(ReportBuffer, CurrentSettings)) {
    sink_.ShowStatus(TextEchoComplete);
  } else {
    sink_.ShowStatus(TextEchoErrorStatus);
    sink_.ShowErrorDialog(TextEchoError);
  }
}

}  // namespace tessaline
