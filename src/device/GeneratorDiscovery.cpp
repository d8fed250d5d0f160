#include "device/GeneratorDiscovery.h"

#include <algorithm>
#include <iterator>

#include "core/OperatorText.h"
#include "device/DeviceLog.h"
#include "device/OpenedGenerator.h"

namespace tessaline {
namespace {

bool IsMatching(const HidDeviceRef& device) { return IsGenerator(device->VendorId(), device->ProductId()); }

// A replugged device gets a new kernel name, so it is told about again.
std::string IdentityKey(const HidDeviceRef& device) { return device->Info().Path + "|" + device->Info().KernelName; }

// How long a probe's worker may take to leave once its probe is over: an
// idle or reading one leaves within a read slice; one stuck in a write the
// device does not take is left to finish on its own, holding its own handle.
constexpr std::chrono::milliseconds ProbeStopBound{2 * TReadWriteDevice::ReadSliceMs};

// Reads `candidate` on a worker of its own, so that a device whose write
// stalls holds up nothing but its own probe, for the wait of `link`.
SessionResult Probe(const HidDeviceRef& candidate, const DeviceLink& link) {
  DeviceSession probe(candidate, link.TransferWait(), link.Clock());
  SessionResult read = probe.Session().Read();
  probe.LetGo(ProbeStopBound);
  return read;
}

}  // namespace

GeneratorDiscovery::GeneratorDiscovery(HidController& controller, GeneratorSession& session)
    : controller_(controller), session_(session), link_(session.Link()) {}

bool GeneratorDiscovery::DeviceConnected() const { return connected_; }

void GeneratorDiscovery::SetCurrent(HidDeviceRef device) {
  const bool another = device != link_.CurrentDevice();
  const bool connected = device != nullptr;
  link_.SetCurrentDevice(std::move(device));
  if (!another && connected == connected_) return;
  connected_ = connected;
  if (OnConnectionChanged) OnConnectionChanged();
}

void GeneratorDiscovery::GiveUp(const HidDeviceRef& device, const std::string& message) {
  gaveUp_ = true;
  DeviceWarning(message);
  if (!link_.HasWorker()) return;  // closing: nobody to tell
  if (!noticed_.insert(IdentityKey(device)).second) return;
  if (OnNotice) OnNotice(message);
}

bool GeneratorDiscovery::IsPreferred(const HidDeviceRef& device) const {
  return !preferred_.empty() && (device->Info().Path == preferred_ || device->Info().SerialNumber == preferred_);
}

void GeneratorDiscovery::Arrival(const HidDeviceRef&) {
  // The lamp waits for an answer; the status bar is repainted all the same.
  if (OnConnectionChanged) OnConnectionChanged();
}

void GeneratorDiscovery::Removal(const HidDeviceRef& device) {
  if (device) noticed_.erase(IdentityKey(device));
  // Only the generator in use is let go; another device leaving must not
  // strand it checked out with nobody holding it.
  if (device && device == link_.CurrentDevice()) {
    link_.ClearPending();
    SetCurrent(nullptr);
    HidDeviceRef gone = device;
    controller_.CheckIn(gone);
  }
  if (OnConnectionChanged) OnConnectionChanged();
}

void GeneratorDiscovery::DeviceChange() {
  if (!link_.HasWorker()) return;  // closing
  reprobeStep_ = 0;
  Pass(true);
}

bool GeneratorDiscovery::ProbeNow() {
  if (!link_.HasWorker()) return false;
  noticed_.clear();  // the operator asked: a give-up is told again
  reprobeStep_ = 0;
  Pass(false);
  return DeviceConnected();
}

void GeneratorDiscovery::Reprobe() {
  if (passing_ || !link_.HasWorker()) return;  // the running pass probes them anyway
  Pass(false);
}

void GeneratorDiscovery::Pass(bool readCurrent) {
  passing_ = true;
  readCurrent_ = readCurrent;
  gaveUp_ = false;
  const HidDeviceRef before = link_.CurrentDevice();
  try {
    link_.ClearPending();
    controller_.Handle([&] {
      candidates_.clear();
      controller_.Enumerate();
      TryCandidates();
      const HidDeviceRef now = link_.CurrentDevice();
      if (before && now && now != before && link_.HasWorker()) TellTakeOver(before, now);
    });
  } catch (const std::exception& error) {
    // A failing scan must not take the window down; the next notice scans again.
    std::string line = "device change handling failed: ";
    line += error.what();
    DeviceWarning(line);
  } catch (...) {
    DeviceWarning("device change handling failed");
  }
  passing_ = false;
  if (gaveUp_ && link_.HasWorker() && reprobeStep_ < std::size(ReprobeSchedule) && OnReprobeDue) {
    OnReprobeDue(ReprobeSchedule[reprobeStep_++]);
  }
}

bool GeneratorDiscovery::Enumerate(const HidDeviceRef& device, int index) {
  if (!link_.HasWorker()) return false;  // closing: nothing more is checked out
  if (!IsMatching(device)) return true;
  const HidDeviceRef current = link_.CurrentDevice();
  if (device == current) {
    if (readCurrent_) Guarded(device, [&] { ReadCurrent(current); });
    return true;
  }
  if (current) {
    // The generator chosen by the operator keeps its place over later ones;
    // one listed before the generator in use would not take its place.
    if (IsPreferred(current) && !IsPreferred(device)) return true;
    const auto& devices = controller_.Devices();
    const auto at = std::find(devices.begin(), devices.end(), current);
    if (at - devices.begin() > index) return true;
  }
  candidates_.push_back(device);
  return true;
}

// The later in the list wins, as when each was read in turn; so the list is
// tried from its end and the first that answers is taken: with many
// generators present only one is probed, and nobody takes over from another
// that was in use for a moment. A generator the operator chose comes first.
void GeneratorDiscovery::TryCandidates() {
  std::stable_partition(candidates_.rbegin(), candidates_.rend(),
                        [this](const HidDeviceRef& device) { return IsPreferred(device); });
  const HidDeviceRef before = link_.CurrentDevice();
  for (auto candidate = candidates_.rbegin(); candidate != candidates_.rend(); ++candidate) {
    const HidDeviceRef device = *candidate;
    Guarded(device, [&] {
      if (ProcessMessages) ProcessMessages();
      if (!link_.HasWorker()) return;  // the window was closed meanwhile
      // A generator chosen meanwhile (by the operator, by the production
      // line) stands: it is checked out already, and not tried again.
      if (link_.CurrentDevice() != before) return;
      const auto& devices = controller_.Devices();
      const auto at = std::find(devices.begin(), devices.end(), device);
      if (at == devices.end() || !device->IsPluggedIn()) return;
      TryDevice(device, static_cast<int>(at - devices.begin()));
    });
    if (!link_.HasWorker() || link_.CurrentDevice() != before) break;
  }
  candidates_.clear();
}

// A failure with one device is logged, and the others are still tried.
void GeneratorDiscovery::Guarded(const HidDeviceRef& device, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    std::string line = "handling ";
    line += device->Info().Path;
    line += " failed: ";
    line += error.what();
    DeviceWarning(line);
  } catch (...) {
    std::string line = "handling ";
    line += device->Info().Path;
    line += " failed";
    DeviceWarning(line);
  }
}

