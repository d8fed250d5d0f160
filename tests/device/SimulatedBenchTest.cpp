// The per-user simulated bench: its first use, plugging, raw records, each
// fault as an exchange sees it, and several users of one bench at once.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "core/PilotMath.h"
#include "core/uConst.h"
#include "device/SimulatedBench.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tessaline {
namespace {

// A bench in a folder of the test's own, removed afterwards.
class BenchTest : public ::testing::Test {
 protected:
  // The random number keeps test processes that run at the same time out of each other's folder; a
  // shared one would mix their state files.
  BenchTest() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() / ("tessaline-bench-test-" + std::to_string(random()));
    std::filesystem::create_directories(folder_);
  }
  // The overload with an error code does not throw. An exception leaving a destructor would end
  // the whole test run over a folder that could not be removed.
  ~BenchTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Another program of the same user: its own bench object, the same folder.
  SimulatedBench Program() const { return SimulatedBench(folder_); }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  // Set once by the constructor; each bench a test makes with Program() works on this folder,
  // which is how they come to share state.
  std::filesystem::path folder_;
};

// Opens the first generator the bench lists. Null stands both for an empty bench and for a refused
// open, and the error text is dropped, so callers assert on the handle before using it.
std::unique_ptr<HidDevice> OpenFirst(SimulatedBench& bench) {
  const auto devices = bench.Enumerate();
  if (devices.empty()) return nullptr;
  std::string error;
  return bench.Open(devices.front().Path, error);
}

// Builds a whole report: byte 0 stays zero, the record starts at byte 1. The command is set after
// the encoding, which begins at that same byte and would otherwise overwrite it.
ReportImage Request(std::uint8_t command, const TDeviceSettings& settings) {
  ReportImage report{};
  EncodeSettings(settings, report.data() + 1);
  report[1] = command;
  return report;
}

// The folder is still empty here, so the generator comes from the bench's defaults and not from a
// file.
TEST_F(BenchTest, FirstUseHoldsOneFactoryGeneratorPluggedIn) {
  SimulatedBench bench = Program();
  const auto generators = bench.Generators();
  ASSERT_EQ(generators.size(), 1u);
  EXPECT_EQ(generators[0].Serial, "SIM-0001");
  EXPECT_EQ(generators[0].Path, "sim:generator-1");
  EXPECT_TRUE(generators[0].PluggedIn);
  EXPECT_EQ(generators[0].Fault, "none");
  EXPECT_TRUE(generators[0].Settings == SimulatedGenerator::FactorySettings());
  // Looking writes nothing.
  EXPECT_FALSE(std::filesystem::exists(bench.StateFile()));

  const auto devices = bench.Enumerate();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_TRUE(IsGenerator(devices[0].VendorId, devices[0].ProductId));
  EXPECT_EQ(devices[0].SerialNumber, "SIM-0001");
}

