/*
 * Works out from a HID report descriptor how long the longest input and output reports are. It
 * walks the items once, keeps the current global values, and adds up the bits of each report ID by
 * direction. A truncated item or a pop without a push gives nullopt rather than a partial layout.
 */
#include "device/ReportDescriptor.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace tessaline {
namespace {

// Item tags (upper nibble of the prefix) by item type.
constexpr std::uint8_t TypeMain = 0;
constexpr std::uint8_t TypeGlobal = 1;
constexpr std::uint8_t TagInput = 0x8;
constexpr std::uint8_t TagOutput = 0x9;
constexpr std::uint8_t TagReportSize = 0x7;
// Shares its value with TagInput, as TagReportCount does with TagOutput; only the item type tells
// them apart, so test the type first.
constexpr std::uint8_t TagReportId = 0x8;
constexpr std::uint8_t TagReportCount = 0x9;
constexpr std::uint8_t TagPush = 0xA;
constexpr std::uint8_t TagPop = 0xB;
constexpr std::uint8_t LongItemPrefix = 0xFE;

// These values apply to each following main item until changed; push and pop save and restore all
// three together.
struct GlobalState {
  std::uint32_t ReportSize = 0;
  std::uint32_t ReportCount = 0;
  std::uint8_t ReportId = 0;
};

// Descriptors can claim absurd sizes; every sum saturates rather than wraps,
// so that such a device is refused, never mistaken for a small one.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  // Compares against the room left, since a + b itself would already have wrapped.
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// Rounds up to whole bytes and adds one for the ID byte, whether or not IDs are used: 12 bits make
// 2 bytes, so 3. Capped at 0xFFFF to fit the result.
std::uint16_t LengthWithId(std::uint64_t bits) {
  const std::uint64_t bytes = bits / 8 + (bits % 8 != 0 ? 1 : 0);
  return static_cast<std::uint16_t>(std::min<std::uint64_t>(SaturatingAdd(bytes, 1), 0xFFFF));
}

}  // namespace

std::optional<ReportLayout> ParseReportDescriptor(const std::uint8_t* data, std::size_t length) {
  GlobalState state;
  std::vector<GlobalState> stack;
  // Bits per report ID, per direction.
  std::map<std::uint8_t, std::uint64_t> inputBits;
  std::map<std::uint8_t, std::uint64_t> outputBits;
  bool usesIds = false;

  std::size_t pos = 0;
  while (pos < length) {
    const std::uint8_t prefix = data[pos];
    if (prefix == LongItemPrefix) {
      // A long item has three leading bytes, the second giving its data size; with size 5 the walk
      // moves on by 8.
      if (pos + 3 > length) return std::nullopt;
      const std::size_t dataSize = data[pos + 1];
      if (pos + 3 + dataSize > length) return std::nullopt;
      pos += 3 + dataSize;
      continue;
    }
    // The prefix packs size, type and tag: 0x95 is size 1, type 1 (global), tag 9, a report count.
    const std::size_t sizeCode = prefix & 0x3u;
    // Size code 3 means four bytes; there is no three-byte item.
    const std::size_t size = sizeCode == 3 ? 4 : sizeCode;
    const auto type = static_cast<std::uint8_t>((prefix >> 2) & 0x3u);
    const auto tag = static_cast<std::uint8_t>(prefix >> 4);
    if (pos + 1 + size > length) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      // Data is little-endian: the bytes 00 01 make 256.
      value |= static_cast<std::uint32_t>(data[pos + 1 + i]) << (8 * i);
    }
    pos += 1 + size;

    if (type == TypeGlobal) {
      switch (tag) {
        case TagReportSize: state.ReportSize = value; break;
        case TagReportCount: state.ReportCount = value; break;
        case TagReportId:
          state.ReportId = static_cast<std::uint8_t>(value);
          usesIds = true;
          break;
        case TagPush: stack.push_back(state); break;
        case TagPop:
          if (stack.empty()) return std::nullopt;
          state = stack.back();
          stack.pop_back();
          break;
        default: break;
      }
    } else if (type == TypeMain && (tag == TagInput || tag == TagOutput)) {
      auto& bits = tag == TagInput ? inputBits : outputBits;
      // Two 32-bit factors cannot overflow 64 bits; their sum over many items can.
      std::uint64_t& sum = bits[state.ReportId];
      // Items with the same ID share one report, so their bits add up: 64 fields of 8 bits add
      // 512. Even a zero product leaves an entry in the map.
      sum = SaturatingAdd(sum, static_cast<std::uint64_t>(state.ReportSize) * state.ReportCount);
    }
  }

  auto longest = [](const std::map<std::uint8_t, std::uint64_t>& bits) -> std::uint16_t {
    std::uint64_t most = 0;
    for (const auto& [id, count] : bits) most = std::max(most, count);
    // No entry means no report in that direction, length 0; an entry of zero bits still gives 1
    // for the ID byte.
    return bits.empty() ? 0 : LengthWithId(most);
  };
  ReportLayout layout;
  layout.InputReportLength = longest(inputBits);
  layout.OutputReportLength = longest(outputBits);
  layout.UsesReportIds = usesIds;
  return layout;
}

}  // namespace tessaline
