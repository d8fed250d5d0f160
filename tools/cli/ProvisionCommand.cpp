#include "ProvisionCommand.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "CalculatorCommands.h"
#include "DeviceCommands.h"
#include "device/HidController.h"
#include "device/OpenedGenerator.h"
#include "device/ProductionLine.h"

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

// Gives the generator at `index` the profile: checked out with a worker of
// its own, as the window has it after discovery.
ProductionEntry Provision(HidController& controller, int index, ProductionLine& line) {
  OpenedGenerator generator(controller, index);
  if (!generator.IsOpen()) {
    return line.Fail(generator.Info(),
                     generator.OpenError().empty() ? "The generator could not be opened." : generator.OpenError());
  }
  return line.Provision(generator.Session(), generator.Info());
}

// One stdout line per generator: a reason over several lines (an echo that
// differs names each field) is joined.
std::string OneLine(std::string text) {
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text[at] = ' ';
  return text;
}

void Run(CliContext& context, const ProvisionOptions& options) {
  const RecordFormat format = options.LogFormat == "jsonl" ? RecordFormat::JsonLines : RecordFormat::Csv;
  TDeviceSettings profile;
  try {
    profile = ProductionLine::ReadProfile(ReadInput(options.Profile));
  } catch (const ProductionLineError& error) {
    throw CliError(ExitBadInput, options.Profile + ": " + error.what());
  }
  std::optional<ProductionLine> line;
  try {
    line.emplace(profile, std::filesystem::path(options.Profile).filename().string(),
                 std::filesystem::path(options.Log), format, options.Again);
  } catch (const ProductionLineError& error) {
    throw CliError(ExitBadInput, error.what());
  }

  const StopOnInterrupt interrupt;
  const auto backend = DeviceBackend(context);
  HidController controller(*backend);
  std::set<std::string> handled;  // plug-ins seen: a generator plugged in again is new
  std::ostream& out = *context.Live;
  while (stopRequested == 0 && (options.Count == 0 || line->Count() < options.Count)) {
    controller.DeviceNotice();
    const auto& devices = controller.Devices();
    for (std::size_t i = 0; i < devices.size() && stopRequested == 0; ++i) {
      const HidDeviceInfo& info = devices[i]->Info();
      if (!devices[i]->IsPluggedIn() || !IsGenerator(info.VendorId, info.ProductId)) continue;
      if (!handled.insert(info.Path + "\n" + info.SerialNumber + "\n" + info.KernelName).second) continue;
      const ProductionLine::Decision decision = line->Decide(info);
      if (decision.Skip) {
        std::cerr << info.SerialNumber << " skipped: " << decision.Reason << " (--again does it again)\n";
        continue;
      }
      if (!decision.Reason.empty()) std::cerr << info.SerialNumber << ": " << decision.Reason << "\n";
      const ProductionEntry entry = Provision(controller, static_cast<int>(i), *line);
      out << entry.Serial;
      if (entry.Confirmed) {
        out << " confirmed\n";
      } else {
        out << " failed: " << OneLine(entry.Message) << "\n";
      }
      out << std::flush;
      if (!entry.RecordError.empty()) {
        throw CliError(ExitRecordIncomplete, "The record is incomplete: " + entry.Serial + " is not in it. " +
                                                 entry.RecordError + " The line stopped before the next generator.");
      }
      if (line->Count() == options.Count) break;
    }
    if (options.Count == 0 || line->Count() < options.Count) std::this_thread::sleep_for(LookEvery);
  }
  if (line->ConfirmedCount() != line->Count()) throw CliError(ExitFailed, "Not every generator was confirmed.");
}

}  // namespace

void RegisterProvisionCommand(CLI::App& app, CliContext& context) {
  auto* command =
      app.add_subcommand("provision",
                         "The production line: gives each generator plugged in the profile (as apply does), one line "
                         "and one record each, until Ctrl+C or --count generators");
  auto options = std::make_shared<ProvisionOptions>();
  command->add_option("PROFILE", options->Profile, "a profile, as read --profile or read --json prints it; - reads standard input")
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