// Runs one exchange per fault and compares four things: whether the write was taken, what the read
// returned, which command the answer carries, and what the generator holds afterwards. The last is
// needed because an answer alone does not tell whether the settings were stored: ignore-writes
// answers like a healthy device and keeps level 20, while silent stores 25 and says nothing.
TEST_F(BenchTest, EachFaultShapesTheExchange) {
  enum class Ask { Read, Write };
  struct Case {
    std::string Fault;
    Ask Request;
    bool WriteTaken;
    HidReadResult Result;  // within the exchange's wait
    std::optional<std::uint8_t> AnswerCommand;
    // Doubles as the sign that the write was stored: 25 is the level sent, 20 the factory level.
    std::uint8_t HeldLevel;        // Low band level afterwards (written: 25)
    std::int64_t HeldPilot1Shift;  // Low band Pilot1 afterwards, against what was written
    bool AnswerLater = false;      // an answer comes after the wait
  };
  // Two pairs look alike from one side. fail-write and stall-write both refuse the write and leave
  // the record alone; none and pilot-drift both answer a write as expected, and the drift shows
  // just in the record held.
  const std::vector<Case> cases = {
      {"none", Ask::Read, true, HidReadResult::Ok, cmdReadSettings, 20, 0},
      {"none", Ask::Write, true, HidReadResult::Ok, cmdWriteSettings, 25, 0},
      {"silent", Ask::Write, true, HidReadResult::Timeout, std::nullopt, 25, 0},
      {"late", Ask::Read, true, HidReadResult::Timeout, std::nullopt, 20, 0, true},
      {"fail-write", Ask::Write, false, HidReadResult::Timeout, std::nullopt, 20, 0},
      {"fail-read", Ask::Read, true, HidReadResult::Error, std::nullopt, 20, 0},
      {"ignore-writes", Ask::Write, true, HidReadResult::Ok, cmdWriteSettings, 20, 0},
      {"pilot-drift", Ask::Write, true, HidReadResult::Ok, cmdWriteSettings, 25, 1000},
      {"wrong-command", Ask::Read, true, HidReadResult::Ok, cmdWriteSettings, 20, 0},
      {"stall-write", Ask::Write, false, HidReadResult::Timeout, std::nullopt, 20, 0},
      {"echo-request", Ask::Write, true, HidReadResult::Ok, cmdWriteSettings, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fault);
    SimulatedBench bench = Program();
    // All cases share one folder, so each starts from the factory state; without this, a level of
    // 25 stored by one case would still be there in the next.
    bench.Reset();
    // An empty serial means the sole generator on the bench.
    bench.SetFault("", c.Fault);
    auto device = OpenFirst(bench);
    ASSERT_NE(device, nullptr);

    TDeviceSettings wanted = SimulatedGenerator::FactorySettings();
    wanted.LowLevel = 25;
    wanted.LowPilot1Hz = 121'000'000;
    // A read request carries an all-zero record. The generator must not store it, which the held
    // level of 20 confirms.
    const ReportImage request = Request(c.Request == Ask::Read ? cmdReadSettings : cmdWriteSettings,
                                        c.Request == Ask::Read ? TDeviceSettings{} : wanted);
    EXPECT_EQ(device->Write(request.data(), request.size()), c.WriteTaken);

    ReportImage answer{};
    // 300 ms is shorter than the 500 ms that the late fault waits by default, so this read times
    // out and the answer is picked up by the longer read below.
    EXPECT_EQ(device->Read(answer.data(), answer.size(), 300), c.Result);
    if (c.AnswerCommand) {
      EXPECT_EQ(answer[1], *c.AnswerCommand);
    }
    if (c.Fault == "echo-request") {
      // The echo is the request byte for byte, not an encoding of the settings held.
      EXPECT_EQ(answer, request);
    }
    if (c.AnswerLater) {
      EXPECT_EQ(device->Read(answer.data(), answer.size(), 2000), HidReadResult::Ok);
    }

    // Looks at the record through the bench instead of the device, so it also works for faults
    // that give no answer.
    const TDeviceSettings held = bench.Generators()[0].Settings;
    EXPECT_EQ(held.LowLevel, c.HeldLevel);
    const bool written = c.HeldLevel == 25;
    // For pilot-drift this is 121'000'000 written plus a shift of 1000, so 121'001'000 Hz held;
    // for ignore-writes it is the factory frequency with no shift.
    const std::int64_t pilot1 = written ? wanted.LowPilot1Hz : SimulatedGenerator::FactorySettings().LowPilot1Hz;
    EXPECT_EQ(held.LowPilot1Hz, pilot1 + c.HeldPilot1Shift);
    // What the device owns is never written.
    EXPECT_EQ(held.Opaque1, SimulatedGenerator::FactorySettings().Opaque1);
  }
}

// The late fault answers as late as it was told, kept in the bench's file
// for every program; --ms belongs to it alone and stays within its range.
TEST_F(BenchTest, LateFaultAnswersAsLateAsAsked) {
  SimulatedBench bench = Program();
  bench.Reset();
  EXPECT_EQ(bench.SetFault("", "late", std::chrono::milliseconds(1500)), "SIM-0001 answers 1500 ms late.");
  // A newly made bench object has nothing in memory from the call above, so the 1500 ms must have
  // come from the file.
  EXPECT_EQ(Program().Generators()[0].LateBy, std::chrono::milliseconds(1500));
  auto device = OpenFirst(bench);
  ASSERT_NE(device, nullptr);
  const ReportImage read = Request(cmdReadSettings, {});
  ASSERT_TRUE(device->Write(read.data(), read.size()));
  ReportImage answer{};
  // 1200 ms ends before the 1500 ms are over. The timeout does not discard the answer: the next
  // read gets it without a second request.
  EXPECT_EQ(device->Read(answer.data(), answer.size(), 1200), HidReadResult::Timeout);
  EXPECT_EQ(device->Read(answer.data(), answer.size(), 2000), HidReadResult::Ok);

  // Caught by hand rather than with EXPECT_THROW, because the test also asks the exception whether
  // it is a refusal. ADD_FAILURE is reached when SetFault returns normally.
  for (const auto& [fault, ms] : {std::pair<const char*, int>{"silent", 100}, {"late", 0}, {"late", 10001}}) {
    SCOPED_TRACE(std::string(fault) + " " + std::to_string(ms));
    try {
      bench.SetFault("", fault, std::chrono::milliseconds(ms));
      ADD_FAILURE() << "taken";
    } catch (const SimulatedBenchError& error) {
      EXPECT_TRUE(error.Refusal());
    }
  }
  // Without a time the default of 500 ms applies; the 1500 ms set earlier are not carried over.
  EXPECT_EQ(bench.SetFault("", "late"), "SIM-0001 answers 500 ms late.");
}

