/*
 * Builds the command tree for inspecting and changing the simulated bench. Registration only
 * declares options and callbacks; the work happens when CLI11 runs the chosen subcommand's
 * callback during parsing. Each callback turns its options into one request and hands it to
 * OnBench, which opens the bench, appends the returned text to the context's output and turns
 * bench errors into exit codes. The context is captured by reference, so it must outlive parsing.
 */
#include "SimulatorCommands.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "CalculatorCommands.h"
#include "DeviceCommands.h"
#include "core/SettingsJson.h"
#include "device/SimulatedBench.h"

namespace tessaline::cli {
namespace {

// Runs one request on the user's bench; a refusal ends the command with
// exit 2, a bench that cannot be used with exit 1.
template <typename Request>
void OnBench(CliContext& context, Request request) {
  SimulatedBench bench;
  try {
    // Requests return their text without a final newline, because it is added here. When a request
    // throws, nothing is appended to the output.
    context.Out += request(bench) + "\n";
  } catch (const SimulatedBenchError& refused) {
    throw CliError(refused.Refusal() ? ExitBadInput : ExitFailed, refused.what());
  } catch (const SharedFileError& error) {
    throw CliError(ExitFailed, error.what());
  }
}

// Formats all generators from one call to Generators(), either as a single line of JSON or as
// tab-separated header lines, each followed by the rendered settings.
std::string Show(SimulatedBench& bench, bool json) {
  const auto generators = bench.Generators();
  if (json) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BenchGenerator& g : generators) {
      // The list of string-keyed pairs becomes a JSON object, and ordered_json keeps the keys in
      // the order written here.
      list.push_back({{"serial", g.Serial},
                      {"path", g.Path},
                      {"pluggedIn", g.PluggedIn},
                      {"fault", g.Fault},
                      {"settings", SettingsToJson(g.Settings)},
                      {"settingsWrites", g.SettingsWrites}});
    }
    return nlohmann::ordered_json{{"generators", list}}.dump();
  }
  std::string text;
  for (const BenchGenerator& g : generators) {
    if (!text.empty()) text += "\n";
    // Only the late fault carries a duration: a LateBy of 500 shows as "late 500 ms", while other
    // faults show their bare name.
    const std::string fault = g.Fault == "late" ? "late " + std::to_string(g.LateBy.count()) + " ms" : g.Fault;
    text += g.Serial + "\t" + g.Path + "\t" + (g.PluggedIn ? "plugged in" : "unplugged") + "\tfault " + fault + "\n" +
            Render(g.Settings, false);
  }
  // The check matters for a bench with no generators, since pop_back on an empty string is
  // undefined.
  if (!text.empty()) text.pop_back();  // OnBench ends the output
  return text;
}

CLI::Option* AddSerial(CLI::App& command, std::string& serial) {
  return command.add_option("--serial", serial, "the generator's serial; needed when several could be meant")
      ->type_name("SERIAL");
}

}  // namespace

void RegisterSimulatorCommands(CLI::App& app, CliContext& context) {
  auto* simulator = app.add_subcommand(
      "simulator", "Shows and sets up the simulated bench that --simulate uses (yours, shared by your programs)");
  simulator->require_subcommand(1);

  auto* show = simulator->add_subcommand("show", "Each simulated generator: serial, path, plugged in, fault, settings");
  // Option values live in shared pointers because CLI11 writes to them after this function has
  // returned. The callbacks hold copies of the pointers, which keep the targets alive.
  auto json = std::make_shared<bool>(false);
  show->add_flag("--json", *json, "as JSON, each generator's settings as read --json prints them");
  show->callback([&context, json] { OnBench(context, [&](SimulatedBench& bench) { return Show(bench, *json); }); });

  auto* reset =
      simulator->add_subcommand("reset", "Back to the first-use bench: SIM-0001 plugged in, factory settings");
  reset->callback([&context] { OnBench(context, [](SimulatedBench& bench) { return bench.Reset(); }); });

  // One string serves plug, unplug, load and fault. They can share it because exactly one
  // subcommand is required per run. It stays empty when --serial is not given, and is passed on
  // that way.
  auto serial = std::make_shared<std::string>();
  auto* plug = simulator->add_subcommand(
      "plug",
      "Plugs a generator in: the one unplugged, a known serial with its record, or a new one with factory "
      "settings");
  AddSerial(*plug, *serial);
  auto hardware = std::make_shared<int>(1);
  auto* hardwareOption = plug->add_option("--hardware", *hardware,
                                          "a new generator's hardware: 1 whole dBmV, "
                                          "0 level codes")
                             ->type_name("0|1")
                             ->check(CLI::Range(0, 1));
  // The option pointer is captured as well as the value, since the value alone cannot tell an
  // explicit "--hardware 1" from the default 1. Without the option, Plug receives an empty
  // optional. The 0 to 1 range check keeps the cast to a byte lossless.
  plug->callback([&context, serial, hardware, hardwareOption] {
    std::optional<std::uint8_t> wanted;
    if (hardwareOption->count()) wanted = static_cast<std::uint8_t>(*hardware);
    OnBench(context, [&](SimulatedBench& bench) { return bench.Plug(*serial, wanted); });
  });

  auto* unplug = simulator->add_subcommand("unplug", "Unplugs a generator");
  AddSerial(*unplug, *serial);
  unplug->callback(
      [&context, serial] { OnBench(context, [&](SimulatedBench& bench) { return bench.Unplug(*serial); }); });

  auto* load = simulator->add_subcommand(
      "load",
      "Sets a generator's whole record from settings JSON, as the device holds it: no editing rule "
      "applied, any byte values");
  AddSerial(*load, *serial);
  auto file = std::make_shared<std::string>();
  load->add_option("FILE", *file, "settings as JSON; - reads standard input")->type_name("")->required();
  load->callback([&context, serial, file] {
    TDeviceSettings record;
    // The record is parsed in full before OnBench opens the bench, so malformed settings end the
    // command as bad input with the bench untouched.
    try {
      record = SettingsFromJsonText(ReadInput(*file));
    } catch (const SettingsJsonError& error) {
      throw CliError(ExitBadInput, error.what());
    }
    OnBench(context, [&](SimulatedBench& bench) { return bench.Load(*serial, record); });
  });

  const std::string faults = BenchFaultList();
  auto* fault = simulator->add_subcommand("fault", "Makes a generator misbehave: " + faults);
  AddSerial(*fault, *serial);
  auto name = std::make_shared<std::string>();
  fault->add_option("NAME", *name, "the fault, one of " + faults + "; none ends it")->type_name("")->required();
  auto lateMs = std::make_shared<int>(0);
  auto* lateOption =
      fault->add_option("--ms", *lateMs, "with late: how many milliseconds late it answers (500)")->type_name("MS");
  fault->callback([&context, serial, name, lateMs, lateOption] {
    std::optional<std::chrono::milliseconds> lateBy;
    // The 0 in lateMs is only initial storage and is not sent: "fault late" passes an empty
    // optional, and "fault late --ms 200" passes 200 ms.
    if (lateOption->count()) lateBy = std::chrono::milliseconds(*lateMs);
    OnBench(context, [&](SimulatedBench& bench) { return bench.SetFault(*serial, *name, lateBy); });
  });
}

}  // namespace tessaline::cli