void GeneratorDiscovery::TellTakeOver(const HidDeviceRef& before, const HidDeviceRef& now) {
  const std::string message = Fill(OPERATOR_TEXT("Operator", "Generator %1 at %2 is now in use instead of %3."),
                                   {now->Info().SerialNumber, now->Info().Path, before->Info().SerialNumber});
  DeviceWarning(message);
  if (OnTakeOver) OnTakeOver(message);
}

void GeneratorDiscovery::DeviceDataError(const HidDeviceRef&, const std::string& message) { openError_ = message; }

void GeneratorDiscovery::ReadCurrent(const HidDeviceRef& current) {
  const SessionResult read = session_.Read();
  if (read.Outcome == SessionOutcome::Read) {
    if (OnSettingsRead) OnSettingsRead(*read.Held);
    return;
  }
  // One slow answer does not drop it: it is let go only when it is removed.
  std::string line = current->Info().Path;
  line += ": the generator in use did not answer a read (";
  line += WordsFor(read).Message;
  line += "); it stays in use.";
  DeviceWarning(line);
}

bool GeneratorDiscovery::TryDevice(const HidDeviceRef& device, int index) {
  openError_.clear();
  HidDeviceRef candidate = controller_.CheckOutByIndex(index);
  const std::string& path = device->Info().Path;
  std::string line;
  if (!candidate) {
    if (openError_.empty()) {
      line = Fill(OPERATOR_TEXT("Operator", "%1: the device with the generator's IDs cannot be opened."), {path});
    } else if (openError_.find(path) != std::string::npos) {
      line = openError_;  // it names the device itself: the path once is enough
    } else {
      line = path + ": " + openError_;
    }
    GiveUp(device, line);
    return false;
  }
  const SessionResult read = Probe(candidate, link_);
  if (read.Outcome != SessionOutcome::Read) {
    controller_.CheckIn(candidate);
    line = Fill(OPERATOR_TEXT("Operator", "%1: the device has the generator's IDs but did not answer as a generator."),
                {path});
    GiveUp(device, line);
    return false;
  }
  noticed_.erase(IdentityKey(device));  // its episode is over
  HidDeviceRef earlier = link_.CurrentDevice();
  SetCurrent(candidate);
  // The earlier generator's handle is not kept open for nothing.
  if (earlier && earlier != candidate) controller_.CheckIn(earlier);
  if (OnSettingsRead) OnSettingsRead(*read.Held);
  return true;
}

std::vector<HidDeviceRef> GeneratorDiscovery::Generators() const {
  std::vector<HidDeviceRef> generators;
  for (const HidDeviceRef& device : controller_.Devices()) {
    if (device->IsPluggedIn() && IsMatching(device)) generators.push_back(device);
  }
  return generators;
}

bool GeneratorDiscovery::SwitchTo(const std::string& pathOrSerial) {
  const auto& devices = controller_.Devices();
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const HidDeviceRef device = devices[i];
    if (!device->IsPluggedIn() || !IsMatching(device)) continue;
    if (device->Info().Path != pathOrSerial && device->Info().SerialNumber != pathOrSerial) continue;
    if (device != link_.CurrentDevice() && !TryDevice(device, static_cast<int>(i))) return false;
    preferred_ = pathOrSerial;
    return true;
  }
  return false;
}

}  // namespace tessaline