// The bench is kept as JSON: a serial that is no UTF-8 is refused, and the
// bench stays as it was, readable by every later command.
TEST_F(BenchTest, SerialThatIsNoUtf8IsRefusedAndTheBenchStaysReadable) {
  SimulatedBench bench = Program();
  bench.Reset();
  // Three ways to be invalid: 0xFF, which occurs nowhere in UTF-8; 0xC3, a lead byte without its
  // continuation; and ED A0 80, the encoding of a surrogate, which UTF-8 forbids although its
  // bytes have the right shape.
  for (const std::string& serial : {std::string("SIM-\xff"), std::string("\xc3"), std::string("SIM-\xed\xa0\x80")}) {
    // The lengths 5, 1 and 7 tell the cases apart without printing the invalid bytes.
    SCOPED_TRACE(serial.size());
    try {
      bench.Plug(serial, std::nullopt);
      ADD_FAILURE() << "taken";
    } catch (const SimulatedBenchError& error) {
      EXPECT_TRUE(error.Refusal());
      EXPECT_STREQ(error.what(), "A serial must be UTF-8 text.");
    }
  }
  ASSERT_EQ(Program().Generators().size(), 1u);
  // A valid two-byte character is taken, and the path ends in 2: the refused attempts used up no
  // number.
  EXPECT_EQ(bench.Plug("SIM-\xc3\xa9", std::nullopt), "SIM-\xc3\xa9 plugged in at sim:generator-2.");
  EXPECT_EQ(Program().Generators().back().Serial, "SIM-\xc3\xa9");
}

// Two bench objects on one folder stand for two programs. What one changes, the other must see at
// its next call, including through a handle it opened before the change.
TEST_F(BenchTest, PluggingKeepsRecordsAndEndsOldHandles) {
  SimulatedBench window = Program();
  SimulatedBench cli = Program();
  auto handle = OpenFirst(window);
  ASSERT_NE(handle, nullptr);
  // Kept to compare with the name after plugging in again; the path cannot show the difference, as
  // it stays the same.
  const std::string firstKernelName = window.Enumerate().front().KernelName;

  TDeviceSettings changed = SimulatedGenerator::FactorySettings();
  changed.HighLevel = 28;
  // Changes the record away from the factory one, so that the level of 28 read back later proves
  // the record outlived the unplugging.
  cli.Load("", changed);
  EXPECT_EQ(cli.Unplug(""), "SIM-0001 unplugged.");
  EXPECT_TRUE(window.Enumerate().empty());
  const ReportImage read = Request(cmdReadSettings, {});
  EXPECT_FALSE(handle->Write(read.data(), read.size()));
  EXPECT_TRUE(handle->DeviceGone());

  // Back in: the same record, a new kernel name, the old handle still dead.
  EXPECT_EQ(cli.Plug("", std::nullopt), "SIM-0001 plugged in at sim:generator-1.");
  // Checked before front() is used below, which is undefined on an empty list.
  ASSERT_EQ(window.Enumerate().size(), 1u);
  EXPECT_NE(window.Enumerate().front().KernelName, firstKernelName);
  EXPECT_FALSE(handle->Write(read.data(), read.size()));
  auto again = OpenFirst(window);
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(again->Write(read.data(), read.size()));
  ReportImage answer{};
  ASSERT_EQ(again->Read(answer.data(), answer.size(), 1000), HidReadResult::Ok);
  EXPECT_EQ(DecodeSettings(answer.data() + 1).HighLevel, 28);

  // A new serial on hardware 0 holds level codes for 20 dBmV.
  EXPECT_EQ(cli.Plug("", 0), "SIM-0002 plugged in at sim:generator-2.");
  const BenchGenerator second = cli.Generators()[1];
  EXPECT_EQ(second.Settings.Hardware, 0);
  EXPECT_NE(second.Settings.LowLevel, 20);
  EXPECT_EQ(second.Settings.LowLevel, SimulatedGenerator::FactorySettings(0).LowLevel);

  // Requests that could mean several generators, or none, are refused.
  const auto refused = [&](const std::function<void()>& request) {
    try {
      request();
    } catch (const SimulatedBenchError& error) {
      return error.Refusal();
    }
    return false;
  };
  // The empty serial worked as long as one generator existed; with two it is ambiguous.
  EXPECT_TRUE(refused([&] { cli.Unplug(""); }));
  EXPECT_TRUE(refused([&] { cli.SetFault("", "silent"); }));
  EXPECT_TRUE(refused([&] { cli.Load("", changed); }));
  EXPECT_TRUE(refused([&] { cli.SetFault("SIM-0009", "silent"); }));
  EXPECT_TRUE(refused([&] { cli.SetFault("SIM-0002", "smoke"); }));
  // The refused requests have neither added nor removed a generator.
  EXPECT_EQ(cli.Generators().size(), 2u);
  // A serial plugged in already is another device that carries it too.
  EXPECT_EQ(cli.Plug("SIM-0002", 1), "SIM-0002 plugged in at sim:generator-3.");
  EXPECT_EQ(cli.Generators().size(), 3u);

  cli.Reset();
  EXPECT_EQ(window.Generators().size(), 1u);
  EXPECT_TRUE(window.Generators()[0].Settings == SimulatedGenerator::FactorySettings());
}

