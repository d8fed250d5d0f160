/*
 * Polls for HID devices and gives each generator newly plugged in one turn on a production line,
 * with one result line per turn on the live stream and notices on stderr. The plan and the log are
 * set up before the device backend is created, so bad input ends the command first. Each pass of
 * the loop then notifies the controller, walks its devices, drops plug-ins already handled, and
 * lets the line decide whether to skip, leave alone or provision the rest. A flag set by the
 * SIGINT handler is checked between generators and ends the run. The tally of results gives the
 * closing summary and picks the error that sets the exit code.
 */
#include "ProvisionCommand.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "CalculatorCommands.h"
#include "DeviceCommands.h"
#include "HelpFormatter.h"
#include "core/ProfileComparison.h"
#include "device/HidController.h"
#include "device/OpenedGenerator.h"
#include "device/ProductionLine.h"

namespace tessaline::cli {
namespace {

// How often the line looks for generators plugged in.
constexpr std::chrono::milliseconds LookEvery{100};

volatile std::sig_atomic_t stopRequested = 0;
// The handler only stores the flag, because a signal handler may not write to streams or take
// locks. The loops read it between generators, so a turn already begun is finished.
extern "C" void RequestStop(int) { stopRequested = 1; }

// Ctrl+C ends the run after the generator in hand; the old handler comes
// back when the run is over.
class StopOnInterrupt {
 public:
  // The flag is cleared so that a stop asked of an earlier run does not end this one at once.
  StopOnInterrupt() : previous_(std::signal(SIGINT, RequestStop)) { stopRequested = 0; }
  ~StopOnInterrupt() { std::signal(SIGINT, previous_); }
  // A copy's destructor would put the old handler back while the run is still going, so copies are
  // ruled out.
  StopOnInterrupt(const StopOnInterrupt&) = delete;
  StopOnInterrupt& operator=(const StopOnInterrupt&) = delete;

 private:
  void (*previous_)(int);
};

struct ProvisionOptions {
  std::string Profile;
  std::string Plan;
  std::string Log;
  std::string LogFormat;  // empty: the log's extension decides
  // 0 means the option was not given, since its check accepts positive numbers only; Run then
  // takes the plan's row count.
  int Count = 0;
  bool Again = false;
  bool VerifyOnly = false;
  bool IncludePresent = false;
};

// Gives the generator at `index` its turn on the line: checked out with a
// worker of its own, as the window has it after discovery.
ProductionEntry Provision(HidController& controller, int index, ProductionLine& line) {
  // Lives for this one turn and is destroyed on return, before the next device is looked at.
  OpenedGenerator generator(controller, index);
  // A generator that does not open still yields an entry through the line, so it is printed and
  // tallied like the others. The fixed text stands in when there is no error text to pass on.
  if (!generator.IsOpen()) {
    return line.Fail(generator.Info(),
                     generator.OpenError().empty() ? "The generator could not be opened." : generator.OpenError());
  }
  return line.Provision(generator.Session(), generator.Info());
}

// One stdout line per generator: a reason over several lines (an echo that
// differs names each field) is joined.
std::string OneLine(std::string text) {
  // Each break is overwritten in place, so the length stays the same and the next search can go on
  // from the same index: "a\nb\nc" becomes "a b c".
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text[at] = ' ';
  return text;
}

// The generators plugged in as `controller` sees them.
template <typename Each>
void ForEachGenerator(HidController& controller, Each each) {
  const auto& devices = controller.Devices();
  // The index handed on is the position in the controller's whole device list, not a count of
  // generators: with a keyboard at 0 and a generator at 1, `each` gets 1. The list is held by
  // reference, so `each` must not cause it to change during the walk.
  for (std::size_t i = 0; i < devices.size() && stopRequested == 0; ++i) {
    const HidDeviceInfo& info = devices[i]->Info();
    if (devices[i]->IsPluggedIn() && IsGenerator(info.VendorId, info.ProductId)) each(static_cast<int>(i), info);
  }
}

// A generator is new at every plug-in: the kernel names it afresh.
std::string PlugKey(const HidDeviceInfo& info) { return info.Path + "\n" + info.SerialNumber + "\n" + info.KernelName; }

// How many generators ended which way, for the summary at the end.
struct Tally {
  std::map<std::string, int> Results;  // by the record's result
  int Skipped = 0;

