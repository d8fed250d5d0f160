#pragma once
// Report lengths from a raw HID report descriptor, for platforms that give
// the descriptor but not the lengths.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tessaline {

struct ReportLayout {
  // Longest report of each direction in bytes, the report ID byte included
  // (a device without numbered reports still gets a 0 in front on the wire).
  std::uint16_t InputReportLength = 0;
  std::uint16_t OutputReportLength = 0;
  bool UsesReportIds = false;
};

// nullopt when the descriptor is cut short or pops a state it never pushed.
std::optional<ReportLayout> ParseReportDescriptor(const std::uint8_t* data, std::size_t length);

}  // namespace tessaline
