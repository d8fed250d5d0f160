#pragma once
// SHA-256 (FIPS 180-4) of a byte string, for fingerprints of profiles that
// records carry. Small and dependency-free, as the core is.

#include <string>
#include <string_view>

namespace tessaline {

// The digest as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace tessaline
