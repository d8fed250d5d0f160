/*
 * Simulates a bench of generators that several processes share through one JSON file, and offers
 * them as HID devices. Requests that read or change the bench go through Update, which locks,
 * loads the file, runs a callback and saves only when the callback returns true; Reset alone
 * writes without loading. An opened BenchDevice holds no generator state of its own: it finds its
 * generator again by path at each step, and keeps only the answers not yet read. Faults are stored
 * as names and turned into behaviour by BenchFault whenever a device reads or writes, so a fault
 * set by one program affects a device another has open.
 */
#include "device/SimulatedBench.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "core/HexText.h"
#include "core/TextUtil.h"
#include "core/uConst.h"
#include "device/DeviceLog.h"

namespace tessaline {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Must stay the serial that NewGenerator(1, ...) formats, because Reset names it in its message
// without looking at the bench.
constexpr const char* FirstSerial = "SIM-0001";
constexpr milliseconds StallingWrite{1000};
constexpr std::int32_t PilotDriftHz = 1000;
// How often a read that waits looks whether its generator is still there.
constexpr milliseconds PresenceCheck{100};

const SimulatedIdentity& Look() {
  static const SimulatedIdentity identity;
  return identity;
}

// Path and serial both come from the number: 2 gives "sim:generator-2" and "SIM-0002".
// NextGenerator may put a given serial in place of the second, so the two numbers need not agree.
BenchGenerator NewGenerator(std::size_t number, std::uint8_t hardware) {
  char serial[16];
  std::snprintf(serial, sizeof serial, "SIM-%04zu", number);
  BenchGenerator generator;
  generator.Serial = serial;
  generator.Path = "sim:generator-" + std::to_string(number);
  generator.Settings = SimulatedGenerator::FactorySettings(hardware);
  return generator;
}

std::vector<BenchGenerator> FirstUseBench() { return {NewGenerator(1, 1)}; }

// A new generator with the first number whose path no generator of the
// bench has, and with `serial`, or else a serial no generator has.
BenchGenerator NextGenerator(const std::vector<BenchGenerator>& generators, const std::string& serial,
                             std::uint8_t hardware) {
  // Starting past the count usually hits a free number at once, but not after a given serial: with
  // SIM-0001 and a second generator plugged in as SIM-0003, number 3 has a free path but a taken
  // serial, so the result is SIM-0004 at sim:generator-4. A given serial is not compared, which
  // lets two generators share one.
  for (std::size_t number = generators.size() + 1;; ++number) {
    BenchGenerator g = NewGenerator(number, hardware);
    if (!serial.empty()) g.Serial = serial;
    const bool taken = std::any_of(generators.begin(), generators.end(), [&](const BenchGenerator& other) {
      return other.Path == g.Path || (serial.empty() && other.Serial == g.Serial);
    });
    if (!taken) return g;
  }
}

nlohmann::json ToJson(const std::vector<BenchGenerator>& generators) {
  nlohmann::json list = nlohmann::json::array();
  for (const BenchGenerator& g : generators) {
    // The settings are stored as the encoded record rather than field by field; FromJson decodes
    // it again and refuses one of another length.
    std::array<std::uint8_t, PayloadLength> record{};
    EncodeSettings(g.Settings, record.data());
    list.push_back({{"serial", g.Serial},
                    {"path", g.Path},
                    {"pluggedIn", g.PluggedIn},
                    {"plugging", g.Plugging},
                    {"fault", g.Fault},
                    {"lateMs", g.LateBy.count()},
                    {"settingsWrites", g.SettingsWrites},
                    {"record", ToHex(record.data(), record.size())}});
  }
  return {{"generators", list}};
}

// A whole number of the state file within [least, most], as written: JSON's
// fractions and out-of-range numbers would be cut or wrapped on the way in.
std::int64_t WholeNumber(const nlohmann::json& item, const char* key, std::int64_t least, std::int64_t most) {
  const nlohmann::json& value = item.at(key);
  // The unsigned comparison comes first because get<std::int64_t>() would wrap a huge value:
  // 18446744073709551615 would turn into -1. It casts `most` to unsigned, so `most` must not be
  // negative. A fraction such as 1.5 fails is_number_integer().
  const bool whole = value.is_number_integer() &&
                     !(value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(most));
  if (!whole || value.get<std::int64_t>() < least || value.get<std::int64_t>() > most) {
    throw std::runtime_error(std::string(key) + " " + value.dump() + " is not a whole number from " +
                             std::to_string(least) + " to " + std::to_string(most));
  }
  return value.get<std::int64_t>();
}

// Throws on the first missing key, wrong type or bad value, so a file is taken whole or not at
// all; LoadState turns that into a SharedFileError. Only lateMs and settingsWrites may be absent:
// the first then keeps BenchGenerator's default, the second becomes 0.
std::vector<BenchGenerator> FromJson(const nlohmann::json& json) {
  std::vector<BenchGenerator> generators;
  for (const nlohmann::json& item : json.at("generators")) {
    BenchGenerator g;
    g.Serial = item.at("serial").get<std::string>();
    g.Path = item.at("path").get<std::string>();
    g.PluggedIn = item.at("pluggedIn").get<bool>();
    g.Plugging = static_cast<std::uint64_t>(WholeNumber(item, "plugging", 0, INT64_MAX));
    g.Fault = item.at("fault").get<std::string>();
    if (item.contains("lateMs")) g.LateBy = milliseconds(WholeNumber(item, "lateMs", 1, MaxLateBy.count()));
    g.SettingsWrites = item.value("settingsWrites", std::uint64_t{0});
    // Checked on loading because BenchDevice dereferences BenchFault's result for a stored name
    // without testing it.
    if (!BenchFault(g.Fault)) throw std::runtime_error("unknown fault '" + g.Fault + "'");
    const auto record = FromHex(item.at("record").get<std::string>());
    if (!record || record->size() != PayloadLength) throw std::runtime_error("a record is not 64 bytes");
    g.Settings = DecodeSettings(record->data());
    generators.push_back(std::move(g));
  }
  return generators;
}

// The generators stored in `file`; the first-use bench when there is none.
std::vector<BenchGenerator> LoadState(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return FirstUseBench();
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return FromJson(nlohmann::json::parse(text.str()));
  } catch (const std::exception& error) {
    throw SharedFileError("The simulated bench " + file.string() + " cannot be read (" + error.what() +
                          "); tessaline-cli simulator reset starts it afresh.");
  }
}

