// The production line's skip rule: a generator is done when the latest
// record of it, by path and serial, in this run or in the log, is confirmed
// and was made with this profile; anything else is done again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ProductionRecord.h"
#include "core/SettingsJson.h"
#include "device/DeviceLink.h"
#include "device/GeneratorSession.h"
#include "device/HidController.h"
#include "device/ProductionLine.h"
#include "device/SharedFiles.h"
#include "device/SimulatedGenerator.h"

namespace tessaline::testing {
namespace {

// A profile other than the factory settings: low band at 27 dBmV.
TDeviceSettings Profile(std::uint8_t lowLevel = 27) {
  TDeviceSettings profile = SimulatedGenerator().Settings();
  BandSettings low = GetBand(profile, Band::Low);
  low.Level = lowLevel;
  SetBand(profile, Band::Low, low);
  return profile;
}

HidDeviceInfo Generator(const std::string& path, const std::string& serial) {
  HidDeviceInfo info;
  info.Path = path;
  info.SerialNumber = serial;
  return info;
}

std::filesystem::path LogPath(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) / ("tessaline-line-" + name + ".csv");
}

std::filesystem::path FreshLog(const std::string& name) {
  const auto path = LogPath(name);
  std::filesystem::remove(path);
  return path;
}

// One simulated generator checked out, with a worker and a session.
class ProductionLineRun : public ::testing::Test {
 protected:
  void SetUp() override {
    controller_.DeviceNotice();
    device_ = controller_.CheckOutByIndex(0);
    ASSERT_NE(device_, nullptr);
    link_.SetCurrentDevice(device_);
    link_.StartWorker();
  }
  void TearDown() override {
    link_.SetCurrentDevice(nullptr);
    if (device_) controller_.CheckIn(device_);
  }

