#pragma once
// Where the exchanges deliver what the operator is to see.

#include <string>

#include "core/SettingsReport.h"

namespace tessaline {

class ExchangeSink {
 public:
  virtual ~ExchangeSink() = default;
  virtual void ShowStatus(const std::string& text) = 0;       // the log line
  virtual void ShowErrorDialog(const std::string& text) = 0;  // modal, one OK button
  // An accepted answer of the read exchange (command 0x10), whole report.
  virtual void ShowDeviceSettings(const ReportImage& answer) = 0;
  // The settings answer read back after a write, before it is compared.
  virtual void EchoReceived(const ReportImage& /*echo*/) {}
};

}  // namespace tessaline
