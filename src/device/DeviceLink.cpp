#include "device/DeviceLink.h"

#include <algorithm>
#include <utility>

#include "device/DeviceLog.h"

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

namespace {

const char* OutcomeName(WaitOutcome outcome) {
  switch (outcome) {
    case WaitOutcome::Signalled: return "answered";
    case WaitOutcome::TimedOut: return "timed out";
    case WaitOutcome::Abandoned: return "abandoned";
    case WaitOutcome::Failed: return "wait failed";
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

DeviceLink::DeviceLink(ExchangeSink& sink, std::chrono::milliseconds transferWait)
    : sink_(sink), transferWait_(transferWait) {}

DeviceLink::~DeviceLink() { StopWorker({}); }

void DeviceLink::StartWorker() {
  if (Worker) return;
  transferEvent_->Reset();
  transferEvent_->SetAbandoned(false);
  workerStopped_ = false;
  Worker = std::make_unique<TReadWriteDevice>(transferEvent_, currentDevice_);
  Worker->Start();
}

bool DeviceLink::StopWorker(const std::function<void()>& processMessages, std::chrono::milliseconds bound) {
  if (!Worker) return true;
  workerStopped_ = true;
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

std::uint64_t DeviceLink::WorkerWakeups() const { return Worker ? Worker->Wakeups() : 0; }

WaitOutcome DeviceLink::PostAndWait(const char* exchange) {
  WaitOutcome outcome;
  if (workerStopped_) {
    // Nothing can answer once the worker was asked to end.
    outcome = WaitOutcome::Abandoned;
  } else {
    std::uint64_t sequence = 0;
    if (Worker) {
      sequence = ++lastSequence_;
      Worker->Post(sequence, ReportBuffer);
    }
    outcome = transferEvent_->WaitFor(sequence, transferWait_, ReportBuffer);
  }
  if (DeviceLogEnabled()) {
    std::string line = std::string(exchange) + ": " + OutcomeName(outcome);
    if (outcome == WaitOutcome::Signalled) line += ", answer command " + std::to_string(ReportBuffer[1]);
    DeviceLog(line);
  }
  return outcome;
}

void DeviceLink::RequestDeviceSettings() { ReadSettings(true); }

bool DeviceLink::ProbeDeviceSettings() { return ReadSettings(false); }

bool DeviceLink::ReadSettings(bool showFailures) {
  ResetOnExit reset(*transferEvent_);
  ReportBuffer.fill(0);
  if (Worker) ReportBuffer = ReadRequest();
  const WaitOutcome outcome = PostAndWait("read exchange");
  if (outcome != WaitOutcome::Signalled) {
    if (showFailures) ShowWaitFailure(outcome, sink_);
    return false;
  }
  transferEvent_->Reset();
  const bool answered = IsSettingsAnswer(ReportBuffer);
  if (answered) {
    // Copied whole, device-owned bytes included, before anything is shown.
    const ReportImage answer = ReportBuffer;
    CurrentSettings = DecodeSettings(answer.data() + 1);
    sink_.ShowDeviceSettings(answer);
  }
  sink_.ShowStatus(TextDataReceiveComplete);
  return answered;
}

void DeviceLink::SendDeviceSettings() {
  ResetOnExit reset(*transferEvent_);
  ReportBuffer.fill(0);
  if (Worker) {
    ReportBuffer = WriteRequest(CurrentSettings);
  } else {
    EncodeSettings(CurrentSettings, ReportBuffer.data() + 1);
  }
  const WaitOutcome outcome = PostAndWait("send exchange");
  if (outcome != WaitOutcome::Signalled) {
    ShowWaitFailure(outcome, sink_);
    return;
  }
  transferEvent_->Reset();
  sink_.ShowStatus(TextDataSendComplete);
  VerifyDeviceEcho();
}

void DeviceLink::VerifyDeviceEcho() {
  ResetOnExit reset(*transferEvent_);
  ReportBuffer.fill(0);
  if (Worker) ReportBuffer = ReadRequest();
  const WaitOutcome outcome = PostAndWait("echo exchange");
  if (outcome != WaitOutcome::Signalled) {
    ShowWaitFailure(outcome, sink_);
    return;
  }
  if (!IsSettingsAnswer(ReportBuffer)) return;
  transferEvent_->Reset();
  sink_.EchoReceived(ReportBuffer);
  if (EchoMatches(ReportBuffer, CurrentSettings)) {
    sink_.ShowStatus(TextEchoComplete);
  } else {
    DeviceLog("echo exchange: the echo differs from the settings sent");
    sink_.ShowStatus(TextEchoErrorStatus);
    sink_.ShowErrorDialog(TextEchoError);
  }
}

}  // namespace tessaline
