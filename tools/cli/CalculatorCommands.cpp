/*
 * Adds the subcommands that work from charts, text and hex alone, and reads whole input files for
 * the commands that take one. The Add functions keep their argument strings in a shared_ptr that
 * the callback captures too, because CLI11 fills them and runs the callback during parsing, after
 * the Add function has returned. For a band command the path runs from the standard's name through
 * BandsOf to its lists, by index to an item text, and from there to a centre in hertz that yields
 * pilots or a tilt. Results collect in context.Out, and bad arguments leave as a CliError.
 */
#include "CalculatorCommands.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

#include "core/HexText.h"
#include "core/SettingsJson.h"
#include "StandardArgument.h"
#include "core/BandLists.h"
#include "core/Numbers.h"
#include "core/PilotMath.h"
#include "core/SettingsReport.h"
#include "core/uConst.h"

namespace tessaline::cli {

namespace {

// The band lists and limits that the window shows for a standard.
struct StandardBands {
  BandLists Lists;
  // Filled by BuildBandLists as its second argument, not by a constructor, so it holds nothing
  // usable until BandsOf has run.
  BandLimits Limits;
};

// Plan is a pointer to member that picks the standard's chart out of FrequencyCharts(). Lists and
// limits come from one call, so an item text is always turned into hertz with the limits of its
// own chart.
StandardBands BandsOf(const std::string& standardName) {
  const Standard& standard = SelectableStandardArgument(standardName);
  StandardBands bands;
  bands.Lists = BuildBandLists(FrequencyCharts().*standard.Plan, bands.Limits);
  return bands;
}

// The returned reference points into `bands`, so the caller must keep that object alive while it
// uses the list.
const std::vector<std::string>& BandList(const StandardBands& bands, const std::string& band) {
  if (band == "low") return bands.Lists.Low;
  if (band == "high") return bands.Lists.High;
  throw CliError(ExitBadInput, "unknown BAND '" + band + "': use low or high");
}

// `what` is the argument's name as the help shows it, so that the message tells which of several
// numbers was wrong.
std::int32_t IntegerArgument(const std::string& text, const char* what) {
  const auto value = ParseInteger(text);
  if (!value) throw CliError(ExitBadInput, std::string(what) + " '" + text + "' is not a whole number");
  return *value;
}

double DecimalArgument(const std::string& text, const char* what) {
  const auto value = ParseDecimal(text);
  if (!value) throw CliError(ExitBadInput, std::string(what) + " '" + text + "' is not a decimal number");
  return *value;
}

// ChannelTextToHz, whose failure ends the command as the window would show it.
std::int64_t CentreHz(std::string_view text, const BandLimits& limits) {
  // The third argument sends a line with 0 to standard output while the reason goes to standard
  // error, so this failure, unlike the bad-input ones here, still prints a result line.
  const Expected<std::int64_t> hz = ChannelTextToHz(text, limits);
  if (!hz) throw CliError(ExitFailed, hz.Reason(), "0\n");
  return *hz;
}

// The centre of the ITEM-th entry of a band list; -1 selects nothing (centre 0).
std::int64_t SelectedCentreHz(const StandardBands& bands, const std::string& band, const std::string& item) {
  const auto& list = BandList(bands, band);
  const std::int32_t index = IntegerArgument(item, "ITEM");
  // The size is cast to a signed type because -1 compared with an unsigned size would turn into a
  // huge number and be refused. With 5 entries, -1 to 4 pass and 5 does not.
  if (index < -1 || index >= static_cast<std::int32_t>(list.size())) {
    throw CliError(ExitBadInput, "ITEM " + item + " is not in the " + band + " list (0.." +
                                     std::to_string(list.size() - 1) + ", or -1 for no selection)");
  }
  // Must come before the list is indexed: -1 cast to size_t would lie far beyond its end.
  if (index < 0) return 0;
  return CentreHz(list[static_cast<std::size_t>(index)], bands.Limits);
}

// The tilt depends on the selected channel and on the standard's top channel, which is why both
// level commands ask for a standard, band and item besides the value.
std::int32_t SelectedTilt(const std::string& standard, const std::string& band, const std::string& item) {
  const StandardBands bands = BandsOf(standard);
  return TiltTerm(SelectedCentreHz(bands, band, item), bands.Limits.TopChannelMHz);
}

}  // namespace

std::string ReadInput(const std::string& path) {
  if (path == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  // The C library keeps the system's reason in errno, which streams do not
  // promise; a folder opens here and fails only at the read.
  errno = 0;
  // Binary mode keeps the bytes as they are on Windows too. The unique_ptr closes the file on each
  // way out, the throw below included, and does not call fclose when fopen gave null.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  std::string text;
  if (file) {
    // The text grows by what each read delivered, so no size is needed beforehand and a pipe works
    // as well as a file. A read of 0 bytes means end or error; ferror below tells which.
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) text.append(chunk, got);
  }
  // A failed open and a failed read share this branch. The null test comes first because ferror
  // must not be given a null file.
  if (!file || std::ferror(file.get())) {
    // Saved before the message is built, since the string work there may change errno. If it is
    // still 0, the message goes without a reason.
    const int reason = errno;
    throw CliError(ExitBadInput, "cannot read FILE '" + path + "'" +
                                     (reason != 0 ? std::string(": ") + std::strerror(reason) : std::string()));
  }
  return text;
}

namespace {

// Two digits per byte: a report of 65 bytes gives the 130 digits that decode takes back.
std::string ReportHex(const ReportImage& report) { return ToHex(report.data(), report.size()) + "\n"; }

void AddPlan(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("plan", "The rows of a channel plan: NAME<TAB>MHz");
  auto standard = std::make_shared<std::string>();
  // The false goes with StandardArgument in the callback. The commands that build band lists pass
  // true and look the name up with SelectableStandardArgument, so the two choices have to change
  // together.
  AddStandardOption(*command, "STANDARD", *standard, false)->required();
  command->callback([&context, standard] {
    for (const TChannelEntry& entry : FrequencyCharts().*StandardArgument(*standard).Plan) {
      context.Out += entry.Name + "\t" + FormatFixed(entry.FreqMHz, 1) + "\n";
    }
  });
}

void AddLists(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("lists", "The band limits and the low and high band lists");
  auto standard = std::make_shared<std::string>();
  AddStandardOption(*command, "STANDARD", *standard, true)->required();
  command->callback([&context, standard] {
    const StandardBands bands = BandsOf(*standard);
    const BandLimits& l = bands.Limits;
    context.Out += "limits\t" + FormatFixed(l.LowMinMHz, 3) + "\t" + FormatFixed(l.LowMaxMHz, 3) + "\t" +
                   FormatFixed(l.HighMinMHz, 3) + "\t" + FormatFixed(l.HighMaxMHz, 3) + "\t" +
                   std::to_string(l.TopChannelMHz) + "\n";
    // The index printed here is the ITEM that pilots, level-code and level-dbmv expect, because
    // they index the same lists from 0.
    for (const char* band : {"low", "high"}) {
      const auto& list = BandList(bands, band);
      for (std::size_t index = 0; index < list.size(); ++index) {
        context.Out += std::string(band) + "\t" + std::to_string(index) + "\t" + list[index] + "\n";
      }
    }
  });
}

void AddHz(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("hz", "The centre frequency in Hz of a band-list item text");
  auto args = std::make_shared<std::array<std::string, 2>>();
  AddStandardOption(*command, "STANDARD", (*args)[0], true)->required();
  command->add_option("TEXT", (*args)[1], "a band-list item such as 14/123MHz or \"- Customized -\"")
      ->type_name("")
      ->required();
  command->callback([&context, args] {
    const auto& [standard, text] = *args;
    const StandardBands bands = BandsOf(standard);
    // The text must equal an item of either list exactly. This keeps a mistyped TEXT (exit code 2)
    // apart from a listed item that gives no frequency, which fails in CentreHz with exit code 1.
    if (std::find(bands.Lists.Low.begin(), bands.Lists.Low.end(), text) == bands.Lists.Low.end() &&
        std::find(bands.Lists.High.begin(), bands.Lists.High.end(), text) == bands.Lists.High.end()) {
      throw CliError(ExitBadInput, "TEXT '" + text + "' is no item of the " + standard +
                                       " band lists (see: tessaline-cli lists " + standard + ")");
    }
    context.Out += std::to_string(CentreHz(text, bands.Limits)) + "\n";
  });
}

void AddPilots(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("pilots", "The two pilot frequencies of a channel and code");
  auto args = std::make_shared<std::array<std::string, 4>>();
  AddStandardOption(*command, "STANDARD", (*args)[0], true)->required();
  command->add_option("BAND", (*args)[1], "the low or the high band")->type_name("low|high")->required();
  command->add_option("ITEM", (*args)[2], "band-list index, -1 for no selection")->type_name("")->required();
  command->add_option("CODE", (*args)[3], "offset code 1 to 4, 0 for no selection")->type_name("")->required();
  command->callback([&context, args] {
    const auto& [standard, band, item, codeText] = *args;
    const std::int32_t code = IntegerArgument(codeText, "CODE");
    if (code < 0 || code > 4) {
      throw CliError(ExitBadInput, "CODE " + codeText + " is not 1 to 4, or 0 for no selection");
    }
    // CODE counts from 1 on the command line and from 0 in PilotTexts: 1 to 4 become 0 to 3, and 0
    // becomes -1 for no selection.
    const PilotTextPair pilots = PilotTexts(SelectedCentreHz(BandsOf(standard), band, item), code - 1);
    context.Out += pilots.Pilot1 + "\t" + pilots.Pilot2 + "\n";
  });
}

void AddLevels(CLI::App& app, CliContext& context) {
  auto* toCode = app.add_subcommand("level-code", "The level code of a level in dBmV");
  auto* toDbmv = app.add_subcommand("level-dbmv", "The level in dBmV of a level code");
  auto codeArgs = std::make_shared<std::array<std::string, 4>>();
  auto dbmvArgs = std::make_shared<std::array<std::string, 4>>();
  // Both directions take the same four arguments and differ only in the name of the last. Each has
  // its own array, so the two callbacks never share strings.
  for (auto [command, args, value] : {std::tuple{toCode, codeArgs, "DBMV"}, std::tuple{toDbmv, dbmvArgs, "CODE"}}) {
    AddStandardOption(*command, "STANDARD", (*args)[0], true)->required();
    command->add_option("BAND", (*args)[1], "the low or the high band")->type_name("low|high")->required();
    command->add_option("ITEM", (*args)[2], "band-list index, -1 for no selection")->type_name("")->required();
    command->add_option(value, (*args)[3], "the value to convert")->type_name("")->required();
  }
  toCode->callback([&context, codeArgs] {
    const auto& [standard, band, item, dbmv] = *codeArgs;
    const double value = DecimalArgument(dbmv, "DBMV");
    const std::int32_t tilt = SelectedTilt(standard, band, item);
    // A code beyond 32 bits would come out saturated: refuse it instead.
    const double code = 2 * (value + 11 - tilt);
    // With 20 dBmV and a tilt of 3 the code is 2 * (20 + 11 - 3) = 56. The test is written as a
    // negated range so that NaN, for which both comparisons are false, is refused as well. The
    // bounds lie just outside the 32-bit range, so a fraction such as 2147483647.5, whose whole
    // part fits, still passes.
    if (!(code > -2147483649.0 && code < 2147483648.0)) {
      throw CliError(ExitBadInput, "DBMV " + dbmv + " gives a level code beyond 32 bits");
    }
    context.Out += std::to_string(DbmvToLevelCode(value, tilt)) + "\n";
  });
  toDbmv->callback([&context, dbmvArgs] {
    const auto& [standard, band, item, code] = *dbmvArgs;
    // Parsed as a decimal although codes are whole numbers elsewhere, so a fraction between two
    // codes can be converted too.
    const double value = DecimalArgument(code, "CODE");
    context.Out += FormatFixed(LevelCodeToDbmv(value, SelectedTilt(standard, band, item)), 1) + "\n";
  });
}

void AddReport(CLI::App& app, CliContext& context) {
  auto* report = app.add_subcommand("report", "Report images as 130 lower-case hex digits");
  // Makes `report` alone an error, since only its subcommands read and write have callbacks.
  report->require_subcommand(1);
  auto* read = report->add_subcommand("read", "The read request");
  read->callback([&context] { context.Out += ReportHex(ReadRequest()); });

  auto* write = report->add_subcommand("write", "The write report for the settings in a JSON file");
  auto path = std::make_shared<std::string>();
  write->add_option("FILE", *path, "settings as JSON; - reads standard input")->type_name("")->required();
  write->callback([&context, path] {
    // Only errors in the JSON are translated here. A CliError from ReadInput already carries its
    // exit code and passes through unchanged.
    try {
      TDeviceSettings settings = SettingsFromJsonText(ReadInput(*path));
      context.Out += ReportHex(WriteRequest(settings));
    } catch (const SettingsJsonError& error) {
      throw CliError(ExitBadInput, error.what());
    }
  });
}

void AddDecode(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("decode", "Settings as JSON from a payload or a whole report");
  auto hex = std::make_shared<std::string>();
  command->add_option("HEX", *hex, "128 hex digits (payload) or 130 (report)")->type_name("")->required();
  command->callback([&context, hex] {
    const auto bytes = FromHex(*hex);
    // The length alone decides what was given: 64 bytes are a payload, 65 a whole report. The test
    // for a failed parse stands first because size() needs a value.
    if (!bytes || (bytes->size() != PayloadLength && bytes->size() != ReportLength)) {
      throw CliError(ExitBadInput, "HEX must be 128 hex digits (a payload) or 130 (a whole report)");
    }
    // A whole report has one byte ahead of the payload, so decoding starts at index 1 there and at
    // 0 for a bare payload.
    const std::uint8_t* payload = bytes->data() + (bytes->size() == ReportLength ? 1 : 0);
    context.Out += SettingsToJson(DecodeSettings(payload)).dump() + "\n";
  });
}

}  // namespace

// The callbacks keep a reference to `context`, so it must outlive the parsing of `app`, as it does
// in RunCli.
void RegisterCalculatorCommands(CLI::App& app, CliContext& context) {
  AddPlan(app, context);
  AddLists(app, context);
  AddHz(app, context);
  AddPilots(app, context);
  AddLevels(app, context);
  AddReport(app, context);
  AddDecode(app, context);
}

}  // namespace tessaline::cli
