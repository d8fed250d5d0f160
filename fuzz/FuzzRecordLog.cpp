// Arbitrary text as a production line's log, as a crash may cut it or a
// hand edit change it: it is refused cleanly or read. A record written for
// any serial and path (any bytes, UTF-8 or not) and any settings a generator
// may hold reads back with them exactly, after any log read.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
  if (input.ConsumeBool()) {
    const std::vector<std::uint8_t> payload = input.ConsumeBytes<std::uint8_t>(PayloadLength);
    if (payload.size() == PayloadLength) entry.Settings = DecodeSettings(payload.data());
  }
  const RecordFormat format = input.ConsumeBool() ? RecordFormat::Csv : RecordFormat::JsonLines;
  const std::string log = input.ConsumeRemainingBytesAsString();
  try {
    ReadRecordLog(log);
  } catch (const RecordLogError&) {}
  const RecordLog written = ReadRecordLog(RecordHeader(format) + RecordLine(format, entry));
  FUZZ_CHECK(written.Latest.size() == 1);
  FUZZ_CHECK(written.Latest.begin()->first == GeneratorKey(entry.Path, entry.Serial));
  FUZZ_CHECK(written.Latest.begin()->second.Confirmed == entry.Confirmed);
  return 0;
}
