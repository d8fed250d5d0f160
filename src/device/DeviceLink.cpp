#include "device/DeviceLink.h"

#include <algorithm>
#include <utility>

#include "device/DeviceLog.h"

namespace tessaline {

namespace {

const char* OutcomeName(WaitOutcome outcome) {
  switch (outcome) {
    case WaitOutcome::Signalled: return "answered";
    case WaitOutcome::TimedOut: return "timed out";
    case WaitOutcome::Abandoned: return "abandoned";
    case WaitOutcome::Failed: return "wait failed";
    case WaitOutcome::WriteFailed: return "write failed";
    case WaitOutcome::Settling: return "not written: the link is settling";
  }
  return "?";
}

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

DeviceLink::DeviceLink(std::chrono::milliseconds transferWait, std::shared_ptr<const TransferClock> clock)
    : transferWait_(transferWait), clock_(std::move(clock)), transferEvent_(std::make_shared<TransferEvent>(clock_)) {}

DeviceLink::~DeviceLink() { StopWorker({}); }

void DeviceLink::StartWorker() {
  if (Worker) return;
  transferEvent_->Reset();
  transferEvent_->SetAbandoned(false);
  workerStopped_ = false;
  Worker = std::make_unique<TReadWriteDevice>(transferEvent_, currentDevice_, clock_);
  Worker->Start();
}

bool DeviceLink::StopWorker(const std::function<void(std::chrono::milliseconds most)>& processMessages,
                            std::chrono::milliseconds bound) {
  if (!Worker) return true;
  workerStopped_ = true;
  Worker->Terminate();
  // One deadline for the whole close: every wait and every message turn
  // ends by it, so no rounding of what is left can carry the close past it.
  const auto deadline = clock_->Now() + bound;
  bool stopped = false;
  for (;;) {
    // Whole milliseconds only, rounded down: a turn never ends past the deadline.
    const auto most = std::min(std::chrono::floor<std::chrono::milliseconds>(deadline - clock_->Now()), MessageTurn);
    if (processMessages && most.count() > 0) processMessages(most);
    if (!Worker) return true;  // a message stopped it meanwhile
    stopped = Worker->WaitStopped(std::min(clock_->Now() + MessageTurn, deadline));
    if (stopped || clock_->Now() >= deadline) break;
  }
  // Joined when it has stopped, else left to end with its transfer.
  Worker.reset();
  transferEvent_->Reset();
  return stopped;
}

bool DeviceLink::HasWorker() const { return Worker != nullptr && !workerStopped_; }

void DeviceLink::SetCurrentDevice(HidDeviceRef device) { currentDevice_->Set(std::move(device)); }

HidDeviceRef DeviceLink::CurrentDevice() const { return currentDevice_->Get(); }

void DeviceLink::ClearPending() {
  if (Worker) Worker->ClearPending();
}

void DeviceLink::SetTransferWait(std::chrono::milliseconds wait) { transferWait_ = wait; }

std::chrono::milliseconds DeviceLink::TransferWait() const { return transferWait_; }

const std::shared_ptr<const TransferClock>& DeviceLink::Clock() const { return clock_; }

std::uint64_t DeviceLink::WorkerWakeups() const { return Worker ? Worker->Wakeups() : 0; }

ExchangeAnswer DeviceLink::Exchange(const ReportImage& request, const char* exchange) {
  ResetOnExit reset(*transferEvent_);
  ReportBuffer.fill(0);
  WaitOutcome outcome;
  std::string failure;
  if (workerStopped_) {
    // Nothing can answer once the worker was asked to end.
    outcome = WaitOutcome::Abandoned;
  } else {
    std::uint64_t sequence = 0;
    if (Worker) {
      ReportBuffer = request;
      sequence = ++lastSequence_;
      Worker->Post(sequence, ReportBuffer, transferWait_);
    }
    outcome = transferEvent_->WaitFor(sequence, transferWait_, ReportBuffer, failure);
    if (outcome == WaitOutcome::TimedOut && Worker && Worker->Withdraw(sequence) == TReadWriteDevice::Fate::Settling) {
      outcome = WaitOutcome::Settling;
    }
  }
  if (DeviceLogEnabled()) {
    std::string line = std::string(exchange) + ": " + OutcomeName(outcome);
    if (outcome == WaitOutcome::Signalled) line += ", answer command " + std::to_string(ReportBuffer[1]);
    DeviceLog(line);
  }
  return {outcome, ReportBuffer, failure};
}

}  // namespace tessaline