// The caller must hold bench.lock: the temporary file has one fixed name, which two writers would
// otherwise overwrite for each other. When writing fails, the throw comes before the replacement
// and the old state stays in place.
void SaveState(const std::filesystem::path& file, const std::vector<BenchGenerator>& generators) {
  std::filesystem::path temporary = file;
  temporary += ".new";
  {
    // The inner block closes the stream before the file is moved; Windows would not move it while
    // it is open here.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << ToJson(generators).dump(1) << "\n";
    out.flush();
    if (!out) throw SharedFileError("Cannot write the simulated bench " + temporary.string() + ".");
  }
  ReplaceFileAtomically(temporary, file);
}

// The generator with this serial; of two that share it (as cheap devices
// do), the one plugged in, when only one is.
BenchGenerator* FindBySerial(std::vector<BenchGenerator>& generators, const std::string& serial) {
  // The first match is kept unless it is unplugged and a later one is plugged in: out, in gives
  // the second; in, in and out, out give the first. The pointer goes into the vector and is void
  // once the vector grows.
  BenchGenerator* found = nullptr;
  for (BenchGenerator& g : generators) {
    if (g.Serial != serial) continue;
    if (found == nullptr || (g.PluggedIn && !found->PluggedIn)) found = &g;
  }
  return found;
}

BenchGenerator* FindByPath(std::vector<BenchGenerator>& generators, const std::string& path) {
  const auto at =
      std::find_if(generators.begin(), generators.end(), [&](const BenchGenerator& g) { return g.Path == path; });
  return at == generators.end() ? nullptr : &*at;
}

