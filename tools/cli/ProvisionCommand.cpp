#include "ProvisionCommand.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "CalculatorCommands.h"
#include "DeviceCommands.h"
#include "core/ProductionRecord.h"
#include "core/SettingsEditor.h"
#include "core/SettingsJson.h"
#include "device/DeviceLink.h"
#include "device/GeneratorSession.h"
#include "device/HidController.h"
#include "device/SharedFiles.h"

namespace tessaline::cli {
namespace {

// How often the line looks for generators plugged in.
constexpr std::chrono::milliseconds LookEvery{100};

volatile std::sig_atomic_t stopRequested = 0;
extern "C" void RequestStop(int) { stopRequested = 1; }

// Ctrl+C ends the run after the generator in hand; the old handler comes
// back when the run is over.
class StopOnInterrupt {
 public:
  StopOnInterrupt() : previous_(std::signal(SIGINT, RequestStop)) { stopRequested = 0; }
  ~StopOnInterrupt() { std::signal(SIGINT, previous_); }
  StopOnInterrupt(const StopOnInterrupt&) = delete;
  StopOnInterrupt& operator=(const StopOnInterrupt&) = delete;

 private:
  void (*previous_)(int);
};

struct ProvisionOptions {
  std::string Profile;
  std::string Log;
  std::string LogFormat = "csv";
  int Count = 0;
  bool Again = false;
};

// Gives the generator at `index` the profile through the session and says
// how it ended.
ProductionEntry Provision(HidController& controller, int index, const TDeviceSettings& profile) {
  const HidDeviceRef listed = controller.Devices()[static_cast<std::size_t>(index)];
  ProductionEntry entry;
  entry.Time = LocalIsoTime(std::time(nullptr));
  entry.Serial = listed->Info().SerialNumber;
  entry.Path = listed->Info().Path;

  std::string openError;
  controller.OnDeviceDataError = [&](const HidDeviceRef&, const std::string& message) { openError = message; };
  HidDeviceRef device = controller.CheckOutByIndex(index);
  if (!device) {
    entry.Message = openError.empty() ? "The generator could not be opened." : openError;
    return entry;
  }
  {
    DeviceLink link;
    link.SetCurrentDevice(device);
    link.StartWorker();
    GeneratorSession session(link);
    const SessionResult read = session.Read();
    if (read.Outcome != SessionOutcome::Read) {
      entry.Message = WordsFor(read).Message;
    } else {
      entry.Settings = read.Held;
      SettingsEditor editor;
      editor.ShowDeviceSettings(*read.Held);
      if (const auto refused = editor.ApplySettings(profile)) {
        entry.Message = *refused;
      } else {
        const SessionResult commit = session.Commit(editor);
        // A generator that holds the profile already needs no write: its
        // settings were just read, every field of them.
        entry.Confirmed =
            commit.Outcome == SessionOutcome::Confirmed || commit.Outcome == SessionOutcome::NothingToSend;
        if (commit.Held) entry.Settings = commit.Held;
        if (!entry.Confirmed) entry.Message = WordsFor(commit).Message;
      }
    }
  }  // the worker stops before the device goes back
  controller.CheckIn(device);
  return entry;
}

// The serials an earlier run's log records as confirmed. A log in the other
// format, or a file that is no log, is refused before any device I/O rather
// than appended to.
std::set<std::string> DoneInLog(const std::string& path, RecordFormat format) {
  std::ifstream file(std::filesystem::path(path), std::ios::binary);
  if (!file) return {};  // a new log
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) throw CliError(ExitBadInput, "cannot read the log '" + path + "'");
  if (text.str().empty()) return {};
  RecordLog log;
  try {
    log = ReadRecordLog(text.str());
  } catch (const RecordLogError& error) {
    throw CliError(ExitBadInput, path + " is no production record: " + error.what());
  }
  if (log.Format != format) {
    throw CliError(ExitBadInput, path + " holds " + (log.Format == RecordFormat::Csv ? "CSV" : "JSON lines") +
                                     "; give --log-format " + (log.Format == RecordFormat::Csv ? "csv" : "jsonl") +
                                     " or another log");
  }
  return log.Confirmed;
}

void Run(CliContext& context, const ProvisionOptions& options) {
  TDeviceSettings profile;
  try {
    profile = ProfileFromJsonText(ReadInput(options.Profile));
  } catch (const SettingsJsonError& error) {
    throw CliError(ExitBadInput, options.Profile + ": " + error.what());
  }
  // A profile the window could not show is refused before any device I/O.
  if (const auto problem = SettingsEditor().ApplySettings(profile)) {
    throw CliError(ExitBadInput, options.Profile + ": " + *problem);
  }
  const RecordFormat format = options.LogFormat == "jsonl" ? RecordFormat::JsonLines : RecordFormat::Csv;

  // Serials confirmed in this run or, by the log, in an earlier one.
  std::set<std::string> done = options.Log.empty() ? std::set<std::string>{} : DoneInLog(options.Log, format);

  const StopOnInterrupt interrupt;
  const auto backend = DeviceBackend(context);
  HidController controller(*backend);
  std::set<std::string> handled;  // plug-ins seen: a generator plugged in again is new
  int count = 0;
  bool allConfirmed = true;
  std::ostream& out = *context.Live;
  while (stopRequested == 0 && (options.Count == 0 || count < options.Count)) {
    controller.DeviceNotice();
    const auto& devices = controller.Devices();
    for (std::size_t i = 0; i < devices.size() && stopRequested == 0; ++i) {
      const HidDeviceInfo& info = devices[i]->Info();
      if (!devices[i]->IsPluggedIn() || !IsGenerator(info.VendorId, info.ProductId)) continue;
      if (!handled.insert(info.Path + "\n" + info.SerialNumber + "\n" + info.KernelName).second) continue;
      if (done.count(info.SerialNumber) != 0 && !options.Again) {
        std::cerr << info.SerialNumber << " skipped: confirmed already (--again does it again)\n";
        continue;
      }
      const ProductionEntry entry = Provision(controller, static_cast<int>(i), profile);
      out << entry.Serial << (entry.Confirmed ? " confirmed" : " failed: " + entry.Message) << "\n" << std::flush;
      if (!options.Log.empty()) {
        try {
          AppendShared(options.Log, RecordHeader(format), RecordLine(format, entry));
        } catch (const SharedFileError& error) {
          throw CliError(ExitFailed, error.what());
        }
      }
      if (entry.Confirmed) done.insert(entry.Serial);
      allConfirmed = allConfirmed && entry.Confirmed;
      if (++count == options.Count) break;
    }
    if (options.Count == 0 || count < options.Count) std::this_thread::sleep_for(LookEvery);
  }
  if (!allConfirmed) throw CliError(ExitFailed, "Not every generator was confirmed.");
}

}  // namespace

void RegisterProvisionCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand(
      "provision", "The production line: gives each generator plugged in the profile (as apply does), one line "
                   "and one record each, until Ctrl+C or --count generators");
  auto options = std::make_shared<ProvisionOptions>();
  command->add_option("PROFILE", options->Profile, "settings JSON as read --json prints it; - reads standard input")
      ->required();
  command->add_option("--log", options->Log, "append one record per generator to this file");
  command->add_option("--log-format", options->LogFormat, "csv (the default) or jsonl")
      ->check(CLI::IsMember({"csv", "jsonl"}));
  command->add_option("--count", options->Count, "end after this many generators")->check(CLI::PositiveNumber);
  command->add_flag("--again", options->Again,
                    "a serial confirmed already, in this run or in the log, is done again when plugged in");
  command->callback([&context, options] { Run(context, *options); });
}

}  // namespace tessaline::cli
