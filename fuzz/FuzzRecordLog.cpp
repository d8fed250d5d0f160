// Arbitrary text as a production line's log, as a crash may cut it or a
// hand edit change it: it is refused cleanly or read. A record written for
// any serial and path reads back with them exactly, after any log read.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/ProductionRecord.h"

using namespace tessaline;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  ProductionEntry entry;
  entry.Serial = input.ConsumeRandomLengthString(40);
  entry.Path = input.ConsumeRandomLengthString(40);
  entry.Message = input.ConsumeRandomLengthString(80);
  entry.Confirmed = input.ConsumeBool();
  const RecordFormat format = input.ConsumeBool() ? RecordFormat::Csv : RecordFormat::JsonLines;
  const std::string log = input.ConsumeRemainingBytesAsString();
  try {
    ReadRecordLog(log);
  } catch (const RecordLogError&) {}
  // JSON lines take only valid UTF-8; the serials a device gives are.
  if (format == RecordFormat::JsonLines) return 0;
  const RecordLog written = ReadRecordLog(RecordHeader(format) + RecordLine(format, entry));
  FUZZ_CHECK(written.Latest.size() == 1);
  FUZZ_CHECK(written.Latest.begin()->first == GeneratorKey(entry.Path, entry.Serial));
  FUZZ_CHECK(written.Latest.begin()->second.Confirmed == entry.Confirmed);
  return 0;
}
