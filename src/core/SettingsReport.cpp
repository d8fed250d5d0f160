/*
 * Translates the settings record to and from its 64 payload bytes and frames those bytes as
 * reports. EncodeSettings and DecodeSettings walk the same fixed offsets in opposite directions,
 * so a change to one needs the same change in the other. In a report the payload starts at index
 * 1, behind the report ID, which is why the request builders and IsSettingsAnswer look for the
 * command there.
 */
#include "core/SettingsReport.h"

#include <algorithm>
#include <cstddef>

namespace tessaline {

// The codec below uses literal offsets; these checks stop the build when a field is moved, resized
// or inserted without them.
static_assert(sizeof(TDeviceSettings) == PayloadLength);
static_assert(offsetof(TDeviceSettings, Command) == 0);
static_assert(offsetof(TDeviceSettings, Opaque1) == 1);
static_assert(offsetof(TDeviceSettings, Hardware) == 2);
static_assert(offsetof(TDeviceSettings, TvStandard) == 3);
static_assert(offsetof(TDeviceSettings, LowOn) == 4);
static_assert(offsetof(TDeviceSettings, LowChannel) == 5);
static_assert(offsetof(TDeviceSettings, LowCode) == 6);
static_assert(offsetof(TDeviceSettings, LowLevel) == 7);
static_assert(offsetof(TDeviceSettings, LowPilot1Hz) == 8);
static_assert(offsetof(TDeviceSettings, LowPilot2Hz) == 12);
static_assert(offsetof(TDeviceSettings, HighOn) == 16);
static_assert(offsetof(TDeviceSettings, HighChannel) == 17);
static_assert(offsetof(TDeviceSettings, HighCode) == 18);
static_assert(offsetof(TDeviceSettings, HighLevel) == 19);
static_assert(offsetof(TDeviceSettings, HighPilot1Hz) == 20);
static_assert(offsetof(TDeviceSettings, HighPilot2Hz) == 24);
static_assert(offsetof(TDeviceSettings, OpaqueTail) == 28);

namespace {

void PutUint32(std::uint8_t* at, std::uint32_t value) {
  for (int byte = 0; byte < 4; ++byte) {
    // The cast keeps the low 8 bits, lowest byte first: 120005000 is 0x07272188 and becomes 88 21
    // 27 07.
    at[byte] = static_cast<std::uint8_t>(value >> (8 * byte));
  }
}

std::uint32_t GetUint32(const std::uint8_t* at) {
  std::uint32_t value = 0;
  // Starts at the highest byte, so each shift makes room for the next lower one.
  for (int byte = 3; byte >= 0; --byte) value = (value << 8) | at[byte];
  return value;
}

}  // namespace

// Writes all 64 bytes, so `payload` needs that much room and keeps nothing of its old content.
void EncodeSettings(const TDeviceSettings& settings, std::uint8_t* payload) {
  payload[0] = settings.Command;
  payload[1] = settings.Opaque1;
  payload[2] = settings.Hardware;
  payload[3] = settings.TvStandard;
  payload[4] = settings.LowOn;
  payload[5] = settings.LowChannel;
  payload[6] = settings.LowCode;
  payload[7] = settings.LowLevel;
  PutUint32(payload + 8, settings.LowPilot1Hz);
  PutUint32(payload + 12, settings.LowPilot2Hz);
  payload[16] = settings.HighOn;
  payload[17] = settings.HighChannel;
  payload[18] = settings.HighCode;
  payload[19] = settings.HighLevel;
  PutUint32(payload + 20, settings.HighPilot1Hz);
  PutUint32(payload + 24, settings.HighPilot2Hz);
  std::copy(settings.OpaqueTail.begin(), settings.OpaqueTail.end(), payload + 28);
}

BandSettings GetBand(const TDeviceSettings& s, Band band) {
  // The values follow the declaration order of BandSettings; the first four share one type, so a
  // swapped pair would still compile.
  if (band == Band::Low) return {s.LowOn, s.LowChannel, s.LowCode, s.LowLevel, s.LowPilot1Hz, s.LowPilot2Hz};
  return {s.HighOn, s.HighChannel, s.HighCode, s.HighLevel, s.HighPilot1Hz, s.HighPilot2Hz};
}

void SetBand(TDeviceSettings& s, Band band, const BandSettings& f) {
  if (band == Band::Low) {
    s.LowOn = f.On, s.LowChannel = f.Channel, s.LowCode = f.Code, s.LowLevel = f.Level;
    s.LowPilot1Hz = f.Pilot1Hz, s.LowPilot2Hz = f.Pilot2Hz;
  } else {
    s.HighOn = f.On, s.HighChannel = f.Channel, s.HighCode = f.Code, s.HighLevel = f.Level;
    s.HighPilot1Hz = f.Pilot1Hz, s.HighPilot2Hz = f.Pilot2Hz;
  }
}

// Command, Opaque1 and OpaqueTail are left out: a record read with 0x10 still matches its copy
// after WriteRequest set 0x20.
bool SameEditableSettings(const TDeviceSettings& a, const TDeviceSettings& b) {
  return a.Hardware == b.Hardware && a.TvStandard == b.TvStandard && GetBand(a, Band::Low) == GetBand(b, Band::Low) &&
         GetBand(a, Band::High) == GetBand(b, Band::High);
}

// Leaves the level bytes of `to` as they are, so a different Hardware changes what they mean.
void CopyDeviceOwnedBytes(const TDeviceSettings& from, TDeviceSettings& to) {
  to.Opaque1 = from.Opaque1;
  to.Hardware = from.Hardware;
  to.OpaqueTail = from.OpaqueTail;
}

// Takes each byte unchecked, so a channel or standard beyond the lists passes through to the
// caller.
TDeviceSettings DecodeSettings(const std::uint8_t* payload) {
  TDeviceSettings settings;
  settings.Command = payload[0];
  settings.Opaque1 = payload[1];
  settings.Hardware = payload[2];
  settings.TvStandard = payload[3];
  settings.LowOn = payload[4];
  settings.LowChannel = payload[5];
  settings.LowCode = payload[6];
  settings.LowLevel = payload[7];
  settings.LowPilot1Hz = GetUint32(payload + 8);
  settings.LowPilot2Hz = GetUint32(payload + 12);
  settings.HighOn = payload[16];
  settings.HighChannel = payload[17];
  settings.HighCode = payload[18];
  settings.HighLevel = payload[19];
  settings.HighPilot1Hz = GetUint32(payload + 20);
  settings.HighPilot2Hz = GetUint32(payload + 24);
  std::copy(payload + 28, payload + PayloadLength, settings.OpaqueTail.begin());
  return settings;
}

ReportImage ReadRequest() {
  ReportImage report{};
  report[1] = cmdReadSettings;
  return report;
}

ReportImage WriteRequest(TDeviceSettings& current) {
  // Must come before the encoding, which copies Command into report[1].
  current.Command = cmdWriteSettings;
  ReportImage report{};
  EncodeSettings(current, report.data() + 1);
  return report;
}

bool IsSettingsAnswer(const ReportImage& answer) { return answer[1] == cmdReadSettings; }

}  // namespace tessaline