// Thrown inside a change, this leaves Update before it saves, so a refused request alters nothing
// on disk. Being noreturn, it lets Choose end without a return.
[[noreturn]] void Refuse(const std::string& message) { throw SimulatedBenchError(message, true); }

// The generator a request names, or the only one it can mean.
BenchGenerator& Choose(std::vector<BenchGenerator>& generators, const std::string& serial,
                       const std::function<bool(const BenchGenerator&)>& candidate, const std::string& what) {
  // A named generator is returned without asking `candidate`, so a caller that needs the condition
  // must test it itself, as Unplug does.
  if (!serial.empty()) {
    BenchGenerator* named = FindBySerial(generators, serial);
    if (named == nullptr) Refuse("No simulated generator has the serial " + serial + ".");
    return *named;
  }
  std::vector<BenchGenerator*> found;
  std::vector<BenchGenerator*> pluggedIn;
  for (BenchGenerator& g : generators) {
    if (!candidate(g)) continue;
    found.push_back(&g);
    if (g.PluggedIn) pluggedIn.push_back(&g);
  }
  // A single candidate is taken even when it is unplugged. With three candidates of which one is
  // plugged in, that one is taken; with two plugged in the request is refused.
  if (found.size() == 1) return *found.front();
  // The one plugged in is the one meant, as on a real bench.
  if (pluggedIn.size() == 1) return *pluggedIn.front();
  Refuse(found.empty() ? "No simulated generator is " + what + "."
                       : "Several simulated generators are " + what + "; name one with --serial.");
}

bool Any(const BenchGenerator&) { return true; }

// One generator of the bench opened by this process. Its answers wait in
// this process until read, as input reports do in a real handle.
class BenchDevice : public HidDevice {
 public:
  // Keeps a reference to the bench, which must outlive the device. `plugging` is the count seen at
  // opening and ties the device to that one plug-in.
  BenchDevice(SimulatedBench& bench, std::string path, std::uint64_t plugging)
      : bench_(bench), path_(std::move(path)), plugging_(plugging) {}

  HidCapabilities Capabilities() override { return {ReportLength, ReportLength}; }

  bool Write(const std::uint8_t* data, std::size_t length) override {
    const auto odd = Misbehaviour();
    if (!odd) return false;
    // Sleeps before Update takes the lock, so a stalled write does not hold up other programs
    // using the bench.
    if (odd->WriteBlocksFor.count() > 0) std::this_thread::sleep_for(odd->WriteBlocksFor);
    std::optional<ReportImage> answer;
    bool taken = false;
    bench_.Update([&](std::vector<BenchGenerator>& generators) {
      BenchGenerator* g = Present(generators);
      if (g == nullptr) return false;
      const auto fault = BenchFault(g->Fault, g->LateBy);
      // The fault is read afresh under the lock, as it may have changed during the sleep. The
      // length check guards data[1] below. Returning false leaves `taken` false and the state file
      // unwritten.
      if (fault->FailWrite || length < 2) {
        lastError_ = "simulated write failure";
        return false;
      }
      answer = TakeOutputReport(g->Settings, *fault, data, length);
      // Counts each settings write that is taken, whatever the fault, so one sent under
      // ignore-writes counts too.
      if (data[1] == cmdWriteSettings) ++g->SettingsWrites;
      taken = true;
      return true;
    });
    // Without an answer nothing is queued, yet the write still succeeds; the caller notices only
    // when its read times out.
    if (answer) input_.emplace_back(Clock::now() + odd->AnswerDelay, *answer);
    return taken;
  }