// Load stores a record as given, device-owned bytes included, which a write request could not
// change. The values are out of the ordinary on purpose: channel 250, level 255, pilots of 1 Hz
// and of 4'294'967'295 Hz, the most 32 bits hold. Clamping or correcting one of them would break
// the comparison.
TEST_F(BenchTest, ALoadedRecordIsAnsweredByteForByte) {
  SimulatedBench bench = Program();
  TDeviceSettings odd{};
  odd.Opaque1 = 0xEE;
  odd.Hardware = 0;
  odd.TvStandard = 9;
  odd.LowOn = 3;
  odd.LowChannel = 250;
  odd.LowCode = 7;
  odd.LowLevel = 255;
  odd.LowPilot1Hz = 1;
  odd.HighLevel = 0;
  odd.HighPilot2Hz = 4'294'967'295u;
  odd.OpaqueTail.fill(0x33);
  bench.Load("SIM-0001", odd);

  auto device = OpenFirst(bench);
  ASSERT_NE(device, nullptr);
  const ReportImage read = Request(cmdReadSettings, {});
  ASSERT_TRUE(device->Write(read.data(), read.size()));
  ReportImage answer{};
  ASSERT_EQ(device->Read(answer.data(), answer.size(), 1000), HidReadResult::Ok);
  odd.Command = cmdReadSettings;
  // Compares the whole report, so a changed byte in a field with no check of its own shows too.
  EXPECT_EQ(answer, Request(cmdReadSettings, odd));
}

// Each change reads the record, adds one and stores it. If two programs could read the same value,
// one addition would be lost and the total would fall short of 4 * 25 = 100.
TEST_F(BenchTest, ProgramsChangingTheBenchAtOnceLoseNothing) {
  constexpr int Programs = 4;
  constexpr int Changes = 25;
  const std::uint32_t before = Program().Generators()[0].Settings.LowPilot1Hz;
  std::vector<std::thread> programs;
  for (int p = 0; p < Programs; ++p) {
    programs.emplace_back([this] {
      // Each thread has its own bench object, so a lock inside the object would not keep them
      // apart; the exclusion has to work across objects that share a folder.
      SimulatedBench own = Program();
      for (int i = 0; i < Changes; ++i) {
        own.Update([](std::vector<BenchGenerator>& generators) {
          ++generators[0].Settings.LowPilot1Hz;
          return true;
        });
      }
    });
  }
  // The total is read after all threads have ended; a thread destroyed without join would also
  // terminate the program.
  for (std::thread& program : programs) program.join();
  EXPECT_EQ(Program().Generators()[0].Settings.LowPilot1Hz, before + Programs * Changes);
}

