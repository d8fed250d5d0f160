#include "DeviceCommands.h"

#include <memory>
#include <string>
#include <vector>

#include "SettingsEditor.h"
#include "SettingsJson.h"
#include "Standards.h"
#include "core/Numbers.h"
#include "device/HidController.h"
#include "device/SimulatedGenerator.h"
#include "device/DeviceLink.h"

namespace tessaline::cli {
namespace {

constexpr int ExitNoGenerator = 3;
constexpr int ExitTimeOut = 4;
constexpr int ExitEchoError = 5;

// Faults the simulated generator can be given, to try how scripts cope.
SimulatedMisbehaviour SimulatedFault(const std::string& name) {
  SimulatedMisbehaviour fault;
  if (name == "silent") {
    fault.NeverAnswer = true;
  } else if (name == "ignore-writes") {
    fault.IgnoreWrites = true;
  } else if (!name.empty()) {
    throw CliError(ExitBadInput, "unknown --simulated-fault '" + name + "': use silent or ignore-writes");
  }
  return fault;
}

std::unique_ptr<HidBackend> Backend(const TCliContext& context, const std::string& fault = {}) {
  if (!context.Simulate) {
    if (!fault.empty()) throw CliError(ExitBadInput, "--simulated-fault needs --simulate");
    return CreateHidapiBackend();
  }
  auto generator = std::make_unique<SimulatedGenerator>();
  generator->SetMisbehaviour(SimulatedFault(fault));
  return generator;
}

// What the exchanges report; the command decides from it how to end.
class RecordingSink : public ExchangeSink {
 public:
  void ShowStatus(const std::string& text) override { Statuses.push_back(text); }
  void ShowErrorDialog(const std::string& text) override { Dialogs.push_back(text); }
  void ShowDeviceSettings(const TReportBuffer&) override { Answered = true; }

  // Ends the command when an exchange showed an error dialog.
  void ThrowOnDialog() const {
    if (Dialogs.empty()) return;
    const std::string& text = Dialogs.front();
    const int code = text == TextTimeOut ? ExitTimeOut : text == TextEchoError ? ExitEchoError : ExitFailed;
    throw CliError(code, text);
  }

  std::vector<std::string> Statuses;
  std::vector<std::string> Dialogs;
  bool Answered = false;
};

// One generator checked out with a running worker, as the window has it
// after discovery.
class GeneratorSession {
 public:
  GeneratorSession(const TCliContext& context, const std::string& path, const std::string& fault)
      : backend_(Backend(context, fault)), controller_(*backend_) {
    std::string openError;
    controller_.OnDeviceDataError = [&](const HidDeviceRef&, const std::string& message) {
      openError = message;
    };
    controller_.DeviceNotice();

    int index = -1;
    std::vector<std::string> found;
    const auto& devices = controller_.Devices();
    for (std::size_t i = 0; i < devices.size(); ++i) {
      const HidDeviceRef& device = devices[i];
      if (!IsGenerator(device->VendorId(), device->ProductId())) continue;
      if (!path.empty() && device->Info().Path != path) continue;
      found.push_back(device->Info().Path);
      index = static_cast<int>(i);
    }
    if (found.empty()) {
      throw CliError(ExitNoGenerator, path.empty() ? "No generator found." : "No generator at " + path + ".");
    }
    if (found.size() > 1) {
      std::string list;
      for (const std::string& p : found) list += "\n  " + p;
      throw CliError(ExitBadInput, "Several generators found; choose one with --device:" + list);
    }
    HidDeviceRef device = controller_.CheckOutByIndex(index);
    if (!device) throw CliError(ExitFailed, openError);
    link_.SetCurrentDevice(device);
    link_.StartWorker();
  }

  // The device's settings; ends the command when it does not give them.
  TDeviceSettings Read() {
    link_.RequestDeviceSettings();
    sink_.ThrowOnDialog();
    if (!sink_.Answered) throw CliError(ExitFailed, "The generator answered without its settings.");
    return link_.CurrentSettings;
  }

  // Writes `settings` and confirms the echo; the settings as sent.
  TDeviceSettings Write(const TDeviceSettings& settings) {
    link_.CurrentSettings = settings;
    sink_.Statuses.clear();
    link_.SendDeviceSettings();
    sink_.ThrowOnDialog();
    if (sink_.Statuses.empty() || sink_.Statuses.back() != TextEchoComplete) {
      throw CliError(ExitFailed, "The generator did not echo its settings.");
    }
    return link_.CurrentSettings;
  }

