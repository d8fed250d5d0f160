// The lock that makes each of our exchanges with a generator one
// transaction: reentrant on a thread, exclusive across threads (and so
// across processes, which take it the same way), given up after its wait,
// named so that no device path reaches outside its folder, and taken by the
// generator session around a read and from the read again through the echo.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include "DeviceTestSupport.h"
#include "device/GeneratorLock.h"
#include "device/GeneratorSession.h"
#include "device/HidController.h"
#include "device/SimulatedGenerator.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tessaline {
namespace {

using testing::AnsweredWait;
using testing::CommitChange;
using testing::Eventually;
using testing::LogCapture;

constexpr auto NoWait = std::chrono::milliseconds(0);
constexpr auto Brief = std::chrono::milliseconds(50);

// Whether another thread (as another program would) can take the lock of
// `path` within `wait`.
bool OthersCanTake(const std::string& path, std::chrono::milliseconds wait = NoWait) {
  bool held = false;
  std::thread([&] { held = GeneratorLock(path, wait).Held(); }).join();
  return held;
}

// The user's folder of this test's own, so that its locks meet no other
// test's; the previous one is back afterwards.
class LockTest : public ::testing::Test {
 protected:
  LockTest() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() / ("tessaline-lock-test-" + std::to_string(random()));
    std::filesystem::create_directories(folder_);
    const char* saved = std::getenv(Variable);
    if (saved != nullptr) saved_ = saved;
    SetVariable(folder_.string());
  }
  ~LockTest() override {
    if (saved_) {
      SetVariable(*saved_);
    } else {
#ifdef _WIN32
      _putenv_s(Variable, "");
#else
      unsetenv(Variable);
#endif
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  const std::filesystem::path& Folder() const { return folder_; }

 private:
#ifdef _WIN32
  static constexpr const char* Variable = "LOCALAPPDATA";
  static void SetVariable(const std::string& value) { _putenv_s(Variable, value.c_str()); }
#else
  static constexpr const char* Variable = "XDG_RUNTIME_DIR";
  static void SetVariable(const std::string& value) { setenv(Variable, value.c_str(), 1); }
#endif
  std::filesystem::path folder_;
  std::optional<std::string> saved_;
};

TEST_F(LockTest, ReentrantOnItsThreadExclusiveForOthers) {
  const std::string path = "sim:generator-1";
  std::optional<GeneratorLock> outer(std::in_place, path, NoWait);
  ASSERT_TRUE(outer->Held()) << outer->Failure();
  {
    // The session inside a hold of its caller takes it again at once.
    const GeneratorLock inner(path, NoWait);
    EXPECT_TRUE(inner.Held());
    EXPECT_FALSE(OthersCanTake(path, Brief));
  }
  // The inner hold's end does not let go of the outer one.
  EXPECT_FALSE(OthersCanTake(path));
  EXPECT_TRUE(OthersCanTake("sim:generator-2"));  // another device's lock is another lock
  outer.reset();
  EXPECT_TRUE(OthersCanTake(path));
}

TEST_F(LockTest, AWaiterTakesItOnceLetGo) {
  std::optional<GeneratorLock> holder(std::in_place, "sim:generator-1", NoWait);
  ASSERT_TRUE(holder->Held());
  std::atomic<bool> waiting{false};
  bool taken = false;
  std::thread waiter([&] {
    waiting = true;
    taken = GeneratorLock("sim:generator-1", std::chrono::seconds(30)).Held();
  });
  ASSERT_TRUE(Eventually([&] { return waiting.load(); }));
  std::this_thread::sleep_for(Brief);
  holder.reset();
  waiter.join();
  EXPECT_TRUE(taken);
}

#ifndef _WIN32
TEST_F(LockTest, NoDevicePathReachesOutsideItsFolder) {
  const std::vector<std::string> paths = {"../../escaped", "/dev/hidraw0", "sim:generator-1/../..", "a\nb", ""};
  for (const std::string& path : paths) EXPECT_TRUE(GeneratorLock(path, NoWait).Held()) << path;
  const std::regex name("generator-[0-9a-f]{32}\\.(lock|waiting)");
  int locks = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder())) {
    if (entry.is_directory()) {
      EXPECT_EQ(entry.path(), Folder() / "tessaline");
      continue;
    }
    EXPECT_EQ(entry.path().parent_path(), Folder() / "tessaline");
    EXPECT_TRUE(std::regex_match(entry.path().filename().string(), name)) << entry.path();
    ++locks;
  }
  EXPECT_EQ(locks, 2 * static_cast<int>(paths.size()));  // one lock (and its queue) per device, none shared
}
#endif

// Passes everything through; before each report the device takes, asks
// whether another thread could take the generator's lock then.
class WatchingBackend : public HidBackend {
 public:
  explicit WatchingBackend(SimulatedGenerator& generator) : generator_(generator) {}
  std::vector<HidDeviceInfo> Enumerate() override { return generator_.Enumerate(); }
  std::unique_ptr<HidDevice> Open(const std::string& path, std::string& error) override {
    auto device = generator_.Open(path, error);
    return device ? std::make_unique<Watched>(std::move(device), *this) : nullptr;
  }
  // Set by the main thread between commits, read by the worker during them.
  std::atomic<bool> Watch{false};
  // Written by the worker during a commit, read by the main thread after it.
  std::vector<bool> OthersCouldTake;

