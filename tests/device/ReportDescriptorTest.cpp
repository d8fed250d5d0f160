/*
 * Feeds hand-made HID report descriptors to ParseReportDescriptor and compares the report lengths
 * it works out, then checks which pairs of lengths the generator's code accepts. A length counts
 * the report ID byte as well, even where the descriptor numbers no reports, so 64 data bytes give
 * 65; a direction without a report gives 0. Each descriptor is one row of a table that a single
 * parameterised test runs through. The second part starts from ready-made capabilities and needs
 * no descriptor.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "device/HidBackend.h"
#include "device/ReportDescriptor.h"

namespace tessaline {
namespace {

// One row of the table: the name becomes part of the test's name, and an empty Expected means the
// parser has to refuse the bytes.
struct DescriptorCase {
  const char* Name;
  std::vector<std::uint8_t> Bytes;
  std::optional<ReportLayout> Expected;
};

class ReportDescriptorTest : public ::testing::TestWithParam<DescriptorCase> {};

// The first check is an ASSERT because the later lines dereference Expected: past it, both sides
// hold a layout or neither does, and a refused descriptor ends the test there.
TEST_P(ReportDescriptorTest, GivesReportLengths) {
  const DescriptorCase& c = GetParam();
  const std::optional<ReportLayout> layout = ParseReportDescriptor(c.Bytes.data(), c.Bytes.size());
  ASSERT_EQ(layout.has_value(), c.Expected.has_value());
  if (!layout) return;
  EXPECT_EQ(layout->InputReportLength, c.Expected->InputReportLength);
  EXPECT_EQ(layout->OutputReportLength, c.Expected->OutputReportLength);
  EXPECT_EQ(layout->UsesReportIds, c.Expected->UsesReportIds);
}

// Worked through for BitFieldsAndPadding: 3 fields of 1 bit and 1 field of 6 bits make 9 bits,
// rounded up to 2 bytes, plus the ID byte gives 3. In PushPopRestoresGlobals the input sees a
// count of 64 (65 bytes), and the pop brings back the 4 for the output (5 bytes). The refused rows
// announce more data than follows, as 0x26 does with two bytes where one is left, or pop an empty
// stack. The names must be unique and alphanumeric, since gtest builds test names from them.
INSTANTIATE_TEST_SUITE_P(Crafted, ReportDescriptorTest,
                         ::testing::Values(
                             // Vendor page, 64 bytes each way, no report IDs: the generator's shape.
                             DescriptorCase{"Generator",
                                            {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x19, 0x01, 0x29,
                                             0x40, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x40,
                                             0x81, 0x00, 0x19, 0x01, 0x29, 0x40, 0x91, 0x00, 0xC0},
                                            ReportLayout{65, 65, false}},
                             // The longest report of each direction counts, per report ID.
                             DescriptorCase{"NumberedReports",
                                            {0x85, 0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x02,   // in #1: 8 bytes
                                             0x85, 0x02, 0x75, 0x08, 0x95, 0x20, 0x81, 0x02,   // in #2: 32 bytes
                                             0x85, 0x01, 0x75, 0x08, 0x95, 0x10, 0x91, 0x02},  // out #1: 16 bytes
                                            ReportLayout{33, 17, true}},
                             // Several main items of one report add up; bits round up to bytes.
                             DescriptorCase{"BitFieldsAndPadding",
                                            {0x75, 0x01, 0x95, 0x03, 0x81, 0x02, 0x75, 0x06, 0x95, 0x01, 0x81, 0x01},
                                            ReportLayout{3, 0, false}},
                             DescriptorCase{"PushPopRestoresGlobals",
                                            {0x75, 0x08, 0x95, 0x04, 0xA4, 0x95, 0x40, 0x81, 0x02, 0xB4, 0x91, 0x02},
                                            ReportLayout{65, 5, false}},
                             DescriptorCase{"LongItemSkipped",
                                            {0xFE, 0x02, 0x10, 0xAA, 0xBB, 0x75, 0x08, 0x95, 0x02, 0x81, 0x02},
                                            ReportLayout{3, 0, false}},
                             DescriptorCase{"LongerThanTheBuffer",
                                            {0x75, 0x08, 0x96, 0x80, 0x00, 0x81, 0x02, 0x91, 0x02},
                                            ReportLayout{129, 129, false}},
                             // A size the 16-bit length cannot hold saturates instead of wrapping.
                             DescriptorCase{"AbsurdSizeSaturates",
                                            {0x77, 0xFF, 0xFF, 0x00, 0x00, 0x97, 0xFF, 0xFF, 0x00, 0x00, 0x81, 0x02},
                                            ReportLayout{0xFFFF, 0, false}},
                             // (2^32-1)^2 bits and then 2^33 bits: a wrapping 64-bit sum would come
                             // out at 1 bit, a two-byte report.
                             DescriptorCase{"SumOfAbsurdSizesSaturates",
                                            {0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81,
                                             0x02, 0x75, 0x08, 0x97, 0x00, 0x00, 0x00, 0x40, 0x81, 0x02},
                                            ReportLayout{0xFFFF, 0, false}},
                             DescriptorCase{"Empty", {}, ReportLayout{0, 0, false}},
                             DescriptorCase{"ItemDataCutShort", {0x75, 0x08, 0x26, 0xFF}, std::nullopt},
                             DescriptorCase{"LongItemCutShort", {0xFE, 0x05, 0x10, 0xAA}, std::nullopt},
                             DescriptorCase{"PopWithoutPush", {0x75, 0x08, 0xB4, 0x81, 0x02}, std::nullopt}),
                         [](const ::testing::TestParamInfo<DescriptorCase>& param) { return param.param.Name; });

// One pair fits, 65/65. The others miss it by one or by far, in one direction at a time or in
// both, so a check that looked at a single direction would fail here.
TEST(ReportLengthsTest, OnlyTheGeneratorsLengthIsAccepted) {
  struct Case {
    HidCapabilities Caps;
    bool Fits;
  };
  // Shorter reports would be cut or padded, longer ones overrun the buffer.
  for (const Case& c : {Case{{65, 65}, true}, Case{{9, 33}, false}, Case{{64, 65}, false}, Case{{65, 64}, false},
                        Case{{66, 65}, false}, Case{{65, 129}, false}, Case{{0, 65}, false}, Case{{65, 0}, false}}) {
    SCOPED_TRACE(::testing::Message() << c.Caps.InputReportLength << "/" << c.Caps.OutputReportLength);
    EXPECT_EQ(ReportLengthsFit(c.Caps), c.Fits);
    // The yes-or-no form and the form with a reason must agree on each pair.
    const Expected<void> fits = CheckReportLengths(c.Caps);
    EXPECT_EQ(static_cast<bool>(fits), c.Fits);
    // A reason exists just for a refusal, and it has to name both lengths, also the one that was
    // right.
    if (!c.Fits) {
      EXPECT_NE(fits.Reason().find(std::to_string(c.Caps.InputReportLength)), std::string::npos) << fits.Reason();
      EXPECT_NE(fits.Reason().find(std::to_string(c.Caps.OutputReportLength)), std::string::npos) << fits.Reason();
    }
  }
}

}  // namespace
}  // namespace tessaline
