#pragma once
// Finds the generator among the controller's devices, checks it out and has
// its settings read, and follows plug-in and plug-out.
//
// A device with the generator's IDs becomes the generator (CurrentDevice)
// only once it has answered a read with its settings (0x10): the IDs belong
// to a generic vendor demo, so another board on the bench may carry them
// too. Such a candidate is probed on a worker of its own, with its own
// bound, so that one whose write stalls never holds up the generator in
// use. A candidate that does not answer is checked in again, never takes
// the place of the generator in use, and is probed again on a short
// schedule. The generator in use is let go only when it is removed: one
// slow answer does not drop it. Of several generators the one latest in the
// controller's list that answers is taken, and only it needs to be probed.

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/SettingsReport.h"
#include "device/DeviceLink.h"
#include "device/GeneratorSession.h"
#include "device/HidController.h"

namespace tessaline {

class GeneratorDiscovery {
 public:
  GeneratorDiscovery(HidController& controller, GeneratorSession& session);

  // The controller's events; its owner wires the controller's callbacks to these.
  void Arrival(const HidDeviceRef& device);
  void Removal(const HidDeviceRef& device);
  void DeviceChange();
  bool Enumerate(const HidDeviceRef& device, int index);
  // A check-out could not open the device; `message` says why.
  void DeviceDataError(const HidDeviceRef& device, const std::string& message);

  // A generator is in use: it has answered with its settings and is still
  // checked out.
  bool DeviceConnected() const;

  // The plugged-in devices with the generator's IDs, in the controller's order.
  std::vector<HidDeviceRef> Generators() const;

  // Makes the plugged-in device with this path or serial number the
  // generator, if it answers as one; it then stays preferred over later
  // ones until it is gone. False, with the generator in use unchanged, when
  // there is no such device or it does not answer.
  bool SwitchTo(const std::string& pathOrSerial);

  // Probes again, at once, the devices with the generator's IDs that are
  // not in use (the operator asked: a give-up is told again). True when a
  // generator is in use afterwards.
  bool ProbeNow();
  // Probes again the devices given up; called when OnReprobeDue's time has come.
  void Reprobe();
  // How long after a give-up each probe again waits; then the devices wait
  // for the next device change or ProbeNow.
  static constexpr std::chrono::milliseconds ReprobeSchedule[] = {
      std::chrono::milliseconds(1000), std::chrono::milliseconds(2000), std::chrono::milliseconds(5000)};

  // The settings of a device that has just answered as the generator.
  std::function<void(const TDeviceSettings& settings)> OnSettingsRead;
  // Called after the devices or the generator in use may have changed:
  // another one in use (a take-over, SwitchTo), none, or one again.
  std::function<void()> OnConnectionChanged;
  // Lets the owner process its pending messages before a check-out; may be empty.
  std::function<void()> ProcessMessages;
  // One line for the operator: a device with the
  // generator's IDs could not be opened or did not answer as one (once per
  // episode: until it answers, is replugged or ProbeNow asks again).
  std::function<void(const std::string& message)> OnNotice;
  // Another generator has taken over from the one in use, which is still
  // plugged in; `message` names both. Once per take-over; never for the
  // operator's own choice (SwitchTo) or when none was in use.
  std::function<void(const std::string& message)> OnTakeOver;
  // Asks for Reprobe after `after` (the owner arms a single-shot timer).
  std::function<void(std::chrono::milliseconds after)> OnReprobeDue;

 private:
  // Checks `device` out at `index` and probes it; it becomes CurrentDevice
  // when it answers, else the generator in use stays. True when it answered.
  bool TryDevice(const HidDeviceRef& device, int index);
  // Tries the candidates the pass's enumeration collected, until one answers.
  void TryCandidates();
  // Runs `work` for `device`; what it throws is logged.
  void Guarded(const HidDeviceRef& device, const std::function<void()>& work);
  void TellTakeOver(const HidDeviceRef& before, const HidDeviceRef& now);
  // Reads the generator in use again; it stays in use when it does not answer.
  void ReadCurrent(const HidDeviceRef& current);
  // One pass over the controller's devices; `readCurrent` reads the
  // generator in use again too.
  void Pass(bool readCurrent);
  void SetCurrent(HidDeviceRef device);
  void GiveUp(const HidDeviceRef& device, const std::string& message);
  bool IsPreferred(const HidDeviceRef& device) const;

  // Every member is touched only by the thread that drives the controller
  // (the window's main thread), so none needs a lock. What the flags guard
  // against is re-entry on that thread: ProcessMessages before a check-out,
  // and the close's message turns while the link's worker stops, run queued
  // messages in the middle of a pass. A device notice then waits in the
  // controller until the pass ends; a Reprobe finds passing_ set and leaves
  // the devices to the running pass; from the close on the link has no
  // worker (HasWorker), and no handler checks anything more out.
  HidController& controller_;
  GeneratorSession& session_;
  DeviceLink& link_;
  bool connected_ = false;
  bool passing_ = false;                  // a pass is running: a Reprobe re-entering meanwhile leaves it to that pass
  bool readCurrent_ = false;              // the running pass reads the generator in use too
  bool gaveUp_ = false;                   // the running pass gave a device up: it asks for a Reprobe when done
  std::size_t reprobeStep_ = 0;           // next entry of ReprobeSchedule
  std::string preferred_;                 // path or serial chosen by SwitchTo
  std::string openError_;                 // the last check-out's failure
  std::set<std::string> noticed_;         // devices the operator has been told about in this episode
  std::vector<HidDeviceRef> candidates_;  // the running pass's devices that may become the generator
};

}  // namespace tessaline