  // A negative timeout waits until an answer, a failure or the generator's going; 0 looks once.
  // Presence and faults are checked before the queue, so answers already waiting are not delivered
  // once the generator has gone.
  HidReadResult Read(std::uint8_t* data, std::size_t length, int timeoutMs) override {
    const auto deadline = Clock::now() + milliseconds(std::max(timeoutMs, 0));
    for (;;) {
      const auto odd = Misbehaviour();
      if (!odd) return HidReadResult::Error;
      if (odd->FailRead) {
        lastError_ = "simulated read failure";
        return HidReadResult::Error;
      }
      const auto now = Clock::now();
      // Only the front is looked at: answers come in the order of their writes, and one that is
      // not yet due holds back those behind it. A buffer shorter than a report gets its beginning,
      // and the rest is dropped.
      if (!input_.empty() && input_.front().first <= now) {
        std::copy_n(input_.front().second.begin(), std::min(length, ReportLength), data);
        input_.pop_front();
        return HidReadResult::Ok;
      }
      if (timeoutMs >= 0 && now >= deadline) return HidReadResult::Timeout;
      // Sleeps to the earliest of the next presence check, the front answer's time and the
      // deadline. With a timeout of 250 ms and nothing queued it wakes at about 100, 200 and 250
      // ms; with an answer due at 30 ms it wakes then.
      auto wakeUp = now + PresenceCheck;
      if (!input_.empty()) wakeUp = std::min(wakeUp, input_.front().first);
      if (timeoutMs >= 0) wakeUp = std::min(wakeUp, deadline);
      std::this_thread::sleep_until(wakeUp);
    }
  }

  std::string ErrorText() override { return lastError_; }
  bool DeviceGone() override { return gone_; }

 private:
  // This generator as plugged in when opened, else nullptr (and gone).
  BenchGenerator* Present(std::vector<BenchGenerator>& generators) {
    // By path: two generators may share a serial.
    BenchGenerator* g = FindByPath(generators, path_);
    // The count catches a quick replug: a device opened at count 1 finds 2 after Unplug and Plug,
    // and counts as gone although the path is plugged in again. `gone_` is not cleared afterwards.
    if (g == nullptr || !g->PluggedIn || g->Plugging != plugging_) {
      gone_ = true;
      lastError_ = "simulated device gone";
      return nullptr;
    }
    return g;
  }

  // The generator's fault now; nullopt when it has gone or the bench failed.
  std::optional<SimulatedMisbehaviour> Misbehaviour() {
    // A bench that cannot be used sets the error text but not `gone_`, so DeviceGone() still tells
    // an unplugged generator from an unreadable state file.
    try {
      std::optional<SimulatedMisbehaviour> odd;
      bench_.Update([&](std::vector<BenchGenerator>& generators) {
        if (const BenchGenerator* g = Present(generators)) odd = BenchFault(g->Fault, g->LateBy);
        return false;
      });
      return odd;
    } catch (const SharedFileError& error) {
      lastError_ = error.what();
      return std::nullopt;
    }
  }

  SimulatedBench& bench_;
  const std::string path_;
  const std::uint64_t plugging_;
  // Each answer with the time from which it may be read.
  std::deque<std::pair<Clock::time_point, ReportImage>> input_;
  std::string lastError_;
  bool gone_ = false;
};

}  // namespace

