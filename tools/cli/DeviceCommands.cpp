/*
 * Lists the generators and reads, changes, writes and verifies the settings of one of them. The
 * commands for a single generator first check all that the command line or profile can tell, then
 * build a CheckedOutGenerator, which picks the device, opens it and holds its lock until the
 * command ends. What is read goes into a SettingsEditor, the request is applied there, and Commit
 * sends the result and returns only if the echo confirmed it. Failures leave as a CliError with an
 * exit code; results are appended to context.Out, which RunCli prints only on success.
 */
#include "DeviceCommands.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CalculatorCommands.h"
#include "HelpFormatter.h"
#include "core/SettingsJson.h"
#include "StandardArgument.h"
#include "core/ChannelPlans.h"
#include "core/Numbers.h"
#include "core/PilotMath.h"
#include "core/Describe.h"
#include "core/ProfileComparison.h"
#include "core/SettingsEditor.h"
#include "device/HidController.h"
#include "device/SimulatedBench.h"
#include "device/GeneratorDiagnosis.h"
#include "device/GeneratorLock.h"
#include "device/GeneratorSession.h"
#include "device/OpenedGenerator.h"

namespace tessaline::cli {

// The caller owns the backend and must keep it for as long as a controller uses it. A simulated
// bench is read once here, so that a broken one fails before any search for generators.
std::unique_ptr<HidBackend> DeviceBackend(const CliContext& context) {
  if (!context.Simulate) return CreateHidapiBackend();
  auto bench = std::make_unique<SimulatedBench>();
  try {
    bench->Generators();  // a bench that cannot be read is said so, not taken for an empty one
  } catch (const SharedFileError& error) {
    throw CliError(ExitFailed, error.what());
  }
  return bench;
}

namespace {

// These fill the gap between the shared codes in CliContext.h, which use 0 to 2, 6 and 7; a new
// code has to avoid both sets.
constexpr int ExitNoGenerator = 3;
constexpr int ExitTimeOut = 4;
constexpr int ExitEchoError = 5;

// Ends the command unless the session's exchange ended as wanted; the exit
// code follows the outcome, the message is the window's.
void RequireOutcome(const SessionResult& result, SessionOutcome wanted) {
  if (result.Outcome == wanted) return;
  // Outcomes without a case of their own keep exit code 1.
  int code = ExitFailed;
  switch (result.Outcome) {
    case SessionOutcome::NoGenerator: code = ExitNoGenerator; break;
    case SessionOutcome::TimedOut: code = ExitTimeOut; break;
    case SessionOutcome::EchoDiffers: code = ExitEchoError; break;
    // A value given on the command line that this generator cannot take is
    // bad input, found only once its settings were read.
    case SessionOutcome::Refused: code = result.Refusal.Edit ? ExitBadInput : ExitFailed; break;
    default: break;
  }
  // RunCli prints the message as a line of its own, so an empty one would leave a failed command
  // with a blank line on standard error.
  const std::string message = WordsFor(result).Message;
  throw CliError(code, message.empty() ? "Nothing was changed." : message);
}

// One generator checked out with a running worker, as the window has it
// after discovery, and the session on it.
class CheckedOutGenerator {
 public:
  // `device`: a path, or a serial; empty: the only generator present.
  CheckedOutGenerator(const CliContext& context, const std::string& device)
      : backend_(DeviceBackend(context)), controller_(*backend_) {
    // Has to come before Devices(): the search below works on what the controller lists after this
    // notice.
    controller_.DeviceNotice();

    // A path names one device; a serial may be shared by two (cheap devices
    // often are), and then it chooses none.
    int index = -1;
    // `found` gathers each match, for the count and for the messages. `index` is the last match's
    // place in the controller's list, not in `found`, and is used only when there was exactly one.
    std::vector<HidDeviceInfo> found;
    const auto& devices = controller_.Devices();
    for (std::size_t i = 0; i < devices.size(); ++i) {
      const HidDeviceInfo& info = devices[i]->Info();
      if (!devices[i]->IsPluggedIn() || !IsGenerator(info.VendorId, info.ProductId)) continue;
      // A path match discards the serial matches gathered so far and ends the search. If the text
      // is the serial of device 0 and the path of device 2, `found` holds device 2 alone and index
      // is 2.
      if (!device.empty() && info.Path == device) {
        found = {info};
        index = static_cast<int>(i);
        break;
      }
      // With no --device this test is skipped, so every plugged-in generator counts as a match.
      if (!device.empty() && info.SerialNumber != device) continue;
      found.push_back(info);
      index = static_cast<int>(i);
    }
    if (found.empty()) {
      throw CliError(ExitNoGenerator, device.empty() ? "No generator found." : "No generator at " + device + ".");
    }
    // Never picks one of several on its own, since a write could then reach the wrong generator.
    // The list gives paths because serials may be equal.
    if (found.size() > 1) {
      std::string list;
      for (const HidDeviceInfo& info : found) list += "\n  " + info.Path + "\t" + info.SerialNumber;
      throw CliError(ExitBadInput, device.empty() ? "Several generators found; choose one with --device:" + list
                                                  : "Several generators have the serial " + device +
                                                        "; choose one by its path with --device:" + list);
    }
    // Opens the device. If a later step of this constructor throws, the members built so far are
    // destroyed again, so the generator is given back.
    generator_.emplace(controller_, index);
    if (!generator_->IsOpen()) throw CliError(ExitFailed, generator_->OpenError());
    // One command is one transaction: what it reads is what its write goes over.
    lock_.emplace(generator_->Info().Path);
    // Sending the failed lock through RequireOutcome gives it the exit codes and the wording of a
    // failed exchange.
    if (!lock_->Held()) RequireOutcome(NotLocked(*lock_), SessionOutcome::Read);
  }