 private:
  class Watched : public HidDevice {
   public:
    Watched(std::unique_ptr<HidDevice> device, WatchingBackend& backend)
        : device_(std::move(device)), backend_(backend) {}
    HidCapabilities Capabilities() override { return device_->Capabilities(); }
    bool Write(const std::uint8_t* data, std::size_t length) override {
      if (backend_.Watch) {
        backend_.OthersCouldTake.push_back(OthersCanTake(backend_.generator_.Identity().Path));
      }
      return device_->Write(data, length);
    }
    HidReadResult Read(std::uint8_t* data, std::size_t length, int timeoutMs) override {
      return device_->Read(data, length, timeoutMs);
    }
    std::string ErrorText() override { return device_->ErrorText(); }
    bool DeviceGone() override { return device_->DeviceGone(); }

   private:
    std::unique_ptr<HidDevice> device_;
    WatchingBackend& backend_;
  };

  SimulatedGenerator& generator_;
};

// A generator checked out with a running worker, and the session on it.
class LockedSessionTest : public LockTest {
 protected:
  LockedSessionTest() {
    link_.SetTransferWait(AnsweredWait);
    controller_.DeviceNotice();
    device_ = controller_.CheckOutByIndex(0);
    link_.SetCurrentDevice(device_);
    link_.StartWorker();
    editor_.ShowDeviceSettings(generator_.Settings());
  }

  SimulatedGenerator generator_;
  WatchingBackend backend_{generator_};
  HidController controller_{backend_};
  HidDeviceRef device_;
  DeviceLink link_;
  GeneratorSession session_{link_};
  SettingsEditor editor_;
};

TEST_F(LockedSessionTest, NothingGoesOutWhileAnotherHoldsTheGenerator) {
  ASSERT_NE(device_, nullptr);
  LogCapture log;
  session_.SetLockWait(Brief);
  editor_.SetOn(Band::High, false);
  std::atomic<bool> held{false};
  std::atomic<bool> letGo{false};
  std::thread other([&] {
    const GeneratorLock lock(generator_.Identity().Path, NoWait);
    held = lock.Held();
    while (!letGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  ASSERT_TRUE(Eventually([&] { return held.load(); }));

  const int writesBefore = generator_.WritesTaken();
  for (const SessionResult& result : {session_.Read(), CommitChange(session_, editor_)}) {
    EXPECT_EQ(result.Outcome, SessionOutcome::Busy);
    EXPECT_FALSE(result.Held.has_value());
    EXPECT_FALSE(result.WriteUnconfirmed());
    EXPECT_EQ(WordsFor(result).Message,
              "Another program is working with the generator; nothing was sent. Try again in a moment.");
  }
  EXPECT_EQ(generator_.WritesTaken(), writesBefore);
  EXPECT_EQ(generator_.Settings().HighOn, 1);
  EXPECT_NE(log.IndexOf("generator lock of sim:generator-1: held elsewhere; waiting"), -1);
  EXPECT_EQ(log.Warnings().size(), 2u);

  // As with any change not sent, the model shows what it knew; made again
  // once the other has let go, the change goes out.
  EXPECT_EQ(editor_.Settings().HighOn, 1);
  letGo = true;
  other.join();
  session_.SetLockWait(GeneratorLock::DefaultWait);
  editor_.SetOn(Band::High, false);
  EXPECT_EQ(CommitChange(session_, editor_).Outcome, SessionOutcome::Confirmed);
  EXPECT_EQ(generator_.Settings().HighOn, 0);
}

TEST_F(LockedSessionTest, TheLockIsHeldFromTheReadAgainThroughTheEcho) {
  ASSERT_NE(device_, nullptr);
  editor_.SetOn(Band::Low, false);
  backend_.Watch = true;
  EXPECT_EQ(CommitChange(session_, editor_).Outcome, SessionOutcome::Confirmed);
  EXPECT_EQ(session_.Read().Outcome, SessionOutcome::Read);
  backend_.Watch = false;
  // read again, write, echo; then the read
  EXPECT_EQ(backend_.OthersCouldTake, std::vector<bool>(4, false));
  EXPECT_TRUE(OthersCanTake(generator_.Identity().Path));
}

#ifndef _WIN32
TEST_F(LockedSessionTest, ALockThatCannotBeMadeIsToldAndNothingGoesOut) {
  ASSERT_NE(device_, nullptr);
  // Others may enter the folder: it is refused, so no lock can live there.
  std::filesystem::create_directories(Folder() / "tessaline");
  chmod((Folder() / "tessaline").c_str(), 0777);
  editor_.SetOn(Band::High, false);
  const SessionResult result = CommitChange(session_, editor_);
  EXPECT_EQ(result.Outcome, SessionOutcome::Busy);
  EXPECT_NE(result.Detail.find("is not a private folder"), std::string::npos) << result.Detail;
  const std::string message = WordsFor(result).Message;
  EXPECT_EQ(message.rfind("The generator cannot be reserved for this program: ", 0), 0u) << message;
  EXPECT_NE(message.find(result.Detail), std::string::npos) << message;
  EXPECT_EQ(generator_.WritesTaken(), 0);
  EXPECT_EQ(generator_.Settings().HighOn, 1);
}
#endif

}  // namespace
}  // namespace tessaline
