/*
 * Exercises the in-memory generator through the same open, write and read calls a real device
 * gets. An exchange is one write followed by one read, and the test then compares the answer with
 * the settings the generator holds. Handles belong to one plugging: unplugging ends them, and
 * plugging in again does not revive them.
 */
#include <gtest/gtest.h>

#include "core/BandLists.h"
#include "core/ChannelPlans.h"
#include "device/SimulatedGenerator.h"

namespace tessaline {
namespace {

// The channels are indexes into the NTSC lists, so they are checked against the list sizes before
// use. The pilots lie 3 MHz either side of the frequency in the label, plus 5 kHz: for 14/123MHz
// that is 120.005 and 126.005 MHz.
TEST(SimulatedGeneratorTest, FactorySettingsAreTheDocumentedOnes) {
  const TDeviceSettings s = SimulatedGenerator::FactorySettings();
  BandLimits limits;
  const BandLists lists = BuildBandLists(FrequencyCharts().Ntsc, limits);

  EXPECT_EQ(s.Hardware, 1);
  EXPECT_EQ(s.TvStandard, 0);
  EXPECT_EQ(s.LowOn, 1);
  EXPECT_EQ(s.HighOn, 1);
  ASSERT_LT(s.LowChannel, lists.Low.size());
  ASSERT_LT(s.HighChannel, lists.High.size());
  EXPECT_EQ(lists.Low[s.LowChannel], "14/123MHz");
  EXPECT_EQ(lists.High[s.HighChannel], "37/303MHz");
  EXPECT_EQ(s.LowCode, 0);
  EXPECT_EQ(s.HighCode, 0);
  EXPECT_EQ(s.LowLevel, 20);
  EXPECT_EQ(s.HighLevel, 20);
  EXPECT_EQ(s.LowPilot1Hz, 120'005'000u);
  EXPECT_EQ(s.LowPilot2Hz, 126'005'000u);
  EXPECT_EQ(s.HighPilot1Hz, 300'005'000u);
  EXPECT_EQ(s.HighPilot2Hz, 306'005'000u);
  // Non-zero, so that a test can tell device-owned bytes that were kept from bytes that were
  // cleared.
  EXPECT_NE(s.Opaque1, 0);
  EXPECT_NE(s.OpaqueTail, decltype(s.OpaqueTail){});
}

TEST(SimulatedGeneratorTest, AnswersReadsAndStoresOnlyTheProgramOwnedFields) {
  SimulatedGenerator generator;
  std::string error;
  auto device = generator.Open(generator.Identity().Path, error);
  ASSERT_NE(device, nullptr) << error;
  const TDeviceSettings factory = generator.Settings();

  ReportImage answer{};
  ASSERT_TRUE(device->Write(ReadRequest().data(), ReportLength));
  ASSERT_EQ(device->Read(answer.data(), ReportLength, 1000), HidReadResult::Ok);
  EXPECT_EQ(answer[1], cmdReadSettings);
  // The answer carries the command it replies to, which is not part of the settings the generator
  // holds.
  TDeviceSettings expected = factory;
  expected.Command = cmdReadSettings;
  EXPECT_EQ(DecodeSettings(answer.data() + 1), expected);

  // A write that also carries foreign device-owned bytes: the device keeps its own.
  TDeviceSettings sent = factory;
  sent.Opaque1 = 0x11;
  sent.Hardware = 7;
  sent.OpaqueTail.fill(0xEE);
  sent.TvStandard = 2;
  sent.LowOn = 0;
  sent.HighLevel = 27;
  sent.HighPilot2Hz = 400'000'000;
  const ReportImage write = WriteRequest(sent);
  ASSERT_TRUE(device->Write(write.data(), ReportLength));
  ASSERT_EQ(device->Read(answer.data(), ReportLength, 1000), HidReadResult::Ok);
  EXPECT_EQ(answer[1], cmdWriteSettings);
  // The last write is kept as it was sent, foreign bytes included; the filtering shows in the
  // settings alone.
  EXPECT_EQ(generator.LastWrite(), write);

  TDeviceSettings stored = sent;
  stored.Command = factory.Command;
  stored.Opaque1 = factory.Opaque1;
  stored.Hardware = factory.Hardware;
  stored.OpaqueTail = factory.OpaqueTail;
  EXPECT_EQ(generator.Settings(), stored);
}

TEST(SimulatedGeneratorTest, UnplugBreaksOpenHandlesForGood) {
  SimulatedGenerator generator;
  const std::string path = generator.Identity().Path;
  std::string error;
  auto before = generator.Open(path, error);
  ASSERT_NE(before, nullptr);

  generator.Unplug();
  ReportImage buffer{};
  EXPECT_TRUE(generator.Enumerate().empty());
  EXPECT_EQ(generator.Open(path, error), nullptr);
  EXPECT_FALSE(before->Write(ReadRequest().data(), ReportLength));
  // A dead handle reports an error even with no wait, so a caller can tell it from a timeout.
  EXPECT_EQ(before->Read(buffer.data(), ReportLength, 0), HidReadResult::Error);

  generator.Plug();
  ASSERT_EQ(generator.Enumerate().size(), 1u);
  EXPECT_FALSE(before->Write(ReadRequest().data(), ReportLength));
  auto after = generator.Open(path, error);
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(after->Write(ReadRequest().data(), ReportLength));
  // The dead handle still counts until its object is destroyed.
  EXPECT_EQ(generator.OpenHandles(), 2);
  before.reset();
  EXPECT_EQ(generator.OpenHandles(), 1);
}

TEST(SimulatedGeneratorTest, RefusesToOpenWithReportsLongerThanTheBuffer) {
  SimulatedGenerator generator;
  SimulatedMisbehaviour odd;
  odd.InputReportLength = 129;
  generator.SetMisbehaviour(odd);
  std::string error;
  EXPECT_EQ(generator.Open(generator.Identity().Path, error), nullptr);
  EXPECT_NE(error.find("129"), std::string::npos) << error;
  // A refused open must not leave a handle counted.
  EXPECT_EQ(generator.OpenHandles(), 0);
}

}  // namespace
}  // namespace tessaline
