#pragma once
// Number text helpers. Every number the tool formats or parses goes through
// here: they always use "." as the decimal separator, whatever the process
// locale says (Qt sets the C locale from the environment).

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Expected.h"

namespace tessaline {

// printf's "%0.Nf" with "." as separator: FormatFixed(135.005, 3) == "135.005".
std::string FormatFixed(double value, int decimals);

// A decimal number with optional leading "-", digits and at most one ".".
// Surrounding blanks (spaces and control characters) are ignored; anything
// else, empty text included, or a value too large for a double gives
// nullopt. A value too small to represent reads as 0.
std::optional<double> ParseDecimal(std::string_view text);

// A number as an operator types it: digits with at most one decimal
// separator, "." or "," whatever the locale (no sign, no thousands
// separators), surrounding blanks ignored. The text with "." as separator,
// or nullopt for anything else, empty text included.
std::optional<std::string> TypedDecimalText(std::string_view text);

// A decimal integer with optional leading "-" that fits 32 bits; nullopt otherwise.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// Nearest integer, a tie going to the even neighbour.
double RoundHalfEven(double value);
long double RoundHalfEven(long double value);

// Truncation toward zero, saturated to the 32-bit range.
std::int32_t TruncToInt32(double value);

// The hertz rule: MHz text (empty or unreadable reads as 0) times 1000000,
// rounded half to even on the exact decimal value, in integer arithmetic so
// that every compiler gives the same hertz. Not range-checked; a number too
// large for 64 bits saturates, which the range check then refuses.
std::int64_t HertzFromMHzText(std::string_view text);

// Range checks of the settings fields: a byte takes 0..255, a hertz field
// 0..4294967295. A value outside fails with a reason naming the field.
Expected<std::uint8_t> CheckedByte(long double value, std::string_view field);
Expected<std::uint32_t> CheckedHertz(long double value, std::string_view field);

}  // namespace tessaline
