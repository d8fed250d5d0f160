// Arbitrary text as a settings profile, as people edit the files by hand:
// it is refused cleanly or read, and a profile read is written back to the
// same settings and the same fingerprint.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/SettingsJson.h"

using namespace tessaline;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TDeviceSettings profile;
  try {
    profile = ProfileFromJsonText(text);
  } catch (const SettingsJsonError&) {
    return 0;
  }
  const TDeviceSettings again = ProfileFromJsonText(SettingsToJson(profile).dump());
  FUZZ_CHECK(again == profile);
  FUZZ_CHECK(ProfileFingerprint(again) == ProfileFingerprint(profile));
  FUZZ_CHECK(ProfileFingerprint(profile).size() == 64);
  return 0;
}