  SimulatedGenerator generator_;
  HidController controller_{generator_};
  HidDeviceRef device_;
  DeviceLink link_{std::chrono::milliseconds(200)};
  GeneratorSession session_{link_};
};

struct Recorded {
  std::string Path;
  std::string Serial;
  bool Confirmed;
  std::uint8_t ProfileLevel;  // the low level of the profile it was made with
};

TEST(ProductionLine, TheLatestRecordOfPathAndSerialDecides) {
  struct Case {
    const char* Name;
    std::vector<Recorded> Log;
    bool Again;
    ProductionLine::Decision Expected;
  };
  const std::vector<Case> cases = {
      {"no record", {}, false, {false, ""}},
      {"same profile confirmed", {{"sim:generator-1", "SIM-0001", true, 27}}, false, {true, "confirmed already"}},
      {"other profile confirmed",
       {{"sim:generator-1", "SIM-0001", true, 20}},
       false,
       {false, "other profile, done again"}},
      {"confirmed, then failed",
       {{"sim:generator-1", "SIM-0001", true, 27}, {"sim:generator-1", "SIM-0001", false, 27}},
       false,
       {false, "last record failed, done again"}},
      {"failed, then confirmed",
       {{"sim:generator-1", "SIM-0001", false, 27}, {"sim:generator-1", "SIM-0001", true, 27}},
       false,
       {true, "confirmed already"}},
      {"same serial on another path", {{"sim:generator-2", "SIM-0001", true, 27}}, false, {false, ""}},
      {"another serial on this path", {{"sim:generator-1", "SIM-0009", true, 27}}, false, {false, ""}},
      {"--again", {{"sim:generator-1", "SIM-0001", true, 27}}, true, {false, "confirmed already, done again"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto log = FreshLog("decide");
    {
      std::ofstream file(log, std::ios::binary);
      file << RecordHeader(RecordFormat::Csv);
      for (const Recorded& record : c.Log) {
        ProductionEntry entry;
        entry.Path = record.Path;
        entry.Serial = record.Serial;
        entry.Confirmed = record.Confirmed;
        entry.ProfileFingerprint = ProfileFingerprint(Profile(record.ProfileLevel));
        file << RecordLine(RecordFormat::Csv, entry);
      }
    }
    const ProductionLine line(Profile(), "p.json", log, RecordFormat::Csv, c.Again);
    const ProductionLine::Decision decision = line.Decide(Generator("sim:generator-1", "SIM-0001"));
    EXPECT_EQ(decision.Skip, c.Expected.Skip);
    EXPECT_EQ(decision.Reason, c.Expected.Reason);
  }
}

// In one run: confirmed, then skipped; failed (and plugged in again), then
// done again; each record carries the profile's name and fingerprint.
TEST_F(ProductionLineRun, ThisRunsRecordsDecideToo) {
  ProductionLine line(Profile(), "p.json", FreshLog("run"), RecordFormat::Csv, false);
  const HidDeviceInfo info = device_->Info();
  const ProductionEntry confirmed = line.Provision(session_, info);
  EXPECT_TRUE(confirmed.Confirmed) << confirmed.Message;
  EXPECT_EQ(confirmed.ProfileName, "p.json");
  EXPECT_EQ(confirmed.ProfileFingerprint, ProfileFingerprint(Profile()));
  EXPECT_TRUE(line.Decide(info).Skip);

  SimulatedMisbehaviour silent;
  silent.NeverAnswer = true;
  generator_.SetMisbehaviour(silent);
  const ProductionEntry failed = line.Provision(session_, info);
  EXPECT_FALSE(failed.Confirmed);
  EXPECT_FALSE(failed.Settings.has_value());
  EXPECT_EQ(line.Decide(info).Reason, "last record failed, done again");
  // A later run reads the same from the log.
  const ProductionLine next(Profile(), "p.json", LogPath("run"), RecordFormat::Csv, false);
  EXPECT_EQ(next.Decide(info).Reason, "last record failed, done again");
}

// An append never glues a record onto a last line without its line end.
TEST(ProductionLine, AnAppendMendsALastLineWithoutItsEnd) {
  struct Case {
    std::string Before;
    std::string Line;
    std::string After;
  };
  const std::vector<Case> cases = {
      {"", "a\r\n", "H\r\na\r\n"},
      {"H\r\nx\r\n", "a\r\n", "H\r\nx\r\na\r\n"},
      {"H\r\nx", "a\r\n", "H\r\nx\r\na\r\n"},
      {"{}\n{}", "{}\n", "{}\n{}\n{}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Before);
    const auto log = FreshLog("append");
    std::ofstream(log, std::ios::binary) << c.Before;
    AppendShared(log, "H\r\n", c.Line);
    std::ifstream file(log, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, c.After);
  }
}

// A log that cannot be written: the generator's result stands and the
// entry says why its record is missing.
TEST_F(ProductionLineRun, ALostLogLeavesTheResultAndSaysWhy) {
  const auto log = FreshLog("lost");
  ProductionLine line(Profile(), "p.json", log, RecordFormat::Csv, false);
  std::filesystem::create_directory(log);
  const ProductionEntry entry = line.Provision(session_, device_->Info());
  std::filesystem::remove(log);
  EXPECT_TRUE(entry.Confirmed) << entry.Message;
  EXPECT_EQ(entry.RecordError.rfind("Cannot open " + log.string(), 0), 0u) << entry.RecordError;
  EXPECT_EQ(generator_.Settings().LowLevel, 27);
}

// A generator is read once: that read stands for the read before the write,
// so giving it the profile is three exchanges: read, write, echo.
TEST_F(ProductionLineRun, AGeneratorTakesThreeExchanges) {
  ProductionLine line(Profile(), "p.json", {}, RecordFormat::Csv, false);
  const ProductionEntry entry = line.Provision(session_, device_->Info());
  EXPECT_TRUE(entry.Confirmed) << entry.Message;
  EXPECT_EQ(generator_.WritesTaken(), 3);
  EXPECT_EQ(generator_.Settings().LowLevel, 27);
}

}  // namespace
}  // namespace tessaline::testing
