#include "device/GeneratorLock.h"

#include <map>
#include <memory>

#include "core/Sha256.h"
#include "device/DeviceLog.h"
#include "device/SharedFiles.h"

namespace tessaline {
namespace {

// The locks this thread holds, by name, and how many holds keep each.
struct ThreadHold {
  std::unique_ptr<NamedLock> Lock;
  int Depth = 0;
};
thread_local std::map<std::string, ThreadHold> holds;

// A device path comes from the system or the bench file; only its digest
// names the lock, so no path can reach outside the lock's folder.
std::string LockName(const std::string& path) { return "generator-" + Sha256Hex(path).substr(0, 32); }

}  // namespace

GeneratorLock::GeneratorLock(const std::string& path, std::chrono::milliseconds wait) : name_(LockName(path)) {
  const auto held = holds.find(name_);
  if (held != holds.end()) {
    ++held->second.Depth;
    held_ = true;
    return;
  }
  try {
    auto lock = std::make_unique<NamedLock>(name_, std::chrono::milliseconds(0));
    if (!lock->Held()) {
      DeviceLog("generator lock of " + path + ": held elsewhere; waiting");
      lock = std::make_unique<NamedLock>(name_, wait);
      if (!lock->Held()) {
        DeviceWarning("generator lock of " + path + ": still held elsewhere after " + std::to_string(wait.count()) +
                      " ms; nothing was sent");
        return;
      }
      DeviceLog("generator lock of " + path + ": taken");
    }
    holds[name_] = ThreadHold{std::move(lock), 1};
    held_ = true;
  } catch (const SharedFileError& error) {
    failure_ = error.what();
    DeviceWarning("generator lock of " + path + ": " + failure_);
  }
}

GeneratorLock::~GeneratorLock() {
  if (!held_) return;
  const auto held = holds.find(name_);
  if (--held->second.Depth == 0) holds.erase(held);
}

}  // namespace tessaline