  // Looks the result up without adding it, so one that never occurred reads as 0.
  int Of(const char* result) const {
    const auto found = Results.find(result);
    return found == Results.end() ? 0 : found->second;
  }
  // The words asked for here must be spelled as ResultText spells them, since its text is the key
  // of the map; another spelling would be counted but shown as 0. Three confirmed and one failed
  // give "3 confirmed, 1 failed, 0 skipped, 0 not in plan".
  std::string Summary(bool verifyOnly) const {
    std::string text = verifyOnly
                           ? std::to_string(Of("matches")) + " matches, " + std::to_string(Of("differs")) + " differs, "
                           : std::to_string(Of("confirmed")) + " confirmed, ";
    return text + std::to_string(Of("failed")) + " failed, " + std::to_string(Skipped) + " skipped, " +
           std::to_string(Of("not in plan")) + " not in plan";
  }
};

ProductionPlan ReadPlan(const ProvisionOptions& options) {
  if (!options.Plan.empty()) {
    if (!options.Profile.empty()) throw CliError(ExitBadInput, "give a PROFILE or --plan, not both");
    try {
      return ProductionPlan::Read(std::filesystem::path(options.Plan));
    } catch (const ProductionLineError& error) {
      throw CliError(ExitBadInput, error.what());
    }
  }
  if (options.Profile.empty()) throw CliError(ExitBadInput, "give a PROFILE, or a plan with --plan PLAN.csv");
  try {
    // The plan is named after the file without its folder, so "profiles/bench.json" becomes
    // "bench.json". An error gets the full path as typed in front.
    return ProductionPlan(ProductionLine::ReadProfile(ReadInput(options.Profile)),
                          std::filesystem::path(options.Profile).filename().string());
  } catch (const ProductionLineError& error) {
    throw CliError(ExitBadInput, options.Profile + ": " + error.what());
  }
}

void Run(CliContext& context, const ProvisionOptions& options) {
  // --log-format wins over the file's name. The last branch stands for "csv", the one value left
  // after the option's own check.
  const RecordFormat format = options.LogFormat.empty()      ? RecordFormatOfName(options.Log)
                              : options.LogFormat == "jsonl" ? RecordFormat::JsonLines
                              : options.LogFormat == "xlsx"  ? RecordFormat::Workbook
                                                             : RecordFormat::Csv;
  // Held in an optional so that construction can sit inside the try while the line lives on to the
  // end of the run.
  std::optional<ProductionLine> line;
  try {
    line.emplace(ReadPlan(options), std::filesystem::path(options.Log), format, options.Again, options.VerifyOnly);
  } catch (const ProductionLineError& error) {
    throw CliError(ExitBadInput, error.what());
  }
  const ProductionPlan& plan = line->Plan();
  // A plan ends once as many generators as it has rows are done.
  const int count = options.Count > 0 ? options.Count : plan.Rows();
  const char* doing = options.VerifyOnly ? "Verifying against " : "Provisioning with ";
  if (plan.BySerial()) {
    std::cerr << doing << "a plan of " << plan.Rows() << (plan.Rows() == 1 ? " row\n" : " rows\n");
  } else {
    std::cerr << doing << plan.First().Name << ": " << ProfileSummary(plan.First().Settings) << "\n";
  }

  // Installed only after the profile or plan has been read, so Ctrl+C during a wait on standard
  // input still acts as it did before.
  const StopOnInterrupt interrupt;
  // Declared before the controller built on it, so that it is destroyed after the controller.
  const auto backend = DeviceBackend(context);
  HidController controller(*backend);
  std::set<std::string> handled;  // plug-ins seen: a generator plugged in again is new
  // Generators plugged in before the line started may be in use elsewhere:
  // they are done only when asked for.
  controller.DeviceNotice();
  // Marking these plug-ins as handled is what makes the main loop pass them by. With
  // --include-present the set starts empty and the first pass takes them.
  if (!options.IncludePresent) {
    ForEachGenerator(controller, [&](int, const HidDeviceInfo& info) {
      handled.insert(PlugKey(info));
      std::cerr << info.SerialNumber << " left alone: plugged in before the start (--include-present includes it)\n";
    });
  }
  Tally tally;
  std::ostream& out = *context.Live;
  // True while the waiting notice stands, so that it is printed once per wait and not on every
  // pass.
  bool waiting = false;
  // A count of 0 sets no target, which leaves Ctrl+C or an error to end the loop.
  while (stopRequested == 0 && (count == 0 || line->Count() < count)) {
    controller.DeviceNotice();
    bool found = false;
    ForEachGenerator(controller, [&](int index, const HidDeviceInfo& info) {
      // One walk can meet several generators, so the target is tested for each: with --count 2, a
      // third is passed over once the line counts two. The insert both tests and marks the plug-in
      // before its turn, so a generator that fails is not tried again until it is plugged in anew.
      if ((count > 0 && line->Count() >= count) || !handled.insert(PlugKey(info)).second) return;
      found = true;
      const ProductionLine::Decision decision = line->Decide(info);
      if (decision.Skip) {
        // A skip is counted apart from the results and gets no line on the live stream.
        ++tally.Skipped;
        std::cerr << info.SerialNumber << " skipped: " << decision.Reason << " (--again does it again)\n";
        return;
      }
      // A reason without a skip is a note on a generator that still gets its turn.
      if (!decision.Reason.empty() && !decision.NotInPlan)
        std::cerr << info.SerialNumber << ": " << decision.Reason << "\n";
      // A serial the plan lacks is recorded without opening the generator.
      const ProductionEntry entry = decision.NotInPlan ? line->LeaveAlone(info) : Provision(controller, index, *line);
      const std::string result = ResultText(entry);
      ++tally.Results[result];
      out << entry.Serial << " " << result;
      if (!entry.Message.empty()) out << ": " << OneLine(entry.Message);
      out << "\n" << std::flush;
      // Checked after the result line is out, so the user still learns how this generator ended.
      // The throw leaves the walk and the loop together, and no summary is printed.
      if (!entry.RecordError.empty()) {
        throw CliError(ExitRecordIncomplete, "The record is incomplete: " + entry.Serial + " is not in it. " +
                                                 entry.RecordError + " The line stopped before the next generator.");
      }
    });
    if (found) waiting = false;
    // Tested again before the notice, so that the last generator is not followed by a waiting
    // message and one more sleep.
    if (stopRequested != 0 || (count > 0 && line->Count() >= count)) break;
    if (!waiting) {
      waiting = true;
      std::cerr << "Waiting for a generator (" << line->Count();
      if (count > 0) std::cerr << " of " << count;
      std::cerr << " done)...\n";
    }
    // A stop asked for during the sleep is seen by the loop's condition right after it.
    std::this_thread::sleep_for(LookEvery);
  }
  std::cerr << tally.Summary(options.VerifyOnly) << "\n";
  // Failures outrank differences: one failed and two differing end with the failure code. Skipped
  // generators and those not in the plan do not make the run fail.
  if (tally.Of("failed") > 0) {
    // Ended by Ctrl+C, the run says so apart from one that ran its course.
    if (stopRequested != 0) {
      throw CliError(ExitStoppedAfterFailure, "Stopped; " + std::to_string(tally.Of("failed")) + " failed.");
    }
    throw CliError(ExitFailed,
                   options.VerifyOnly ? "Not every generator was read." : "Not every generator was confirmed.");
  }
  if (tally.Of("differs") > 0) throw CliError(ExitDiffers, "Not every generator holds its profile.");
}

}  // namespace

void RegisterProvisionCommand(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand(
      "provision",
      "The production line: gives each generator plugged in the profile (as apply does), or each serial its own "
      "from a plan, one line and one record each, until Ctrl+C or --count generators");
  HonoursGlobalOptions(*command);
  // CLI11 writes into these fields while parsing, after this function has returned; the callback's
  // copy of the pointer keeps them alive. `context` is captured by reference and must outlive the
  // parse.
  auto options = std::make_shared<ProvisionOptions>();
  command
      ->add_option("PROFILE", options->Profile,
                   "a profile, as read --profile or read --json prints it; - reads standard input")
      ->type_name("");
  // PROFILE has to be added before this, because get_option throws for a name it does not know.
  command
      ->add_option("--plan", options->Plan,
                   "a CSV plan with the columns serial and profile (a path relative to the plan's folder), "
                   "instead of PROFILE; a serial not in it is left untouched")
      ->type_name("PLAN")
      ->excludes(command->get_option("PROFILE"));
  command->add_option("--log", options->Log, "append one record per generator to this file")->type_name("FILE");
  command
      ->add_option("--log-format", options->LogFormat,
                   "the record's format (xlsx: a workbook); by default the log's extension decides, csv for any other")
      ->type_name("csv|jsonl|xlsx")
      ->check(CLI::IsMember({"csv", "jsonl", "xlsx"}));
  command->add_option("--count", options->Count, "end after this many generators (with --plan: its rows)")
      ->type_name("N")
      ->check(CLI::PositiveNumber);
  command->add_flag("--again", options->Again,
                    "a serial confirmed already, in this run or in the log, is done again when plugged in");
  command->add_flag("--verify-only", options->VerifyOnly,
                    "compare each generator with its profile and record matches or differs; nothing is written");
  command->add_flag("--include-present", options->IncludePresent,
                    "do the generators plugged in before the start too (otherwise only ones plugged in later)");
  command->callback([&context, options] { Run(context, *options); });
}

}  // namespace tessaline::cli