TEST_F(BenchTest, ABrokenStateFileIsSaidAndCanBeReset) {
  SimulatedBench bench = Program();
  // Makes sure a state file exists and holds something other than the defaults, so the check below
  // can tell a file that was read from one that was ignored.
  bench.SetFault("", "late");
  // A write that stopped half-way leaves only its temporary file behind.
  std::ofstream(bench.StateFile().string() + ".new") << "{\"generators\":[{\"serial\":";
  EXPECT_EQ(bench.Generators()[0].Fault, "late");

  // The temporary stream closes at the end of the statement, so the cut-off text is on disk before
  // the bench reads it.
  std::ofstream(bench.StateFile(), std::ios::trunc) << "{\"generators\":[{\"serial\":";
  try {
    bench.Generators();
    ADD_FAILURE() << "a broken file was read";
  } catch (const SharedFileError& error) {
    EXPECT_NE(std::string(error.what()).find("tessaline-cli simulator reset"), std::string::npos) << error.what();
  }
  // The device side does not throw: listing gives nothing, and opening gives null with the reason
  // in the string.
  EXPECT_TRUE(bench.Enumerate().empty());
  std::string why;
  EXPECT_EQ(bench.Open("sim:generator-1", why), nullptr);
  EXPECT_NE(why.find("cannot be read"), std::string::npos) << why;

  // Reset has to work without being able to read the old state, or the advice in the error message
  // would lead nowhere.
  bench.Reset();
  EXPECT_EQ(bench.Enumerate().size(), 1u);
}

// A state file edited by hand: numbers the bench could not use as they
// stand (a lateness out of its range, a fraction, a count below zero) are
// refused with the reason, never cut or wrapped into another value.
TEST_F(BenchTest, NumbersOfTheStateFileAreTakenOnlyAsTheyStand) {
  SimulatedBench bench = Program();
  bench.SetFault("", "late", std::chrono::milliseconds(700));
  std::ifstream in(bench.StateFile());
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Swaps one piece of the file's text for another. The search text must match the bench's own
  // spacing; if it is not found, the expectation fails, since an unedited file would be read
  // without complaint.
  const auto edited = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  struct Case {
    std::string Text;
    const char* Said;
  };
  // The large values catch conversions: 9223372036854775807 is the most a signed 64-bit number
  // holds, and 1e300 fits no integer type. 1.5 would become 1 if it were cut.
  const std::vector<Case> cases = {
      {edited("\"lateMs\": 700", "\"lateMs\": 0"), "lateMs"},
      {edited("\"lateMs\": 700", "\"lateMs\": -5"), "lateMs"},
      {edited("\"lateMs\": 700", "\"lateMs\": 9223372036854775807"), "lateMs"},
      {edited("\"lateMs\": 700", "\"lateMs\": 1e300"), "lateMs"},
      {edited("\"plugging\": 1", "\"plugging\": -1"), "plugging"},
      {edited("\"plugging\": 1", "\"plugging\": 1.5"), "plugging"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    std::ofstream(bench.StateFile(), std::ios::trunc) << c.Text;
    try {
      bench.Generators();
      ADD_FAILURE() << "read";
    } catch (const SharedFileError& error) {
      // The message has to name the field, so that whoever edited the file can find it.
      EXPECT_NE(std::string(error.what()).find(c.Said), std::string::npos) << error.what();
    }
  }
  // With the original text back the bench reads again, so the refusals came from the edited
  // numbers and not from the way the test writes the file.
  std::ofstream(bench.StateFile(), std::ios::trunc) << good;
  EXPECT_EQ(bench.Generators()[0].LateBy, std::chrono::milliseconds(700));
}

#ifndef _WIN32
TEST_F(BenchTest, TheUsersFolderIsPrivate) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  // Copied before setenv, which may invalidate the text that getenv points to. Afterwards the
  // pointer is just compared with null, to tell an unset variable from an empty one.
  const std::string previous = saved != nullptr ? saved : "";
  setenv("XDG_RUNTIME_DIR", Folder().c_str(), 1);

  const std::filesystem::path folder = UserBenchFolder();
  EXPECT_EQ(folder, Folder() / "tessaline");
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // One that others may enter is not taken, nor a link to somewhere else.
  chmod(folder.c_str(), 0755);
  EXPECT_THROW(UserBenchFolder(), SharedFileError);
  // The name must be free before the link can be created under it.
  std::filesystem::remove(folder);
  std::filesystem::create_directory(Folder() / "elsewhere");
  // The link's target gets the permitted mode, so the refusal can be due to the link alone and not
  // to the permissions behind it.
  chmod((Folder() / "elsewhere").c_str(), 0700);
  std::filesystem::create_directory_symlink(Folder() / "elsewhere", folder);
  EXPECT_THROW(UserBenchFolder(), SharedFileError);

  if (saved != nullptr) {
    setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
}
#endif

}  // namespace
}  // namespace tessaline
