#pragma once
// Small text helpers shared by the core's parsers.

#include <string_view>

namespace tessaline {

// Without leading and trailing spaces and control characters.
inline std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace tessaline
