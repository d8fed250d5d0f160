#pragma once
// Bytes as lower-case hex digits and back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

std::string ToHex(const std::uint8_t* bytes, std::size_t count);

// Two digits a byte, either case; nullopt for an odd count or a non-hex character.
std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text);

}  // namespace tessaline
