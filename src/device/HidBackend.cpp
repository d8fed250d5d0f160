/*
 * Decides whether a HID device can be the generator, by its pair of IDs and by the length of its
 * reports in both directions.
 */
#include "device/HidBackend.h"

#include "core/SettingsReport.h"
#include "core/uConst.h"

namespace tessaline {

bool IsGenerator(std::uint16_t vendorId, std::uint16_t productId) {
  return vendorId == GeneratorVendorId && productId == GeneratorProductId;
}

bool ReportLengthsFit(const HidCapabilities& capabilities) {
  return capabilities.InputReportLength == ReportLength && capabilities.OutputReportLength == ReportLength;
}

Expected<void> CheckReportLengths(const HidCapabilities& capabilities) {
  // An empty Expected means success. The failure names both lengths, so 64 bytes in and 65 out
  // shows which one is wrong.
  if (ReportLengthsFit(capabilities)) return {};
  return Failure{"The device's reports are not the generator's " + std::to_string(ReportLength) +
                 "-byte settings report (input " + std::to_string(capabilities.InputReportLength) + " bytes, output " +
                 std::to_string(capabilities.OutputReportLength) + " bytes); it is not a supported generator."};
}

}  // namespace tessaline