// For messages only; BenchFault decides what is accepted, so a new fault has to be added in both.
std::string BenchFaultList() {
  std::string list;
  for (const char* name : {"none", "silent", "late", "fail-write", "fail-read", "ignore-writes", "pilot-drift",
                           "wrong-command", "stall-write", "echo-request"}) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

// Also serves as the check of a name: nullopt means unknown, while "none" gives the default
// behaviour. `lateBy` matters for "late" alone.
std::optional<SimulatedMisbehaviour> BenchFault(const std::string& name, milliseconds lateBy) {
  SimulatedMisbehaviour odd;
  if (name == "none") return odd;
  if (name == "silent") odd.NeverAnswer = true;
  else if (name == "late") odd.AnswerDelay = lateBy;
  else if (name == "fail-write") odd.FailWrite = true;
  else if (name == "fail-read") odd.FailRead = true;
  else if (name == "ignore-writes") odd.IgnoreWrites = true;
  else if (name == "pilot-drift") odd.LowPilot1DriftHz = PilotDriftHz;
  else if (name == "wrong-command") odd.AnswerCommand = cmdWriteSettings;  // a read is answered as a write
  else if (name == "stall-write") {
    // Both are needed: Write first sleeps for this long, then fails without handing the request to
    // the generator.
    odd.WriteBlocksFor = StallingWrite;
    odd.FailWrite = true;
  } else if (name == "echo-request") odd.EchoRequest = true;
  else return std::nullopt;
  return odd;
}

SimulatedBench::SimulatedBench() = default;

SimulatedBench::SimulatedBench(std::filesystem::path folder) : folder_(std::move(folder)) {}

// Found at first use rather than in the constructor, so a folder that cannot be used raises its
// error where Enumerate and Open catch it. After a failure `folder_` is still empty and the next
// call tries again.
const std::filesystem::path& SimulatedBench::Folder() {
  if (!folder_) folder_ = UserBenchFolder();
  return *folder_;
}

std::filesystem::path SimulatedBench::StateFile() { return Folder() / "bench.json"; }

// The lock is on a file of its own because SaveState replaces bench.json, and a lock on the
// replaced file would no longer keep others out. `change` must not call back into the bench: a
// second FileLock would wait for the first for ever. What it alters is dropped when it returns
// false or throws.
void SimulatedBench::Update(const Change& change) {
  const FileLock lock(Folder() / "bench.lock");
  std::vector<BenchGenerator> generators = LoadState(StateFile());
  if (change(generators)) SaveState(StateFile(), generators);
}

std::vector<BenchGenerator> SimulatedBench::Generators() {
  std::vector<BenchGenerator> result;
  Update([&](std::vector<BenchGenerator>& generators) {
    result = generators;
    return false;
  });
  return result;
}

// A bench that cannot be read is logged and gives an empty list, as if nothing were plugged in.
std::vector<HidDeviceInfo> SimulatedBench::Enumerate() {
  std::vector<HidDeviceInfo> devices;
  try {
    for (const BenchGenerator& g : Generators()) {
      if (!g.PluggedIn) continue;
      // Like a kernel's device name: new at every plug-in, the path stays.
      devices.push_back({g.Path, Look().VendorId, Look().ProductId, g.Serial, Look().Manufacturer, Look().Product,
                         "sim." + g.Serial + "." + std::to_string(g.Plugging)});
    }
  } catch (const SharedFileError& error) {
    DeviceLog(error.what());
  }
  return devices;
}

std::unique_ptr<HidDevice> SimulatedBench::Open(const std::string& path, std::string& error) {
  try {
    for (const BenchGenerator& g : Generators()) {
      // The count comes from the same snapshot as the plugged-in check, so a replug before the
      // first write or read is still noticed.
      if (g.Path == path && g.PluggedIn) return std::make_unique<BenchDevice>(*this, g.Path, g.Plugging);
    }
    error = "No HID device at " + path + ".";
  } catch (const SharedFileError& failure) {
    error = failure.what();
  }
  return nullptr;
}

// Takes the lock itself instead of calling Update, which would load the old file first and throw
// on a damaged one.
std::string SimulatedBench::Reset() {
  // Whatever the file holds, even one that cannot be read, is replaced.
  const FileLock lock(Folder() / "bench.lock");
  SaveState(StateFile(), FirstUseBench());
  return std::string("The bench holds ") + FirstSerial + " again, plugged in, with factory settings.";
}

std::string SimulatedBench::Plug(const std::string& serial, std::optional<std::uint8_t> hardware) {
  if (hardware && *hardware > 1) Refuse("--hardware takes 0 or 1.");
  // The bench is kept as JSON, which holds text only; a real generator's
  // serial reaches the program as UTF-8 too.
  if (!IsUtf8(serial)) Refuse("A serial must be UTF-8 text.");
  std::string said;
  Update([&](std::vector<BenchGenerator>& generators) {
    // Plugging "the" generator back in means the one that is out, if any; a
    // serial names one that is out, or else another device with that serial.
    std::vector<BenchGenerator*> unplugged;
    // With no serial, any unplugged generator counts; with one, only those that bear it. If none
    // is out, a new generator is added, even when a plugged-in one already has that serial.
    for (BenchGenerator& each : generators) {
      if (!each.PluggedIn && (serial.empty() || each.Serial == serial)) unplugged.push_back(&each);
    }
    if (unplugged.size() > 1) {
      Refuse(serial.empty() ? "Several simulated generators are unplugged; name one with --serial."
                            : "Several simulated generators with the serial " + serial + " are unplugged.");
    }
    BenchGenerator* g = unplugged.empty() ? nullptr : unplugged.front();
    // A generator that comes back keeps its settings, so a different hardware is refused rather
    // than written into its record.
    if (g != nullptr && hardware && *hardware != g->Settings.Hardware) {
      Refuse(g->Serial + " keeps its record, which has hardware " + std::to_string(g->Settings.Hardware) + ".");
    }
    if (g == nullptr) {
      // Growing the vector may move its elements and void the pointers in `unplugged`, so `g` is
      // taken again from the back.
      generators.push_back(NextGenerator(generators, serial, hardware.value_or(1)));
      g = &generators.back();
    } else {
      g->PluggedIn = true;
      // Makes devices opened before the unplugging report themselves gone, and gives Enumerate a
      // new last field for this plug-in.
      ++g->Plugging;
    }
    said = g->Serial + " plugged in at " + g->Path + ".";
    return true;
  });
  return said;
}

std::string SimulatedBench::Unplug(const std::string& serial) {
  std::string said;
  Update([&](std::vector<BenchGenerator>& generators) {
    BenchGenerator& g = Choose(
        generators, serial, [](const BenchGenerator& each) { return each.PluggedIn; }, "plugged in");
    // Reached only when a serial was given, since without one Choose considers plugged-in
    // generators alone.
    if (!g.PluggedIn) {
      said = g.Serial + " is unplugged already.";
      return false;
    }
    g.PluggedIn = false;
    said = g.Serial + " unplugged.";
    return true;
  });
  return said;
}

std::string SimulatedBench::Load(const std::string& serial, const TDeviceSettings& settings) {
  std::string said;
  Update([&](std::vector<BenchGenerator>& generators) {
    BenchGenerator& g = Choose(generators, serial, Any, "on the bench");
    // Replaces the settings as a whole, on an unplugged generator too; the count of settings
    // writes stays, as no report was sent.
    g.Settings = settings;
    said = g.Serial + " holds the record loaded.";
    return true;
  });
  return said;
}

std::string SimulatedBench::SetFault(const std::string& serial, const std::string& fault,
                                     std::optional<milliseconds> lateBy) {
  // The request is checked before Update, so a wrong one is refused without touching the bench.
  if (!BenchFault(fault)) Refuse("Unknown fault '" + fault + "'; the faults are " + BenchFaultList() + ".");
  if (lateBy && fault != "late") Refuse("--ms goes with the fault late only.");
  if (lateBy && (lateBy->count() < 1 || *lateBy > MaxLateBy)) {
    Refuse("--ms takes 1 to " + std::to_string(MaxLateBy.count()) + " milliseconds.");
  }
  std::string said;
  Update([&](std::vector<BenchGenerator>& generators) {
    BenchGenerator& g = Choose(generators, serial, Any, "on the bench");
    g.Fault = fault;
    // Set on every call: after "late" with 500 ms, "none" puts the default back, and a later
    // "late" without --ms does not inherit the 500.
    g.LateBy = lateBy.value_or(BenchGenerator{}.LateBy);
    said = g.Serial + (fault == "none"   ? " behaves again."
                       : fault == "late" ? " answers " + std::to_string(g.LateBy.count()) + " ms late."
                                         : " has the fault " + fault + ".");
    return true;
  });
  return said;
}

}  // namespace tessaline
