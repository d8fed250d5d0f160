#pragma once
// Fixed values of the generator protocol and the texts the tool shows.

#include <cstdint>

namespace tessaline {

// The organisation and application names under which the window's settings
// are stored (the registry key SOFTWARE\KESTRAVON\Tessaline on Windows).
inline constexpr const char* OrganisationName = "KESTRAVON";
inline constexpr const char* ApplicationName = "Tessaline";

inline constexpr std::uint16_t GeneratorVendorId = 0x04D8;
inline constexpr std::uint16_t GeneratorProductId = 0x003F;

inline constexpr std::uint8_t cmdReadSettings = 0x10;
inline constexpr std::uint8_t cmdWriteSettings = 0x20;

// Status texts of the exchanges.
inline constexpr const char* TextLoadFrequencyList = "Load frequency list";
inline constexpr const char* TextDataReceiveComplete = "Data receive complete";
inline constexpr const char* TextDataSendComplete = "Data send complete";
inline constexpr const char* TextEchoComplete = "Receive device echo complete";
inline constexpr const char* TextEchoErrorStatus = "Error get device echo";

// Error messages.
inline constexpr const char* TextEchoError = "Error get device echo.";
inline constexpr const char* TextTimeOut = "Time out operation.";
inline constexpr const char* TextAbandoned = "Operation abandoned.";
inline constexpr const char* TextWaitFailed = "Error operation.";
inline constexpr const char* TextErrorSetFrequency = "Error set frequency!";

inline constexpr const char* CustomizedItemText = "- Customized -";

}  // namespace tessaline
