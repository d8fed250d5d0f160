#pragma once
// Diagnostics of the device layer for support: opens, check-outs and
// check-ins, transfer failures with the system's error text, exchange
// outcomes and every report sent. One line per event. Where the lines go is
// up to the program: the window hands them to its logging category
// "tessaline.device", the command-line tool prints them to stderr with
// --verbose. Without a writer they are dropped.

#include <functional>
#include <string>

namespace tessaline {

using DeviceLogWriter = std::function<void(const std::string& line)>;

// Lines go to `writer` from now on (an empty one drops them). The writer is
// called from the main thread and the worker thread, one line at a time.
void SetDeviceLogWriter(DeviceLogWriter writer);

// True when a writer is set; lets a costly line be skipped.
bool DeviceLogEnabled();

void DeviceLog(const std::string& line);

// A failure the program got past (a device change it could not handle, a
// device given up): worth a look whatever the verbosity. Such lines go to
// the warning writer, or to the detail writer while no warning writer is set.
void SetDeviceWarningWriter(DeviceLogWriter writer);
void DeviceWarning(const std::string& line);

}  // namespace tessaline
