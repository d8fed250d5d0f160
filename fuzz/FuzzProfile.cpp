// Settings profiles as people edit them by hand, in both forms: arbitrary
// text, and a readable profile whose values are arbitrary. Each is refused
// cleanly or read; a profile read is written back, raw and readable, to the
// same settings and the same fingerprint.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/Describe.h"
#include "core/SettingsEditor.h"
#include "core/SettingsJson.h"
#include "core/Standards.h"

using namespace tessaline;

namespace {

std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A readable profile with the keys in place and values that are the lists'
// names or any text (a JSON number, or not).
std::string ReadableText(FuzzedDataProvider& input) {
  const Standard& standard = Standards()[input.ConsumeIntegralInRange<std::size_t>(0, 2)];
  const StandardLists& lists = ListsOfStandard(standard.TvStandard);
  std::string text = "{\"standard\":";
  text += input.ConsumeBool() ? Quoted(standard.ListText) : input.ConsumeRandomLengthString(12);
  for (const Band band : {Band::Low, Band::High}) {
    const auto& items = band == Band::Low ? lists.Lists.Low : lists.Lists.High;
    const std::size_t item = input.ConsumeIntegralInRange<std::size_t>(0, items.size() - 1);
    text += band == Band::Low ? ",\"low\":{\"on\":" : ",\"high\":{\"on\":";
    text += input.ConsumeBool() ? "true" : "false";
    text += ",\"channel\":" + Quoted(items[item]);
    if (item == 0 || input.ConsumeBool()) {
      text += ",\"pilot1MHz\":" + input.ConsumeRandomLengthString(16);
      text += ",\"pilot2MHz\":" + input.ConsumeRandomLengthString(16);
    }
    text += ",\"code\":\"" + std::to_string(input.ConsumeIntegralInRange(0, 5)) + "\"";
    text += ",\"levelDbmv\":" + input.ConsumeRandomLengthString(16) + "}";
  }
  return text + "}";
}

void Check(std::string_view text) {
  TDeviceSettings profile;
  try {
    profile = ProfileFromJsonText(text);
  } catch (const SettingsJsonError&) {
    return;
  }
  FUZZ_CHECK(ProfileFromJsonText(SettingsToJson(profile).dump()) == profile);
  // A profile the window takes is one a readable profile names, exactly.
  if (SettingsEditor().ApplySettings(profile)) return;
  const std::string readable = ProfileText(profile);
  const TDeviceSettings again = ProfileFromJsonText(readable);
  FUZZ_CHECK(ProfileText(again) == readable);
  FUZZ_CHECK(ProfileFingerprint(again) == ProfileFingerprint(profile));
  FUZZ_CHECK(ProfileFingerprint(profile).size() == 64);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzedDataProvider input(data, size);
  Check(ReadableText(input));
  return 0;
}