  // The device's settings; ends the command when it does not give them.
  TDeviceSettings Read() {
    const SessionResult result = generator_->Session().Read();
    RequireOutcome(result, SessionOutcome::Read);
    // Held is dereferenced only after RequireOutcome has let the Read outcome through; Commit
    // treats Sent in the same way.
    return *result.Held;
  }

  // Commits what the model collected, right after Read: the settings as
  // sent, once the echo confirmed every field of them.
  TDeviceSettings Commit(SettingsEditor& editor) {
    const SessionResult result = generator_->Session().CommitModel(editor, GeneratorSession::Reading::JustRead);
    RequireOutcome(result, SessionOutcome::Confirmed);
    return *result.Sent;
  }

  // Which generator this is: its serial and path.
  const HidDeviceInfo& Info() const { return generator_->Info(); }

 private:
  // Declared first because the controller refers to it: members are built in this order and
  // destroyed in reverse, so the backend outlives everything that uses it.
  std::unique_ptr<HidBackend> backend_;
  HidController controller_;
  // Before the generator, so that it is let go only once the worker has stopped.
  std::optional<GeneratorLock> lock_;
  std::optional<OpenedGenerator> generator_;  // after the controller, so that it goes back before the controller ends
};

// BAND<TAB>on|off<TAB>CHANNEL<TAB>CODE<TAB>LEVEL<TAB>PILOT1<TAB>PILOT2: no field
// is ever empty, so that a shell's read splits the line alike every time.
std::string DescribeBand(const BandDescription& shown, Band band) {
  const std::string code = shown.Code ? std::to_string(*shown.Code) : "none";
  // Only the value 1 prints as on; any other value the device holds prints as off.
  return std::string(band == Band::Low ? "low" : "high") + "\t" + (shown.On == 1 ? "on" : "off") + "\t" +
         shown.Channel.value_or("none") + "\t" + code + "\t" + shown.Level + "\t" + shown.Pilot1 + "\t" + shown.Pilot2 +
         "\n";
}

}  // namespace

// The JSON is one line with the raw settings. The text is three lines: standard, low band, high
// band. A standard that is not known keeps its number, so 9 would print as \"unknown (9)\" and
// nothing is lost.
std::string Render(const TDeviceSettings& settings, bool json) {
  if (json) return SettingsToJson(settings).dump() + "\n";
  const SettingsDescription shown = Describe(settings);
  return std::string("standard\t") +
         (shown.StandardOf != nullptr ? shown.StandardOf->ListText
                                      : "unknown (" + std::to_string(settings.TvStandard) + ")") +
         "\n" + DescribeBand(shown.Low, Band::Low) + DescribeBand(shown.High, Band::High);
}

namespace {

// Every HID device the system shows, and whether it opens, then why no
// generator is found: for "why is no generator found?".
std::string DescribeAllDevices(HidBackend& backend) {
  const GeneratorDiagnosis diagnosis = DiagnoseGenerators(backend);
  std::string text;
  for (const SeenDevice& seen : diagnosis.Devices) {
    // Four hex digits, a colon and four more need ten bytes with the final null, so 16 leave room.
    char ids[16];
    std::snprintf(ids, sizeof ids, "%04x:%04x", seen.Info.VendorId, seen.Info.ProductId);
    text += ids;
    text += '\t';
    text += seen.Info.Path;
    text += '\t';
    text += seen.Info.Product;
    text += '\t';
    if (seen.Opens) {
      text += "opens";
    } else {
      text += "does not open: ";
      text += seen.Why;
    }
    text += '\n';
  }
  // The conclusions follow the device lines, so the output ends with the explanation.
  for (const std::string& line : diagnosis.Lines) {
    text += line;
    text += '\n';
  }
  return text;
}

void AddDevices(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("devices", "The generators present: PATH<TAB>SERIAL<TAB>PRODUCT");
  HonoursGlobalOptions(*command);
  // Shared with the callback, because CLI11 writes the flags during parsing, when this function's
  // locals are gone.
  auto all = std::make_shared<bool>(false);
  auto json = std::make_shared<bool>(false);
  command->add_flag("--all", *all,
                    "every HID device the system shows: VENDOR:PRODUCT<TAB>PATH<TAB>PRODUCT<TAB>whether it opens, "
                    "and why not");
  command->add_flag("--json", *json, "the generators as a JSON array of {\"path\",\"serial\",\"product\"}");
  command->callback([&context, all, json] {
    const auto backend = DeviceBackend(context);
    if (*all) {
      context.Out += DescribeAllDevices(*backend);
      return;
    }
    // Created as an array so that no generators print as [] and not as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const HidDeviceInfo& info : backend->Enumerate()) {
      if (!IsGenerator(info.VendorId, info.ProductId)) continue;
      list.push_back({{"path", info.Path}, {"serial", info.SerialNumber}, {"product", info.Product}});
      if (!*json) context.Out += info.Path + "\t" + info.SerialNumber + "\t" + info.Product + "\n";
    }
    // Serial and product are texts that come from the device and may not be valid UTF-8. The
    // default handler would throw on such bytes; this one puts the replacement character in their
    // place.
    if (*json) context.Out += list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  });
}

// The option pointer is kept beside the text because only its count tells a --device given with an
// empty text from none at all.
struct ReadOptions {
  CLI::Option* DeviceOption = nullptr;
  std::string Device;
  bool Json = false;
};

// CLI11 keeps references to the fields of `options`, so the caller must hold the object in place
// until parsing is over; the commands do so with a shared_ptr.
void AddCommonOptions(CLI::App& command, ReadOptions& options, const std::string& jsonHelp) {
  options.DeviceOption =
      command.add_option("--device", options.Device, "the generator's PATH, or its SERIAL (see: devices)")
          ->type_name("PATH|SERIAL");
  command.add_flag("--json", options.Json, jsonHelp);
}

// Refused before any device is opened.
void CheckDeviceOption(const ReadOptions& options) {
  // An empty text, as an unset shell variable gives, would otherwise count as no choice, and the
  // command would go to whichever generator is the only one present.
  if (options.DeviceOption->count() && options.Device.empty()) {
    throw CliError(ExitBadInput, "--device needs a PATH or a SERIAL (see: tessaline-cli devices)");
  }
}

// The settings of a generator with which one it is, for a record of what it
// holds; the JSON stays the settings alone, so that it can be applied as a
// profile.
std::string Rendered(const CheckedOutGenerator& generator, const TDeviceSettings& settings, bool json) {
  if (json) return Render(settings, true);
  return "serial\t" + generator.Info().SerialNumber + "\npath\t" + generator.Info().Path + "\n" +
         Render(settings, false);
}

void AddRead(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand(
      "read",
      "The generator's settings, tab-separated: serial, path, standard, then each band as "
      "low|high on|off CHANNEL CODE DBMV PILOT1 PILOT2 (MHz), none for a channel or code the lists lack");
  HonoursGlobalOptions(*command);
  auto options = std::make_shared<ReadOptions>();
  auto profile = std::make_shared<bool>(false);
  // Has to run before --profile is added, because excludes looks --json up by name and throws when
  // the command has no such option yet.
  AddCommonOptions(*command, *options, "as the JSON of report write");
  command
      ->add_flag("--profile", *profile,
                 "as a readable profile for apply and provision: the standard and channels by name, code 1 to "
                 "4, levels in dBmV")
      ->excludes("--json");
  command->callback([&context, options, profile] {
    CheckDeviceOption(*options);
    CheckedOutGenerator generator(context, options->Device);
    const TDeviceSettings settings = generator.Read();
    if (*profile) {
      try {
        context.Out += ProfileText(settings);
      } catch (const SettingsJsonError& error) {
        // Exit code 1 and not 2: the arguments were good, but what the generator holds cannot be
        // put as a profile.
        throw CliError(ExitFailed, std::string("The generator's settings make no profile: ") + error.what() +
                                       ". read --json prints them as they are.");
      }
      return;
    }
    context.Out += Rendered(generator, settings, options->Json);
  });
}

// All values are taken as text and converted in ChangeFromOptions, so that a bad one gets this
// program's message. The pointers tell whether an option was given.
struct BandOptions {
  CLI::Option* On = nullptr;
  CLI::Option* Channel = nullptr;
  CLI::Option* Code = nullptr;
  CLI::Option* Level = nullptr;
  CLI::Option* Pilots = nullptr;
  std::string OnText, ChannelText, CodeText, LevelText, PilotsText;
};

// CLI11 writes into these strings through references, so the object must not be copied or moved
// once the options are registered.
struct SetOptions {
  ReadOptions Read;
  CLI::Option* Standard = nullptr;
  std::string StandardText;
  BandOptions Low, High;
};

// `name` is both the prefix of the options and the word in their help: \"low\" gives --low-on,
// --low-channel and so on.
void AddBandOptions(CLI::App& command, BandOptions& band, const std::string& name) {
  band.On = command.add_option("--" + name + "-on", band.OnText, "switches the pair on or off")->type_name("on|off");
  const std::string example = name == "low" ? "14/123MHz, or 14" : "37/303MHz, or 37";
  band.Channel = command
                     .add_option("--" + name + "-channel", band.ChannelText,
                                 "a " + name + " band item (" + example + ") or \"- Customized -\"")
                     ->type_name("ITEM");
  band.Code = command.add_option("--" + name + "-code", band.CodeText, "offset code")->type_name("1|2|3|4");
  band.Level = command
                   .add_option("--" + name + "-level", band.LevelText,
                               "level, 10 to 30 dBmV, in the generator's steps (1 or 0.5 dB)")
                   ->type_name("DBMV");
  band.Pilots = command
                    .add_option("--" + name + "-pilots", band.PilotsText,
                                "in MHz within the band, at most three decimals; selects \"- Customized -\"")
                    ->type_name("F1,F2");
  // Pilots select the customized item themselves, so a channel beside them would contradict it.
  // ApplySetRequest relies on this and takes one or the other.
  band.Channel->excludes(band.Pilots);
}

// One band's changes, checked before any device is opened.
struct BandChange {
  // An empty optional means that the option was not given, and ApplySetRequest then makes no edit
  // for it.
  std::optional<bool> On;
  std::optional<std::string> Channel;
  std::optional<int> Code;
  std::optional<std::string> Level;
  std::optional<std::pair<std::string, std::string>> Pilots;  // MHz texts
};

struct SetRequest {
  std::optional<int> Standard;
  BandChange Low, High;
};

// The pilots' band limits in hertz: those of the standard when it is
// known, before the device is read the widest of all standards.
std::pair<std::int64_t, std::int64_t> PilotLimits(Band band, std::optional<int> standard) {
  // Without a standard the ranges are merged into one span: 50 to 70 and 60 to 90 would give 50 to
  // 90. A value outside that span suits no standard and can be refused at once.
  std::optional<std::pair<std::int64_t, std::int64_t>> widest;
  for (const Standard& s : Standards()) {
    // Entries with a negative TvStandard are left out in either case. A given standard must
    // therefore be one of the others, or nothing would match and there would be no range to
    // return.
    if (s.TvStandard < 0 || (standard && *standard != s.TvStandard)) continue;
    const auto [min, max] = PilotLimitsHz(s.TvStandard, band);
    widest = widest ? std::pair{std::min(widest->first, min), std::max(widest->second, max)} : std::pair{min, max};
  }
  return *widest;
}

// Each pilot as the window reads a typed one: whole kHz, exactly within the band.
void CheckPilotLimits(Band band, const std::pair<std::string, std::string>& pilots, std::optional<int> standard,
                      const std::string& name) {
  // Called twice for a set: from ChangeFromOptions with the limits known by then, and from
  // ApplySetRequest with those of the standard the editor lists.
  const auto [low, high] = PilotLimits(band, standard);
  for (const std::string& text : {pilots.first, pilots.second}) {
    const TypedPilot read = ReadTypedPilot(text, low, high);
    if (read.Result == TypedPilot::Kind::Outside) {
      throw CliError(ExitBadInput, "--" + name + "-pilots: " + text + " MHz lies outside the " + name + " band, " +
                                       PilotTextFromHz(static_cast<std::uint32_t>(low)) + " to " +
                                       PilotTextFromHz(static_cast<std::uint32_t>(high)) + " MHz");
    }
    // Outside was dealt with above, so whatever is not Inside here is a text that could not be
    // read as a frequency.
    if (read.Result != TypedPilot::Kind::Inside) {
      throw CliError(ExitBadInput,
                     "--" + name + "-pilots: '" + text + "' is no frequency in MHz with at most three decimals");
    }
  }
}

// Goes through the options that were given and throws at the first bad one. Pilots are handled
// before the code because the code's check looks at change.Pilots.
BandChange ChangeFromOptions(const BandOptions& o, Band band, std::optional<int> standard) {
  const std::string name = band == Band::Low ? "low" : "high";
  BandChange change;
  if (o.On->count()) {
    if (o.OnText != "on" && o.OnText != "off") {
      throw CliError(ExitBadInput, "--" + name + "-on takes on or off, not '" + o.OnText + "'");
    }
    change.On = o.OnText == "on";
  }
  if (o.Channel->count()) {
    CheckChannelArgument(band, o.ChannelText, standard);
    change.Channel = o.ChannelText;
  }
  if (o.Pilots->count()) {
    // Exactly one comma is wanted: \"109.25,110.5\" splits at index 6 into \"109.25\" and
    // \"110.5\", while \"109.25\" and \"1,2,3\" are refused.
    const auto comma = o.PilotsText.find(',');
    if (comma == std::string::npos || o.PilotsText.find(',', comma + 1) != std::string::npos) {
      throw CliError(ExitBadInput, "--" + name + "-pilots '" + o.PilotsText + "' is not two MHz values F1,F2");
    }
    change.Pilots = {o.PilotsText.substr(0, comma), o.PilotsText.substr(comma + 1)};
    CheckPilotLimits(band, *change.Pilots, standard, name);
  }
  if (o.Code->count()) {
    const auto code = ParseInteger(o.CodeText);
    if (!code || *code < 1 || *code > SettingsEditor::CodeCount) {
      throw CliError(ExitBadInput, "--" + name + "-code takes 1 to 4, not '" + o.CodeText + "'");
    }
    // Refused here, before the device is opened, because both options are known by now. A band
    // that is customized on the device itself shows only later, in ApplySetRequest.
    if (change.Pilots) {
      throw CliError(ExitBadInput, "--" + name + "-code needs a channel; --" + name +
                                       "-pilots selects \"- Customized -\", which has no code");
    }
    change.Code = *code;
  }
  if (o.Level->count()) {
    // The typed text is first brought to the form ParseDecimal reads. A failure in either step
    // leaves no value, and the one test below refuses both.
    const auto normal = TypedDecimalText(o.LevelText);
    const auto value = normal ? ParseDecimal(*normal) : std::nullopt;
    if (!value || *value < MinLevelDbmv || *value > MaxLevelDbmv) {
      throw CliError(ExitBadInput, "--" + name + "-level '" + o.LevelText + "' is not a level of 10 to 30 dBmV");
    }
    // The text is kept and not the number, because ApplySetRequest types it into the editor as an
    // operator would.
    change.Level = o.LevelText;
  }
  return change;
}

SetRequest RequestFromOptions(const SetOptions& o) {
  SetRequest request;
  // Settled before the bands, whose channel and pilot checks are narrower once the standard is
  // known.
  if (o.Standard->count()) request.Standard = SelectableStandardArgument(o.StandardText).TvStandard;
  request.Low = ChangeFromOptions(o.Low, Band::Low, request.Standard);
  request.High = ChangeFromOptions(o.High, Band::High, request.Standard);
  bool any = request.Standard.has_value();
  // Looks at all ten band options. Options such as --device or --json do not count, so a set with
  // only those is refused and no device is opened.
  for (const BandOptions* band : {&o.Low, &o.High}) {
    for (const CLI::Option* option : {band->On, band->Channel, band->Code, band->Level, band->Pilots}) {
      any = any || option->count() > 0;
    }
  }
  if (!any) throw CliError(ExitBadInput, "set: nothing to change; give --standard or a band option (see --help)");
  return request;
}

// A band-list item text ("14/123MHz", "- Customized -") or a channel name ("14").
int ChannelIndex(const SettingsEditor& editor, Band band, const std::string& item) {
  // The editor's list follows its current standard, so a new standard must have been set before an
  // item is looked up.
  const int index = FindChannelItem(editor.Items(band), item);
  if (index < 0) {
    throw CliError(ExitBadInput, "channel '" + item + "' is not in the " + (band == Band::Low ? "low" : "high") +
                                     " band list (see: tessaline-cli lists STANDARD)");
  }
  return index;
}

// A typed value goes with the write as Enter sends it from its edit, or the
// command is refused with the window's message.
void Accept(SettingsEditor& editor, EditRef edit) {
  const CommitOutcome accepted = editor.Accept(edit);
  if (accepted.Result == CommitOutcome::Kind::Refused) throw CliError(ExitBadInput, accepted.Message);
}

// The window's order: standard, on/off, channel or pilots, code, level.
void ApplySetRequest(SettingsEditor& editor, const SetRequest& request) {
  // Comes first because a new standard switches both pairs off and brings its own channel lists.
  // Done after the next loop, it would undo a --low-on on from the same command.
  if (request.Standard) editor.ChangeStandard(*request.Standard);
  // Each step below runs over both bands before the next step begins, so the order of the steps
  // holds across the bands as well.
  const std::pair<Band, const BandChange*> bands[] = {{Band::Low, &request.Low}, {Band::High, &request.High}};
  for (const auto& [band, change] : bands) {
    if (change->On) editor.SetOn(band, *change->On);
  }
  for (const auto& [band, change] : bands) {
    const std::string name = band == Band::Low ? "low" : "high";
    if (change->Pilots) {
      // Without --standard the earlier check knew only the widest range. Now the device has been
      // read, so a pilot that some other standard would allow is refused here.
      CheckPilotLimits(band, *change->Pilots, editor.ListsStandard(), name);
      // Item 0 is the customized entry. It is selected before the pilots are typed, and both are
      // typed before the one Accept on edit 1.
      editor.SelectChannel(band, 0);
      editor.Type({band, 1}, change->Pilots->first);
      editor.Type({band, 2}, change->Pilots->second);
      Accept(editor, {band, 1});
    } else if (change->Channel) {
      editor.SelectChannel(band, ChannelIndex(editor, band, *change->Channel));
    }
  }
  for (const auto& [band, change] : bands) {
    if (!change->Code) continue;
    const std::string name = band == Band::Low ? "low" : "high";
    // Tested after the channel step, so a --low-channel in the same command has already ended a
    // customized selection. Without one, a band the device holds as customized ends here.
    if (editor.View(band).Custom) {
      throw CliError(ExitBadInput,
                     "the " + name + " band has no channel selected; a code needs one (--" + name + "-channel)");
    }
    // Codes count from 1 on the command line and from 0 in the editor: --high-code 3 selects index
    // 2.
    editor.SelectCode(band, *change->Code - 1);
  }
  // A new channel's pilots need a code; a code byte that is none of the
  // four is never taken for one. The channel is new by --channel or by the
  // new standard's first channel.
  for (const auto& [band, change] : bands) {
    // Has to follow the code step, since a code given in the same command settles what is wanted
    // here. The message names the option that brought the new channel.
    if (!editor.View(band).CodeWanted) continue;
    const std::string name = band == Band::Low ? "low" : "high";
    throw CliError(ExitBadInput, "the " + name + " band's code byte " +
                                     std::to_string(GetBand(editor.Settings(), band).Code) +
                                     " is none of the codes 1 to 4; give --" + name + "-code with " +
                                     (change->Channel ? "--" + name + "-channel" : std::string("--standard")));
  }
  // Last of the edits: the dBmV of a level code depends on the tilt of the selected channel, so
  // the channel must be final. Edit 0 is the level, 1 and 2 are the pilots.
  for (const auto& [band, change] : bands) {
    if (!change->Level) continue;
    editor.Type({band, 0}, *change->Level);
    Accept(editor, {band, 0});
  }
  // Tested after the edits, so that --standard can replace an unknown standard, but before Commit,
  // so that nothing is written under one.
  if (editor.StandardIndex() < 0) {
    throw CliError(ExitFailed, "the generator's TV standard " + std::to_string(editor.Settings().TvStandard) +
                                   " is unknown; choose one with --standard");
  }
}

void AddSet(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("set",
                                     "Changes the generator's settings as the window would, "
                                     "writes them, checks the echo and prints the new settings as read does");
  HonoursGlobalOptions(*command);
  auto options = std::make_shared<SetOptions>();
  AddCommonOptions(*command, options->Read, "print the new settings as the JSON of report write");
  options->Standard =
      AddStandardOption(*command, "--standard", options->StandardText, true, "; switches both bands off");
  AddBandOptions(*command, options->Low, "low");
  AddBandOptions(*command, options->High, "high");
  command->callback([&context, options] {
    // These two checks need no device and come first, so a bad command line ends without opening
    // or locking a generator.
    CheckDeviceOption(options->Read);
    const SetRequest request = RequestFromOptions(*options);
    CheckedOutGenerator generator(context, options->Read.Device);
    SettingsEditor editor;
    // The editor starts from what the device holds, and only the requested fields are edited on
    // top of that.
    editor.ShowDeviceSettings(generator.Read());
    ApplySetRequest(editor, request);
    const TDeviceSettings sent = generator.Commit(editor);
    context.Out += Rendered(generator, sent, options->Read.Json);
    // Reached only after a confirmed write. The note goes to standard error, so the printed
    // settings keep their form.
    if (request.Standard && !options->Read.Json) {
      *context.Notes << "note: the new TV standard switched both pilot pairs off before the band options applied\n";
    }
  });
}

// A profile argument as apply and verify read it; what the window could
// not show is refused before the device is opened.
TDeviceSettings ReadProfileArgument(const std::string& path) {
  TDeviceSettings wanted;
  try {
    wanted = ProfileFromJsonText(ReadInput(path));
  } catch (const SettingsJsonError& error) {
    throw CliError(ExitBadInput, error.what());
  }
  // A trial run on a temporary editor that is thrown away; only its verdict counts. Apply and
  // verify later work with the profile and the generator's own settings.
  if (const Expected<void> taken = SettingsEditor().ApplySettings(wanted); !taken) {
    throw CliError(ExitBadInput, taken.Reason());
  }
  return wanted;
}

void AddApply(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("apply",
                                     "Writes a whole profile (as read --profile or read --json prints it) as "
                                     "the window would, checks the echo and prints the new settings as read does");
  HonoursGlobalOptions(*command);
  auto options = std::make_shared<ReadOptions>();
  auto path = std::make_shared<std::string>();
  AddCommonOptions(*command, *options, "print the new settings as the JSON of report write");
  command->add_option("FILE", *path, "a profile (*.json), readable or raw; - reads standard input")
      ->type_name("")
      ->required();
  command->callback([&context, options, path] {
    CheckDeviceOption(*options);
    const TDeviceSettings wanted = ReadProfileArgument(*path);
    CheckedOutGenerator generator(context, options->Device);
    SettingsEditor editor;
    // Takes the profile over the settings just read. A refusal ends the command before Commit, so
    // the generator keeps what it had.
    if (const Expected<void> taken = TakeProfile(editor, generator.Read(), wanted); !taken) {
      throw CliError(ExitBadInput, taken.Reason());
    }
    const TDeviceSettings sent = generator.Commit(editor);
    // Prints what Commit returned and not the profile from the file, so the output shows what was
    // really sent and confirmed.
    context.Out += Rendered(generator, sent, options->Json);
  });
}

// Reads the generator and compares it with what apply would leave on it;
// nothing is written.
void AddVerify(CLI::App& app, CliContext& context) {
  auto* command = app.add_subcommand("verify",
                                     "Compares the generator with a profile without writing: exit 0 when it holds "
                                     "the profile, 7 and one line per field that differs when not");
  HonoursGlobalOptions(*command);
  auto options = std::make_shared<ReadOptions>();
  auto path = std::make_shared<std::string>();
  AddCommonOptions(*command, *options,
                   "print {\"matches\": true|false, \"differences\": [{\"field\",\"holds\",\"profile\"}]}");
  command->add_option("PROFILE", *path, "a profile (*.json), readable or raw; - reads standard input")
      ->type_name("")
      ->required();
  command->callback([&context, options, path] {
    CheckDeviceOption(*options);
    const TDeviceSettings wanted = ReadProfileArgument(*path);
    CheckedOutGenerator generator(context, options->Device);
    const auto differences = CompareWithProfile(generator.Read(), wanted);
    // A comparison that cannot be made is bad input, exit code 2, and is thus kept apart from a
    // generator that merely differs, which gives 7.
    if (!differences) throw CliError(ExitBadInput, differences.Reason());
    std::string out;
    if (options->Json) {
      // The list starts as an empty array, so a generator that matches prints \"differences\": []
      // and a script finds the same keys either way.
      nlohmann::ordered_json report = {{"matches", differences->empty()},
                                       {"differences", nlohmann::ordered_json::array()}};
      for (const FieldDifference& difference : *differences) {
        report["differences"].push_back(
            {{"field", difference.Field}, {"holds", difference.Held}, {"profile", difference.Sent}});
      }
      out = report.dump() + "\n";
    } else if (differences->empty()) {
      out = "The generator holds the profile.\n";
    } else {
      for (const FieldDifference& difference : *differences) out += DifferenceLine(difference) + "\n";
    }
    // RunCli drops context.Out when a command fails, so the report travels inside the CliError.
    // The differences still reach standard output, together with exit code 7.
    if (!differences->empty()) throw CliError(ExitDiffers, "The generator does not hold the profile.", out);
    context.Out += out;
  });
}

}  // namespace

// Only declares the commands. No backend is created until parsing runs a callback, so --help works
// without touching a device.
void RegisterDeviceCommands(CLI::App& app, CliContext& context) {
  AddDevices(app, context);
  AddRead(app, context);
  AddSet(app, context);
  AddApply(app, context);
  AddVerify(app, context);
}

}  // namespace tessaline::cli
