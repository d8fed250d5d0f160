// Arbitrary report descriptors: the parser must never read past its input,
// and lengths must never wrap: one more input item never makes the input
// report shorter.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "FuzzCheck.h"
#include "device/ReportDescriptor.h"

using namespace tessaline;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly `size` bytes, so that ASan sees any read beyond it.
  const std::vector<std::uint8_t> bytes(data, data + size);
  const std::optional<ReportLayout> layout = ParseReportDescriptor(bytes.data(), bytes.size());
  if (!layout) return 0;
  if (layout->InputReportLength != 0) FUZZ_CHECK(layout->InputReportLength >= 1);

  std::vector<std::uint8_t> longer = bytes;
  longer.insert(longer.end(), {0x81, 0x02});  // Input (Data, Variable)
  const std::optional<ReportLayout> more = ParseReportDescriptor(longer.data(), longer.size());
  FUZZ_CHECK(more.has_value());
  FUZZ_CHECK(more->InputReportLength >= layout->InputReportLength);
  FUZZ_CHECK(more->OutputReportLength == layout->OutputReportLength);
  return 0;
}
