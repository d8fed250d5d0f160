#pragma once
// The HID controller: keeps the list of HID devices, reports arrivals,
// removals and changes of the set, enumerates and checks devices out and in.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/HidBackend.h"

namespace tessaline {

// A device of the controller's list. While checked out it holds the opened
// device; transfers take a shared reference so that a check-in or an unplug
// during a transfer never frees the device under the worker.
class HidControllerDevice {
 public:
  const HidDeviceInfo& Info() const;
  std::uint16_t VendorId() const;
  std::uint16_t ProductId() const;
  bool IsPluggedIn() const;
  bool IsCheckedOut() const;
  // The opened device while checked out, else nullptr.
  std::shared_ptr<HidDevice> OpenedDevice() const;  // safe from any thread
  // A transfer found the device gone; the next scan counts it as removed
  // (and a device present under its path as a new arrival). Where the
  // platform gives no kernel name, a replug between two scans is seen only
  // so. Safe from any thread.
  void MarkGone();
  // A request went out whose answer was never read (a time-out, a failed
  // read, a probe given up, a handle closed): the link to the device is out
  // of step, since a late answer cannot be told from a later request's.
  // `lastHeard` is when the device last wrote or answered; the latest time
  // is kept. Out of step lasts, across check-outs, until NoteInStep. Any thread.
  void NoteOutOfStep(std::chrono::steady_clock::time_point lastHeard);
  // A quiet drain has proved the link in step again. Any thread.
  void NoteInStep();
  // Since when nothing has come from an out-of-step device, or nothing
  // while the link is in step. Any thread.
  std::optional<std::chrono::steady_clock::time_point> OutOfStepSince() const;

  explicit HidControllerDevice(HidDeviceInfo info);

 private:
  friend class HidController;

  HidDeviceInfo info_;     // set at creation, then only read: any thread
  bool pluggedIn_ = true;  // main thread only (the controller's scans)
  // The worker asks for the opened device while the main thread may check
  // the device in, so the handle is guarded.
  mutable std::mutex openedMutex_;
  std::shared_ptr<HidDevice> opened_;
  // Guards outOfStep_, written and read by the transfers of whichever
  // worker uses the device and read by the main thread.
  mutable std::mutex stepMutex_;
  std::optional<std::chrono::steady_clock::time_point> outOfStep_;
  // Set by the worker (MarkGone), read by the main thread's next scan; no
  // other data hangs on it, so the atomic alone orders it.
  std::atomic<bool> gone_{false};
};

using HidDeviceRef = std::shared_ptr<HidControllerDevice>;

class HidController {
 public:
  explicit HidController(HidBackend& backend);

  std::function<void(const HidDeviceRef&)> OnArrival;
  std::function<void(const HidDeviceRef&)> OnRemoval;
  std::function<void()> OnDeviceChange;
  // Returns false to end the enumeration.
  std::function<bool(const HidDeviceRef&, int index)> OnEnumerate;
  // A check-out could not open the device; `message` tells the operator why.
  std::function<void(const HidDeviceRef&, const std::string& message)> OnDeviceDataError;

  // Handles one device notice: removals from the end of the list backwards,
  // then arrivals appended, then one OnDeviceChange when anything changed.
  // The first call reports every present device and always fires
  // OnDeviceChange. A call made while one is running is remembered and
  // handled once more when the running one has finished.
  void DeviceNotice();

  // OnEnumerate for every plugged-in device in list order.
  void Enumerate();

  // Runs `work` as part of the controller's handling: a notice that comes
  // meanwhile (`work` lets the event loop run) is handled once it is done.
  void Handle(const std::function<void()>& work);

  // nullptr when the index is out of range, the device is checked out
  // already or cannot be opened (OnDeviceDataError then tells why).
  HidDeviceRef CheckOutByIndex(int index);

  // Closes the device's handle; the reference becomes nullptr.
  void CheckIn(HidDeviceRef& device);

  // The list as it stands, unplugged but checked-out devices included.
  const std::vector<HidDeviceRef>& Devices() const;

 private:
  class HandlingScope;
  void Scan();

  // Main thread only: the worker never sees the controller, only the
  // devices it hands out.
  HidBackend& backend_;
  std::vector<HidDeviceRef> devices_;
  bool scanned_ = false;
  bool handling_ = false;
  bool noticeDeferred_ = false;
};

}  // namespace tessaline
