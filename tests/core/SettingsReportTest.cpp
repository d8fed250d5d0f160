/*
 * Pins the byte layout that settings take on their way to and from the generator. One sample
 * record is encoded and compared with a hand-written payload, then decoded back. The request tests
 * build on the same codec: a report is one leading zero byte followed by that payload, so every
 * payload offset moves up by one.
 */
#include "core/SettingsReport.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tessaline {
namespace {

// Every field distinct, multi-byte fields with distinct bytes.
TDeviceSettings Sample() {
  TDeviceSettings s;
  s.Command = 0x10;
  s.Opaque1 = 0x5A;
  s.Hardware = 2;
  s.TvStandard = 1;
  s.LowOn = 1;
  s.LowChannel = 3;
  s.LowCode = 2;
  s.LowLevel = 44;
  s.LowPilot1Hz = 0x12345678;
  s.LowPilot2Hz = 135005000;
  s.HighOn = 0;
  s.HighChannel = 7;
  s.HighCode = 3;
  s.HighLevel = 48;
  s.HighPilot1Hz = 0xA1B2C3D4;
  s.HighPilot2Hz = 0xFFFFFFFF;
  std::iota(s.OpaqueTail.begin(), s.OpaqueTail.end(), std::uint8_t{0xC0});
  return s;
}

TEST(SettingsReport, EncodesEveryFieldLittleEndian) {
  std::array<std::uint8_t, PayloadLength> payload{};
  EncodeSettings(Sample(), payload.data());
  // Pilots go low byte first: 135005000 is 0x080C0348, hence 0x48, 0x03, 0x0C, 0x08 at offsets 12
  // to 15.
  std::array<std::uint8_t, PayloadLength> expected = {0x10, 0x5A, 2,    1,    1,    3,    2,    44,  0x78, 0x56,
                                                      0x34, 0x12, 0x48, 0x03, 0x0C, 0x08, 0,    7,   3,    48,
                                                      0xD4, 0xC3, 0xB2, 0xA1, 0xFF, 0xFF, 0xFF, 0xFF};
  std::iota(expected.begin() + 28, expected.end(), std::uint8_t{0xC0});
  EXPECT_EQ(payload, expected);
  EXPECT_EQ(DecodeSettings(payload.data()), Sample());
}

TEST(SettingsReport, DecodeThenEncodeKeepsEveryByte) {
  std::array<std::uint8_t, PayloadLength> payload;
  // As 37 is odd, the values modulo 256 repeat only after 256 bytes, so a swapped or dropped byte
  // shows.
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 37 + 11);
  std::array<std::uint8_t, PayloadLength> again{};
  EncodeSettings(DecodeSettings(payload.data()), again.data());
  EXPECT_EQ(again, payload);
}

TEST(SettingsReport, RequestsAndAnswers) {
  ReportImage read{};
  read[1] = 0x10;
  EXPECT_EQ(ReadRequest(), read);

  // Device-owned bytes of the last answer travel back unchanged.
  TDeviceSettings current = Sample();
  const ReportImage write = WriteRequest(current);
  // WriteRequest changes its argument too: the command goes from 0x10 to 0x20, which the
  // whole-record comparison below relies on.
  EXPECT_EQ(current.Command, 0x20);
  EXPECT_EQ(write[0], 0);
  EXPECT_EQ(write[1], 0x20);
  EXPECT_EQ(write[2], 0x5A);
  EXPECT_EQ(write[3], 2);
  EXPECT_TRUE(std::equal(current.OpaqueTail.begin(), current.OpaqueTail.end(), write.begin() + 29));
  EXPECT_EQ(DecodeSettings(write.data() + 1), current);

  TDeviceSettings fresh;
  const ReportImage first = WriteRequest(fresh);
  // The check starts at index 2 because index 1 carries the write command.
  EXPECT_TRUE(std::all_of(first.begin() + 2, first.end(), [](std::uint8_t b) { return b == 0; }));

  for (const std::uint8_t command : {std::uint8_t{0x10}, std::uint8_t{0x20}, std::uint8_t{0}}) {
    ReportImage answer{};
    answer[1] = command;
    EXPECT_EQ(IsSettingsAnswer(answer), command == 0x10) << int{command};
  }
}

}  // namespace
}  // namespace tessaline