 private:
  std::unique_ptr<HidBackend> backend_;
  HidController controller_;
  RecordingSink sink_;
  DeviceLink link_{sink_};  // last, so that its worker stops first
};

std::string Render(const TDeviceSettings& settings, bool json) {
  if (json) return SettingsToJson(settings).dump() + "\n";
  return SettingsEditor(settings).Describe();
}

void AddDevices(CLI::App& app, TCliContext& context) {
  auto* command = app.add_subcommand("devices", "The generators present: PATH<TAB>SERIAL<TAB>PRODUCT");
  command->callback([&context] {
    for (const HidDeviceInfo& info : Backend(context)->Enumerate()) {
      if (!IsGenerator(info.VendorId, info.ProductId)) continue;
      context.Out += info.Path + "\t" + info.SerialNumber + "\t" + info.Product + "\n";
    }
  });
}

struct TReadOptions {
  std::string Device;
  bool Json = false;
  std::string Fault;
};

void AddCommonOptions(CLI::App& command, TReadOptions& options, const std::string& jsonHelp) {
  command.add_option("--device", options.Device, "the generator's PATH (see: devices)");
  command.add_flag("--json", options.Json, jsonHelp);
  // For trying scripts against a misbehaving generator; not in the help.
  command.add_option("--simulated-fault", options.Fault, "silent or ignore-writes")->group("");
}

void AddRead(CLI::App& app, TCliContext& context) {
  auto* command = app.add_subcommand("read", "The generator's settings");
  auto options = std::make_shared<TReadOptions>();
  AddCommonOptions(*command, *options, "as the JSON of report write");
  command->callback([&context, options] {
    GeneratorSession session(context, options->Device, options->Fault);
    context.Out += Render(session.Read(), options->Json);
  });
}

struct TBandOptions {
  CLI::Option* On = nullptr;
  CLI::Option* Channel = nullptr;
  CLI::Option* Code = nullptr;
  CLI::Option* Level = nullptr;
  CLI::Option* Pilots = nullptr;
  std::string OnText, ChannelText, CodeText, LevelText, PilotsText;
};

struct TSetOptions {
  TReadOptions Read;
  CLI::Option* Standard = nullptr;
  std::string StandardText;
  TBandOptions Low, High;
};

void AddBandOptions(CLI::App& command, TBandOptions& band, const std::string& name) {
  band.On = command.add_option("--" + name + "-on", band.OnText, "on or off");
  const std::string example = name == "low" ? "14/123MHz, or 14" : "37/303MHz, or 37";
  band.Channel = command.add_option("--" + name + "-channel", band.ChannelText,
                                    "a " + name + " band item (" + example + ") or \"- Customized -\"");
  band.Code = command.add_option("--" + name + "-code", band.CodeText, "offset code 1 to 4");
  band.Level = command.add_option("--" + name + "-level", band.LevelText, "level, 10 to 30 dBmV");
  band.Pilots = command.add_option("--" + name + "-pilots", band.PilotsText,
                                   "F1,F2 in MHz; selects \"- Customized -\"");
  band.Channel->excludes(band.Pilots);
}

// Pilots "F1,F2".
std::pair<double, double> PilotsArgument(const std::string& text, const std::string& name) {
  const auto comma = text.find(',');
  const auto f1 = comma == std::string::npos ? std::nullopt : ParseDecimal(text.substr(0, comma));
  const auto f2 = comma == std::string::npos ? std::nullopt : ParseDecimal(text.substr(comma + 1));
  if (!f1 || !f2) {
    throw CliError(ExitBadInput, "--" + name + "-pilots '" + text + "' is not two MHz values F1,F2");
  }
  return {*f1, *f2};
}

void ApplyOnOff(SettingsEditor& editor, TBand band, const TBandOptions& o, const std::string& name) {
  if (!o.On->count()) return;
  if (o.OnText != "on" && o.OnText != "off") {
    throw CliError(ExitBadInput, "--" + name + "-on takes on or off, not '" + o.OnText + "'");
  }
  editor.SetOn(band, o.OnText == "on");
}

void ApplyChannel(SettingsEditor& editor, TBand band, const TBandOptions& o, const std::string& name) {
  if (o.Channel->count()) editor.SelectChannel(band, o.ChannelText);
  if (o.Pilots->count()) {
    const auto [f1, f2] = PilotsArgument(o.PilotsText, name);
    editor.SetPilots(band, f1, f2);
  }
}

void ApplyCode(SettingsEditor& editor, TBand band, const TBandOptions& o, const std::string& name) {
  if (!o.Code->count()) return;
  const auto code = ParseInteger(o.CodeText);
  if (!code) throw CliError(ExitBadInput, "--" + name + "-code takes 1 to 4, not '" + o.CodeText + "'");
  editor.SelectCode(band, *code);
}

void ApplyLevel(SettingsEditor& editor, TBand band, const TBandOptions& o) {
  if (o.Level->count()) editor.SetLevel(band, o.LevelText);
}

void AddSet(CLI::App& app, TCliContext& context) {
  auto* command = app.add_subcommand("set", "Changes the generator's settings as the window would, "
                                            "writes them and checks the echo");
  auto options = std::make_shared<TSetOptions>();
  AddCommonOptions(*command, options->Read, "print the new settings as the JSON of report write");
  options->Standard = command->add_option("--standard", options->StandardText,
                                          "ntsc, pal-bg or pal-dk; switches both bands off");
  AddBandOptions(*command, options->Low, "low");
  AddBandOptions(*command, options->High, "high");
  command->callback([&context, options] {
    const TSetOptions& o = *options;
    GeneratorSession session(context, o.Read.Device, o.Read.Fault);
    SettingsEditor editor(session.Read());
    // The window's order: standard, on/off, channel or pilots, code, level.
    if (o.Standard->count()) editor.SelectStandard(SelectableStandardNamed(o.StandardText).TvStandard);
    ApplyOnOff(editor, TBand::Low, o.Low, "low");
    ApplyOnOff(editor, TBand::High, o.High, "high");
    ApplyChannel(editor, TBand::Low, o.Low, "low");
    ApplyChannel(editor, TBand::High, o.High, "high");
    ApplyCode(editor, TBand::Low, o.Low, "low");
    ApplyCode(editor, TBand::High, o.High, "high");
    ApplyLevel(editor, TBand::Low, o.Low);
    ApplyLevel(editor, TBand::High, o.High);
    TDeviceSettings changed;
    try {
      changed = editor.Commit();
    } catch (const RangeError& error) {
      throw CliError(ExitFailed, error.what());
    }
    context.Out += Render(session.Write(changed), o.Read.Json);
  });
}

}  // namespace

void RegisterDeviceCommands(CLI::App& app, TCliContext& context) {
  AddDevices(app, context);
  AddRead(app, context);
  AddSet(app, context);
}

}  // namespace tessaline::cli
