#include "Cli.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string_view>

#include "CalculatorCommands.h"
#include "CliContext.h"
#include "DeviceCommands.h"
#include "HelpFormatter.h"
#include "ProvisionCommand.h"
#include "SimulatorCommands.h"
#include "device/DeviceLog.h"

namespace tessaline::cli {

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Tessaline: configures a pilot-carrier generator and does its channel arithmetic.", "tessaline-cli"};
  // Set before the commands are added: each takes its parent's.
  app.formatter(std::make_shared<HelpFormatter>());
  app.require_subcommand(1);
  // The global options are also taken after the command: "read --simulate".
  app.fallthrough();
  // The same options on every platform: on Windows CLI11 would otherwise take
  // "/name" for an option and swallow a path such as /data/settings.json.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", "tessaline-cli " TESSALINE_VERSION, "Print the version and exit");
  CliContext context;
  context.Live = &out;
  context.Notes = &err;
  app.add_flag("--simulate", context.Simulate,
               "Talk to your simulated bench (see: simulator) instead of the USB devices");
  // The device layer's diagnostics go to stderr until this run ends.
  struct LogScope {
    ~LogScope() { SetDeviceLogWriter({}); }
  } logScope;
  app.add_flag_callback(
         "--verbose", [&err] { SetDeviceLogWriter([&err](const std::string& line) { err << line << "\n"; }); },
         "Print what the device layer does (opens, transfers, every report sent) on stderr")
      ->trigger_on_parse();
  RegisterCalculatorCommands(app, context);
  RegisterDeviceCommands(app, context);
  RegisterSimulatorCommands(app, context);
  RegisterProvisionCommand(app, context);
  // "/?" alone asks for help as on Windows; it can mean nothing else.
  if (argc == 2 && std::string_view(argv[1]) == "/?") {
    out << app.help();
    return ExitOk;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return ExitOk;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return ExitOk;
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << "\n";
    return ExitOk;
  } catch (const CLI::ParseError& error) {
    // A mistyped command leaves its name unparsed; naming it helps more
    // than CLI11's "A subcommand is required".
    CLI::App* deepest = &app;
    while (!deepest->get_subcommands().empty()) deepest = deepest->get_subcommands().front();
    // Passed through to the parent, a leftover word ends up there.
    auto rest = deepest->remaining();
    if (rest.empty()) rest = app.remaining();
    if (deepest->get_require_subcommand_min() > 0 && !rest.empty()) {
      err << "unknown command '" << rest.front() << "'; run with --help for the list\n";
    } else {
      err << error.what() << "\n";
    }
    return ExitBadInput;
  } catch (const CliError& error) {
    out << error.Out();
    err << error.what() << "\n";
    return error.ExitCode();
  }
  out << context.Out;
  return ExitOk;
}

}  // namespace tessaline::cli
