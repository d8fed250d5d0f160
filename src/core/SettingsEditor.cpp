#include "core/SettingsEditor.h"

#include <algorithm>
#include <cstdint>

#include "core/ChannelPlans.h"
#include "core/Numbers.h"
#include "core/PilotMath.h"
#include "core/Standards.h"

namespace tessaline {

namespace {

constexpr Band Bands[] = {Band::Low, Band::High};

std::string PilotName(Band band, int pilot) {
  return std::string(BandName(band)) + " Pilot" + std::to_string(pilot);
}

// A range error in the operator's words: the band and field as the window
// labels them, and the value as shown.
[[noreturn]] void OutOfRange(const std::string& field, const std::string& value) {
  throw RangeError(field + ": " + value + " is out of range");
}

std::uint8_t ByteField(long double value, const std::string& field, const std::string& shown) {
  if (!(value >= 0.0L && value <= 255.0L)) OutOfRange(field, shown);
  return static_cast<std::uint8_t>(value);
}

std::uint32_t PilotField(const std::string& text, const std::string& field) {
  const std::int64_t hz = HertzFromMHzText(text);
  if (hz < 0 || hz > 4294967295) {
    const auto mhz = ParseDecimal(text);
    OutOfRange(field, (mhz ? FormatFixed(*mhz, 3) : text) + " MHz");
  }
  return static_cast<std::uint32_t>(hz);
}

}  // namespace

const char* BandName(Band band) { return band == Band::Low ? "Low band" : "High band"; }

SettingsEditor::SettingsEditor() { FillChannelLists(); }

const std::vector<std::string>& SettingsEditor::Items(Band band) const {
  return band == Band::Low ? lists_.Low : lists_.High;
}

const BandView& SettingsEditor::View(Band band) const { return band == Band::Low ? low_ : high_; }
BandView& SettingsEditor::MutableView(Band band) { return band == Band::Low ? low_ : high_; }

std::string SettingsEditor::SelectedItem(Band band) const {
  const int channel = View(band).Channel;
  return channel < 0 ? std::string() : Items(band)[static_cast<std::size_t>(channel)];
}

// The level conversions' tilt for the channel now selected. No item of the
// built-in lists fails the centre's check, so a failure counts as no channel.
std::int32_t SettingsEditor::Tilt(Band band) const {
  bool failed = false;
  const std::int64_t centre = ChannelTextToHz(SelectedItem(band), limits_, failed);
  return TiltTerm(failed ? 0 : centre, limits_.TopChannelMHz);
}

void SettingsEditor::FillChannelLists() {
  static const std::vector<TChannelEntry> noPlan;
  const auto* plan = PlanForStandard(FrequencyCharts(), currentStandard_);
  lists_ = BuildBandLists(plan != nullptr ? *plan : noPlan, limits_);
  for (const Band band : Bands) {
    BandView& view = MutableView(band);
    view.On = false;
    view.Channel = Items(band).size() > 1 ? 1 : -1;
  }
}

void SettingsEditor::UpdatePilots(Band band) {
  bool failed = false;
  const std::int64_t centre = ChannelTextToHz(SelectedItem(band), limits_, failed);
  const PilotTextPair texts = PilotTexts(failed ? 0 : centre, View(band).Code);
  BandView& view = MutableView(band);
  view.Pilot1 = texts.Pilot1;
  view.Pilot2 = texts.Pilot2;
}

void SettingsEditor::ShowDeviceSettings(const TDeviceSettings& settings) {
  settings_ = settings;
  settingsRead_ = true;
  levelStep_ = settings.Hardware == 1 ? 1.0 : 0.5;
  // A standard the lists do not know leaves the standard list without a
  // selection and the band lists at the standard shown before.
  const bool known = StandardOfValue(settings.TvStandard) != nullptr;
  standardIndex_ = known ? settings.TvStandard : -1;
  if (known) currentStandard_ = settings.TvStandard;
  FillChannelLists();
  for (const Band band : Bands) {
    const BandSettings fields = GetBand(settings, band);
    BandView& view = MutableView(band);
    view.On = fields.On == 1;
    view.Channel = fields.Channel < Items(band).size() ? fields.Channel : -1;
    view.Code = fields.Code < CodeCount ? fields.Code : -1;
    view.Custom = view.Channel <= 0;
    const std::int32_t tilt = settings.Hardware == 1 ? 0 : Tilt(band);
    view.Level = FormatFixed(LevelByteToDbmv(settings.Hardware, fields.Level, tilt), 1);
    view.Pilot1 = PilotTextFromHz(fields.Pilot1Hz);
    view.Pilot2 = PilotTextFromHz(fields.Pilot2Hz);
  }
}

// The band modes stay as they were: a standard change does not apply them.
void SettingsEditor::ChangeStandard(int index) {
  standardIndex_ = index;
  if (StandardOfValue(index) != nullptr) currentStandard_ = index;
  FillChannelLists();
  for (const Band band : Bands) UpdatePilots(band);
  editPending_ = true;
}

void SettingsEditor::SetOn(Band band, bool on) {
  MutableView(band).On = on;
  editPending_ = true;
}

bool SettingsEditor::SelectChannel(Band band, int index) {
  BandView& view = MutableView(band);
  view.Channel = index;
  view.Custom = index <= 0;
  if (index <= 0) return false;
  UpdatePilots(band);
  editPending_ = true;
  return true;
}

void SettingsEditor::SelectCode(Band band, int index) {
  MutableView(band).Code = index;
  UpdatePilots(band);
  editPending_ = true;
}

void SettingsEditor::StepLevel(Band band, bool up) {
  BandView& view = MutableView(band);
  const double dbmv = ParseDecimal(view.Level).value_or(0.0) + (up ? levelStep_ : -levelStep_);
  view.Level = FormatFixed(std::clamp(dbmv, MinLevelDbmv, MaxLevelDbmv), 1);
  editPending_ = true;
}

void SettingsEditor::SetPilotText(Band band, int pilot, const std::string& text, bool marksEdit) {
  BandView& view = MutableView(band);
  (pilot == 1 ? view.Pilot1 : view.Pilot2) = text;
  if (marksEdit && !text.empty()) editPending_ = true;
}

void SettingsEditor::SetLevelText(Band band, const std::string& dbmv) {
  MutableView(band).Level = dbmv;
  editPending_ = true;
}

std::optional<std::string> SettingsEditor::ApplySettings(const TDeviceSettings& wanted) {
  if (StandardOfValue(wanted.TvStandard) == nullptr) {
    return "tvStandard " + std::to_string(wanted.TvStandard) + " is no TV standard (0, 1 or 2)";
  }
  ChangeStandard(wanted.TvStandard);
  for (const Band band : Bands) {
    const BandSettings fields = GetBand(wanted, band);
    const std::string name = BandName(band);
    if (fields.Channel >= Items(band).size()) {
      return name + " channel " + std::to_string(fields.Channel) + " is not in the list (0.." +
             std::to_string(Items(band).size() - 1) + ")";
    }
    if (fields.Code >= CodeCount) return name + " code " + std::to_string(fields.Code) + " is not 0..3";
    MutableView(band).Code = fields.Code;
    SelectChannel(band, fields.Channel);
    SetOn(band, fields.On == 1);
    const double dbmv = LevelByteToDbmv(wanted.Hardware, fields.Level, wanted.Hardware == 1 ? 0 : Tilt(band));
    if (dbmv < MinLevelDbmv || dbmv > MaxLevelDbmv) {
      return name + " level " + FormatFixed(dbmv, 1) + " dBmV is not 10.0 to 30.0";
    }
    SetLevelText(band, FormatFixed(dbmv, 1));
    if (fields.Channel > 0) continue;
    const double low = band == Band::Low ? limits_.LowMinMHz : limits_.HighMinMHz;
    const double high = band == Band::Low ? limits_.LowMaxMHz : limits_.HighMaxMHz;
    for (const int pilot : {1, 2}) {
      const std::string text = PilotTextFromHz(pilot == 1 ? fields.Pilot1Hz : fields.Pilot2Hz);
      const double mhz = ParseDecimal(text).value_or(0.0);
      if (mhz < low || mhz > high) {
        return PilotName(band, pilot) + " " + text + " MHz lies outside " + FormatFixed(low, 3) + " to " +
               FormatFixed(high, 3) + " MHz";
      }
      SetPilotText(band, pilot, text, true);
    }
  }
  return std::nullopt;
}

std::optional<std::string> SettingsEditor::CheckTypedPilots() {
  for (const Band band : Bands) {
    BandView& view = MutableView(band);
    if (!view.Custom) continue;  // pilots from a channel and a code are never moved
    const double low = band == Band::Low ? limits_.LowMinMHz : limits_.HighMinMHz;
    const double high = band == Band::Low ? limits_.LowMaxMHz : limits_.HighMaxMHz;
    for (const int pilot : {1, 2}) {
      std::string& text = pilot == 1 ? view.Pilot1 : view.Pilot2;
      const auto mhz = ParseDecimal(text);
      if (!mhz) return "Error " + PilotName(band, pilot) + " freq.";
      text = FormatFixed(std::clamp(*mhz, low, high), 3);
    }
  }
  return std::nullopt;
}

CommitOutcome SettingsEditor::Commit() {
  CommitOutcome outcome;
  if (!editPending_ || low_.Channel < 0 || high_.Channel < 0) return outcome;
  if (auto message = CheckTypedPilots()) {
    outcome.Result = CommitOutcome::Kind::Refused;
    outcome.Message = std::move(*message);
    return outcome;
  }
  try {
    TDeviceSettings out = settings_;
    if (standardIndex_ < 0) OutOfRange("TV standard", "no selection");
    out.TvStandard = static_cast<std::uint8_t>(standardIndex_);
    for (const Band band : Bands) SetBand(out, band, CollectBand(band, GetBand(out, band)));
    outcome.Result = CommitOutcome::Kind::Ready;
    outcome.Settings = out;
  } catch (const RangeError& error) {
    outcome.Result = CommitOutcome::Kind::Refused;
    outcome.Message = error.what();
  }
  return outcome;
}

BandSettings SettingsEditor::CollectBand(Band band, BandSettings fields) const {
  const BandView& view = View(band);
  const std::string name = BandName(band);
  fields.On = view.On ? 1 : 0;
  fields.Channel = ByteField(view.Channel, name + " Channel/Freq", "item " + std::to_string(view.Channel));
  if (view.Code >= 0) fields.Code = ByteField(view.Code, name + " Code", "item " + std::to_string(view.Code));
  // A level outside 10..30 dBmV leaves the field as it was.
  const std::int32_t tilt = settings_.Hardware == 1 ? 0 : Tilt(band);
  if (const auto level = LevelFieldFromText(settings_.Hardware, view.Level, tilt)) {
    fields.Level = ByteField(*level, name + " Level", view.Level + " dBmV");
  }
  fields.Pilot1Hz = PilotField(view.Pilot1, PilotName(band, 1));
  fields.Pilot2Hz = PilotField(view.Pilot2, PilotName(band, 2));
  return fields;
}

bool SettingsEditor::DeviceStillHolds(const TDeviceSettings& answer) const {
  return settingsRead_ && SameEditableSettings(answer, settings_);
}

void SettingsEditor::WriteDone(const TDeviceSettings& sent, bool confirmed) {
  if (confirmed) {
    settings_ = sent;
  } else {
    settingsRead_ = false;
  }
}

}  // namespace tessaline
