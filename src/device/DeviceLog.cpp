#include "device/DeviceLog.h"

#include <mutex>
#include <utility>

namespace tessaline {
namespace {

// Never destroyed: a worker left to finish its transfer at close may still
// write a line while the program ends.
std::mutex& LogMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

DeviceLogWriter& Writer() {
  static auto* writer = new DeviceLogWriter;
  return *writer;
}

DeviceLogWriter& WarningWriter() {
  static auto* writer = new DeviceLogWriter;
  return *writer;
}

}  // namespace

void SetDeviceLogWriter(DeviceLogWriter writer) {
  std::lock_guard lock(LogMutex());
  Writer() = std::move(writer);
}

bool DeviceLogEnabled() {
  std::lock_guard lock(LogMutex());
  return static_cast<bool>(Writer());
}

void DeviceLog(const std::string& line) {
  std::lock_guard lock(LogMutex());
  if (Writer()) Writer()(line);
}

void SetDeviceWarningWriter(DeviceLogWriter writer) {
  std::lock_guard lock(LogMutex());
  WarningWriter() = std::move(writer);
}

void DeviceWarning(const std::string& line) {
  std::lock_guard lock(LogMutex());
  DeviceLogWriter& writer = WarningWriter() ? WarningWriter() : Writer();
  if (writer) writer(line);
}

}  // namespace tessaline
