#pragma once
// The 64-byte settings record and the 65-byte HID report that carries it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/uConst.h"

namespace tessaline {

inline constexpr std::size_t ReportLength = 65;
inline constexpr std::size_t PayloadLength = 64;

// Byte 0 is the report ID, bytes 1..64 the settings image.
using ReportImage = std::array<std::uint8_t, ReportLength>;

struct TDeviceSettings {
  std::uint8_t Command = 0;
  std::uint8_t Opaque1 = 0;   // device-owned
  std::uint8_t Hardware = 0;  // device-owned: 1 = levels in whole dBmV
  std::uint8_t TvStandard = 0;
  std::uint8_t LowOn = 0;
  std::uint8_t LowChannel = 0;
  std::uint8_t LowCode = 0;
  std::uint8_t LowLevel = 0;
  std::uint32_t LowPilot1Hz = 0;
  std::uint32_t LowPilot2Hz = 0;
  std::uint8_t HighOn = 0;
  std::uint8_t HighChannel = 0;
  std::uint8_t HighCode = 0;
  std::uint8_t HighLevel = 0;
  std::uint32_t HighPilot1Hz = 0;
  std::uint32_t HighPilot2Hz = 0;
  std::array<std::uint8_t, 36> OpaqueTail{};  // device-owned

  bool operator==(const TDeviceSettings&) const = default;
};

enum class Band { Low, High };

// The fields of one band, as the record holds them.
struct BandSettings {
  std::uint8_t On = 0;
  std::uint8_t Channel = 0;
  std::uint8_t Code = 0;
  std::uint8_t Level = 0;
  std::uint32_t Pilot1Hz = 0;
  std::uint32_t Pilot2Hz = 0;

  bool operator==(const BandSettings&) const = default;
};

BandSettings GetBand(const TDeviceSettings& settings, Band band);
void SetBand(TDeviceSettings& settings, Band band, const BandSettings& fields);

// True when both records agree in what decides the settings the operator
// sees: Hardware (the level encoding) and every program-owned field.
bool SameEditableSettings(const TDeviceSettings& a, const TDeviceSettings& b);

// Copies the device-owned bytes (Opaque1, Hardware, OpaqueTail) of `from`.
void CopyDeviceOwnedBytes(const TDeviceSettings& from, TDeviceSettings& to);

// Payload bytes <-> record, little-endian whatever the host.
void EncodeSettings(const TDeviceSettings& settings, std::uint8_t* payload);
TDeviceSettings DecodeSettings(const std::uint8_t* payload);

// 0x00, 0x10 and 63 zero bytes.
ReportImage ReadRequest();

// `current` with its command set to 0x20 (also in `current` itself).
ReportImage WriteRequest(TDeviceSettings& current);

// An answer counts as settings only with command 0x10.
bool IsSettingsAnswer(const ReportImage& answer);

}  // namespace tessaline
