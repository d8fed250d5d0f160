// A device answer of 64 arbitrary bytes: decoding and encoding again must
// keep every byte, and the settings must survive the JSON of the CLI.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "core/SettingsJson.h"
#include "core/SettingsReport.h"

using namespace tessaline;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < ReportLength) return 0;
  ReportImage answer;
  std::copy(data, data + ReportLength, answer.begin());

  TDeviceSettings settings = DecodeSettings(answer.data() + 1);
  ReportImage again{};
  EncodeSettings(settings, again.data() + 1);
  FUZZ_CHECK(std::equal(answer.begin() + 1, answer.end(), again.begin() + 1));
  FUZZ_CHECK(IsSettingsAnswer(answer) == (settings.Command == cmdReadSettings));

  const std::string json = SettingsToJson(settings).dump();
  FUZZ_CHECK(SettingsFromJsonText(json) == settings);

  const ReportImage write = WriteRequest(settings);
  FUZZ_CHECK(write[0] == 0 && write[1] == cmdWriteSettings);
  FUZZ_CHECK(std::equal(answer.begin() + 2, answer.end(), write.begin() + 2));

  // Whatever follows the answer is tried as settings JSON: it must be
  // refused cleanly or read.
  const std::string_view text(reinterpret_cast<const char*>(data + ReportLength), size - ReportLength);
  try {
    SettingsFromJsonText(text);
  } catch (const SettingsJsonError&) {}
  return 0;
}
