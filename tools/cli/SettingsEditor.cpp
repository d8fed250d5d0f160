/*
 * Keeps a generator's settings as an editing window would, with list selections and texts, and
 * turns them back into device fields on demand. The constructor fills one view per band from the
 * stored settings, the selecting and setting methods change those views, and Commit converts them
 * into a copy of the original settings. The channel lists and band limits belong to the standard
 * in use and serve every conversion. Selecting a standard resets both bands' channels, pilots and
 * on states, so it has to come before the other edits, and a channel has to be selected before a
 * code.
 */
#include "SettingsEditor.h"

#include <algorithm>

#include "CliContext.h"
#include "Standards.h"
#include "core/ChannelPlans.h"
#include "core/Numbers.h"
#include "core/PilotMath.h"

namespace tessaline::cli {
namespace {

// Codes are held as 0 to 3 but typed and shown as 1 to 4.
constexpr int CodeCount = 4;

// Also a part of the option names in the error texts, as in "--low-code", so it has to match how
// those options are spelled.
const char* BandName(TBand band) { return band == TBand::Low ? "low" : "high"; }

// The centre of an item; a failure (no list item fails) counts as 0.
std::int64_t CentreHz(const std::string& item, const TBandLimits& limits) {
  bool failed = false;
  const std::int64_t hz = ChannelTextToHz(item, limits, failed);
  return failed ? 0 : hz;
}

// The level's correction for the channel's place in the band. Reading a level and writing it back
// both go through here, so an unedited level meets the same term in both directions.
std::int32_t Tilt(const std::string& item, const TBandLimits& limits) {
  return TiltTerm(CentreHz(item, limits), limits.TopChannelMHz);
}

// Returns null for a number none of the three names stands for; the constructor uses that as its
// test for a known standard.
const char* StandardName(int tvStandard) {
  for (const char* name : {"ntsc", "pal-bg", "pal-dk"}) {
    if (SelectableStandardNamed(name).TvStandard == tvStandard) return name;
  }
  return nullptr;
}

}  // namespace

SettingsEditor::SettingsEditor(const TDeviceSettings& settings) : settings_(settings) {
  // A standard the window does not know leaves its list without a selection
  // and the band lists at the start-up standard.
  const bool known = StandardName(settings.TvStandard) != nullptr;
  // -1 makes Commit refuse until SelectStandard has been called.
  standard_ = known ? settings.TvStandard : -1;
  // Has to run before the bands are shown, which check the channel against the list and use the
  // limits for the level.
  FillLists(known ? settings.TvStandard : 0);

  const auto show = [&](TBand band, std::uint8_t on, std::uint8_t channel, std::uint8_t code,
                        std::uint8_t level, std::uint32_t pilot1, std::uint32_t pilot2) {
    BandView& view = View(band);
    // Only a stored 1 counts as on; a 2 is shown as off and committed as 0.
    view.On = on == 1;
    // Valid indexes end one below the list's size: with 12 items, 11 is kept and 12 becomes -1,
    // which CollectBand refuses.
    view.Channel = channel < List(band).size() ? channel : -1;
    view.Code = code < CodeCount ? code : -1;
    // The pilots come from the stored values, not from the channel, so a pair that differs from
    // the channel's own is kept until a standard, channel or code is selected.
    view.Pilot1 = PilotTextFromHz(pilot1);
    view.Pilot2 = PilotTextFromHz(pilot2);
    // Needs view.Channel to be set already, since SelectedItem reads it to find the tilt.
    view.Level = FormatFixed(LevelByteToDbmv(settings.Hardware, level, Tilt(SelectedItem(band), limits_)), 1);
  };
  show(TBand::Low, settings.LowOn, settings.LowChannel, settings.LowCode, settings.LowLevel,
       settings.LowPilot1Hz, settings.LowPilot2Hz);
  show(TBand::High, settings.HighOn, settings.HighChannel, settings.HighCode, settings.HighLevel,
       settings.HighPilot1Hz, settings.HighPilot2Hz);
}

SettingsEditor::BandView& SettingsEditor::View(TBand band) { return band == TBand::Low ? low_ : high_; }
const SettingsEditor::BandView& SettingsEditor::View(TBand band) const {
  return band == TBand::Low ? low_ : high_;
}

const std::vector<std::string>& SettingsEditor::List(TBand band) const {
  return band == TBand::Low ? lists_.Low : lists_.High;
}

std::string SettingsEditor::SelectedItem(TBand band) const {
  const int channel = View(band).Channel;
  // No selection gives an empty text, as -1 cast to an index would reach far outside the list.
  return channel < 0 ? std::string() : List(band)[static_cast<std::size_t>(channel)];
}

void SettingsEditor::FillLists(int standard) {
  // The charts are shared by all editors and loaded on first use; an empty NTSC chart means that
  // has not happened yet.
  if (FrequencyCharts.Ntsc.empty()) LoadFrequencyCharts();
  // Starts from fresh limits so that nothing of the previous standard carries over.
  limits_ = TBandLimits{};
  lists_ = BuildBandLists(*PlanForStandard(FrequencyCharts, standard), limits_);
}

// Works the pilot texts out from the selected channel's centre and the code, replacing any set by
// hand. Callers change the channel or code first, because both are read from the view.
void SettingsEditor::UpdatePilots(TBand band) {
  bool failed = false;
  const std::int64_t centre = ChannelTextToHz(SelectedItem(band), limits_, failed);
  if (failed) throw CliError(ExitFailed, TextErrorSetFrequency);
  const TPilotTexts pilots = PilotTexts(centre, View(band).Code);
  View(band).Pilot1 = pilots.Pilot1;
  View(band).Pilot2 = pilots.Pilot2;
}

void SettingsEditor::SelectStandard(int tvStandard) {
  standard_ = tvStandard;
  FillLists(tvStandard);
  for (TBand band : {TBand::Low, TBand::High}) {
    // Entry 0 is "- Customized -", so 1 is the first real channel. The code and the level text are
    // kept.
    View(band).Channel = 1;
    View(band).On = false;
    UpdatePilots(band);
  }
}

void SettingsEditor::SetOn(TBand band, bool on) { View(band).On = on; }

void SettingsEditor::SelectChannel(TBand band, const std::string& item) {
  const auto& list = List(band);
  const auto found = std::find_if(list.begin(), list.end(), [&](const std::string& text) {
    // An item may be given in full or by the part before its first '/': "A" finds "A/B". The first
    // match in the list wins.
    return text == item || (text.find('/') != std::string::npos && text.substr(0, text.find('/')) == item);
  });
  if (found == list.end()) {
    throw CliError(ExitBadInput, "channel '" + item + "' is not in the " + BandName(band) +
                                     " band list (see: tessaline-cli lists STANDARD)");
  }
  View(band).Channel = static_cast<int>(found - list.begin());
  // "- Customized -" only frees the pilots; a channel sets them.
  if (View(band).Channel > 0) UpdatePilots(band);
}

void SettingsEditor::SetPilots(TBand band, double pilot1MHz, double pilot2MHz) {
  const double low = band == TBand::Low ? limits_.LowMinMHz : limits_.HighMinMHz;
  const double high = band == TBand::Low ? limits_.LowMaxMHz : limits_.HighMaxMHz;
  View(band).Channel = 0;
  // A value outside the band's limits is moved to the nearer one without an error: with limits of
  // 50 and 500 MHz, 600 becomes 500.
  View(band).Pilot1 = FormatFixed(std::clamp(pilot1MHz, low, high), 3);
  View(band).Pilot2 = FormatFixed(std::clamp(pilot2MHz, low, high), 3);
}

void SettingsEditor::SelectCode(TBand band, int code) {
  if (code < 1 || code > CodeCount) {
    throw CliError(ExitBadInput, std::string("--") + BandName(band) + "-code takes 1 to 4");
  }
  // Refuses both no selection (-1) and "- Customized -" (0), since a code's pilots are worked out
  // from a channel's centre.
  if (View(band).Channel <= 0) {
    throw CliError(ExitBadInput, std::string("the ") + BandName(band) +
                                     " band has no channel selected; a code needs one (--" +
                                     BandName(band) + "-channel)");
  }
  View(band).Code = code - 1;
  UpdatePilots(band);
}

void SettingsEditor::SetLevel(TBand band, const std::string& dbmv) {
  // The number serves the range check only, and both limits are accepted. The text is what is
  // kept, and Commit converts it with the tilt of the channel selected by then, so a channel
  // chosen later still counts.
  const auto value = ParseDecimal(dbmv);
  if (!value || *value < MinLevelDbmv || *value > MaxLevelDbmv) {
    throw CliError(ExitBadInput, std::string("--") + BandName(band) + "-level '" + dbmv +
                                     "' is not a level of 10 to 30 dBmV");
  }
  View(band).Level = dbmv;
}

// The references already hold the device's own values, so a field that is not assigned here keeps
// what the generator had.
void SettingsEditor::CollectBand(TBand band, std::uint8_t& on, std::uint8_t& channel, std::uint8_t& code,
                                 std::uint8_t& level, std::uint32_t& pilot1, std::uint32_t& pilot2) const {
  const BandView& view = View(band);
  // Applies to a band that is off as well, since its channel and pilots are written too.
  if (view.Channel < 0) {
    throw CliError(ExitFailed, std::string("the generator's ") + BandName(band) +
                                   " band channel is not in the list; choose one with --" +
                                   BandName(band) + "-channel or --" + BandName(band) + "-pilots");
  }
  on = view.On ? 1 : 0;
  channel = CheckedByte(view.Channel, BandName(band));
  // A stored code outside 0 to 3 was read as -1 and goes back unchanged unless a new one was
  // selected.
  if (view.Code >= 0) code = CheckedByte(view.Code, BandName(band));
  const auto levelField = LevelFieldFromText(settings_.Hardware, view.Level, Tilt(SelectedItem(band), limits_));
  // A level text that yields no field value leaves the stored level byte as it was.
  if (levelField) level = CheckedByte(*levelField, BandName(band));
  pilot1 = CheckedHertz(HertzFromMHzText(view.Pilot1), BandName(band));
  pilot2 = CheckedHertz(HertzFromMHzText(view.Pilot2), BandName(band));
}

TDeviceSettings SettingsEditor::Commit() const {
  if (standard_ < 0) {
    throw CliError(ExitFailed, "the generator's TV standard " + std::to_string(settings_.TvStandard) +
                                   " is unknown; choose one with --standard");
  }
  // Edits go into a copy, so a throw from either band hands out no half-filled settings and leaves
  // the editor as it was.
  TDeviceSettings out = settings_;
  out.TvStandard = static_cast<std::uint8_t>(standard_);
  CollectBand(TBand::Low, out.LowOn, out.LowChannel, out.LowCode, out.LowLevel, out.LowPilot1Hz,
              out.LowPilot2Hz);
  CollectBand(TBand::High, out.HighOn, out.HighChannel, out.HighCode, out.HighLevel, out.HighPilot1Hz,
              out.HighPilot2Hz);
  return out;
}

// Puts "none" where Commit would throw for a missing channel, so such settings can still be shown.
// A held code of 2 is printed as 3.
std::string SettingsEditor::DescribeBand(TBand band) const {
  const BandView& view = View(band);
  const std::string channel = view.Channel < 0 ? "none" : SelectedItem(band);
  const std::string code = view.Code < 0 ? "none" : std::to_string(view.Code + 1);
  return std::string(BandName(band)) + ": " + (view.On ? "on" : "off") + ", channel " + channel +
         ", code " + code + ", level " + view.Level + " dBmV, pilots " + view.Pilot1 + " " +
         view.Pilot2 + " MHz\n";
}

std::string SettingsEditor::Describe() const {
  // Without a known standard the stored number is shown: a 9 that no name matches reads "unknown
  // (9)".
  const char* standard = standard_ < 0 ? nullptr : StandardName(standard_);
  return std::string("standard: ") +
         (standard ? standard : "unknown (" + std::to_string(settings_.TvStandard) + ")") + "\n" +
         DescribeBand(TBand::Low) + DescribeBand(TBand::High);
}

}  // namespace tessaline::cli
