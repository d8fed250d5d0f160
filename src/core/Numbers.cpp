#include "core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/TextUtil.h"

namespace tessaline {

namespace {

// Shape check before from_chars: it would also take "inf", "nan" and forms
// like ".", which the tool's number texts never are.
bool IsDecimalText(std::string_view text) {
  std::size_t pos = text.starts_with('-') ? 1 : 0;
  bool digit = false;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// True when the part before the decimal point has a non-zero digit, so an
// out-of-range result is an overflow rather than an underflow.
bool HasWholePart(std::string_view text) {
  for (const char c : text) {
    if (c == '.') return false;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

// The value of `text`; an overflow gives a signed infinity, an underflow a
// signed zero.
template <typename Float>
std::optional<Float> ParseDecimalAs(std::string_view text) {
  text = TrimBlanks(text);
  if (!IsDecimalText(text)) return std::nullopt;
  Float value{};
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ptr != text.data() + text.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    const Float magnitude = HasWholePart(text) ? std::numeric_limits<Float>::infinity() : Float{0};
    return text.starts_with('-') ? -magnitude : magnitude;
  }
  if (ec != std::errc{}) return std::nullopt;
  return value;
}

template <typename Float>
Float RoundHalfEvenAs(Float value) {
  if (!std::isfinite(value)) return value;
  const Float below = std::floor(value);
  const Float fraction = value - below;  // exact for binary floating point
  if (fraction < Float{0.5}) return below;
  if (fraction > Float{0.5}) return below + 1;
  return std::fmod(below, Float{2}) == 0 ? below : below + 1;
}

template <typename Int>
Expected<Int> CheckedField(long double value, std::string_view field) {
  constexpr auto max = static_cast<long double>(std::numeric_limits<Int>::max());
  if (!(value >= 0.0L && value <= max)) {
    const auto shown = static_cast<double>(value);
    return Failure{"Range check error: " + std::string(field) + " = " +
                   FormatFixed(shown, shown == std::trunc(shown) ? 0 : 3) + " lies outside 0.." +
                   std::to_string(std::numeric_limits<Int>::max())};
  }
  return static_cast<Int>(value);
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  // printf's default precision stands in for a negative one.
  const int precision = decimals < 0 ? 6 : decimals;
  // Room for the largest double's 309 whole digits, sign, point and decimals.
  std::string text(320 + static_cast<std::size_t>(precision), '\0');
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, precision);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  return text;
}

std::optional<double> ParseDecimal(std::string_view text) {
  const auto value = ParseDecimalAs<double>(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<std::string> TypedDecimalText(std::string_view text) {
  std::string normal(TrimBlanks(text));
  std::replace(normal.begin(), normal.end(), ',', '.');
  if (normal.starts_with('-') || !IsDecimalText(normal)) return std::nullopt;
  return normal;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  if (text.empty() || text == "-") return std::nullopt;
  for (std::size_t pos = text.starts_with('-') ? 1 : 0; pos < text.size(); ++pos) {
    if (text[pos] < '0' || text[pos] > '9') return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

double RoundHalfEven(double value) { return RoundHalfEvenAs(value); }
long double RoundHalfEven(long double value) { return RoundHalfEvenAs(value); }

std::int32_t TruncToInt32(double value) {
  constexpr double max = std::numeric_limits<std::int32_t>::max();
  constexpr double min = std::numeric_limits<std::int32_t>::min();
  if (std::isnan(value)) return 0;
  if (value >= max) return std::numeric_limits<std::int32_t>::max();
  if (value <= min) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::int64_t HertzFromMHzText(std::string_view text) {
  text = TrimBlanks(text);
  if (!IsDecimalText(text)) return 0;
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);

  // Whole hertz: the whole MHz digits and the first six decimals. A text too
  // large saturates instead of reading as 0, so that the range check refuses it.
  constexpr std::int64_t Saturated = std::numeric_limits<std::int64_t>::max();
  constexpr int HertzDigits = 6;
  std::int64_t hz = 0;
  const auto append = [&hz](char digit) {
    if (hz > (Saturated - 9) / 10) return false;
    hz = hz * 10 + (digit - '0');
    return true;
  };
  bool fits = true;
  for (const char c : whole) fits = fits && append(c);
  for (std::size_t i = 0; i < HertzDigits; ++i) fits = fits && append(i < fraction.size() ? fraction[i] : '0');
  if (!fits) return negative ? -Saturated : Saturated;

  // The digits beyond the hertz decide the rounding: above half up, below
  // half down, exactly half to the even neighbour.
  const std::string_view rest = fraction.size() > HertzDigits ? fraction.substr(HertzDigits) : std::string_view();
  if (!rest.empty()) {
    const bool restAfterFirstIsZero = rest.find_first_not_of('0', 1) == std::string_view::npos;
    const bool up = rest[0] > '5' || (rest[0] == '5' && (!restAfterFirstIsZero || hz % 2 != 0));
    if (up) ++hz;
  }
  return negative ? -hz : hz;
}

Expected<std::uint8_t> CheckedByte(long double value, std::string_view field) {
  return CheckedField<std::uint8_t>(value, field);
}

Expected<std::uint32_t> CheckedHertz(long double value, std::string_view field) {
  return CheckedField<std::uint32_t>(value, field);
}

}  // namespace tessaline
