#pragma once
// Fixed values of the generator protocol and the texts the tool shows.

#include <cstdint>

#include "core/OperatorText.h"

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
inline constexpr const char* TextLoadFrequencyList = OPERATOR_TEXT("Operator", "Load frequency list");
inline constexpr const char* TextDataReceiveComplete = OPERATOR_TEXT("Operator", "Data receive complete");
inline constexpr const char* TextDataSendComplete = OPERATOR_TEXT("Operator", "Data send complete");
inline constexpr const char* TextEchoComplete = OPERATOR_TEXT("Operator", "Receive device echo complete");
inline constexpr const char* TextEchoErrorStatus = OPERATOR_TEXT("Operator", "Error get device echo");

// Error messages.
inline constexpr const char* TextEchoError = OPERATOR_TEXT("Operator", "Error get device echo.");
inline constexpr const char* TextTimeOut = OPERATOR_TEXT("Operator", "Time out operation.");
inline constexpr const char* TextAbandoned = OPERATOR_TEXT("Operator", "Operation abandoned.");
inline constexpr const char* TextWaitFailed = OPERATOR_TEXT("Operator", "Error operation.");
inline constexpr const char* TextErrorSetFrequency = OPERATOR_TEXT("Operator", "Error set frequency!");

inline constexpr const char* CustomizedItemText = OPERATOR_TEXT("Operator", "- Customized -");

}  // namespace tessaline
