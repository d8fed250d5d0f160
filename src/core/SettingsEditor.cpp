#include "core/SettingsEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/ChannelPlans.h"
#include "core/Numbers.h"
#include "core/OperatorText.h"
#include "core/Standards.h"
#include "core/TextUtil.h"

namespace tessaline {

namespace {

constexpr Band Bands[] = {Band::Low, Band::High};
constexpr std::int64_t Millionths = 1000000;

std::string PilotName(Band band, int pilot) {
  return Fill(pilot == 1 ? OPERATOR_TEXT("Operator", "%1 Pilot1") : OPERATOR_TEXT("Operator", "%1 Pilot2"),
              {BandName(band)});
}

// A range error in the operator's words: the band and field as the window
// labels them, and the value as shown.
[[noreturn]] void OutOfRange(const std::string& field, const std::string& value) {
  throw RangeError(Fill(OPERATOR_TEXT("Operator", "%1: %2 is out of range"), {field, value}));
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

std::int64_t WholeHz(double mhz) {
  return static_cast<std::int64_t>(RoundHalfEven(mhz * static_cast<double>(Millionths)));
}

// The whole text of a typed number has at most `decimals` decimals.
bool AtMostDecimals(const std::string& normal, std::size_t decimals) {
  const auto point = normal.find('.');
  return point == std::string::npos || normal.size() - point - 1 <= decimals;
}

CommitOutcome TypedRefusal(Band band, int field, std::string message, bool offered = false) {
  CommitOutcome outcome;
  outcome.Result = CommitOutcome::Kind::Refused;
  outcome.Message = std::move(message);
  outcome.Edit = EditRef{band, field};
  outcome.Offered = offered;
  return outcome;
}

std::string WhatIsWrong(const std::string& text, const char* what) {
  return TrimBlanks(text).empty() ? std::string(OPERATOR_TEXT("Operator", "the field is empty")) : Fill(what, {text});
}

}  // namespace

const char* BandName(Band band) {
  return band == Band::Low ? OPERATOR_TEXT("Operator", "Low band") : OPERATOR_TEXT("Operator", "High band");
}

std::pair<std::int64_t, std::int64_t> PilotLimitsHz(const BandLimits& limits, Band band) {
  return band == Band::Low ? std::pair{WholeHz(limits.LowMinMHz), WholeHz(limits.LowMaxMHz)}
                           : std::pair{WholeHz(limits.HighMinMHz), WholeHz(limits.HighMaxMHz)};
}

TypedPilot ReadTypedPilot(std::string_view text, std::int64_t minHz, std::int64_t maxHz) {
  TypedPilot read;
  const auto normal = TypedDecimalText(text);
  if (!normal) {
    read.Result = TrimBlanks(text).empty() ? TypedPilot::Kind::Empty : TypedPilot::Kind::Unreadable;
    return read;
  }
  if (!AtMostDecimals(*normal, 3)) {
    read.Result = TypedPilot::Kind::Unreadable;
    return read;
  }
  const std::int64_t hz = HertzFromMHzText(*normal);
  read.Result = hz < minHz || hz > maxHz ? TypedPilot::Kind::Outside : TypedPilot::Kind::Inside;
  read.Hz = static_cast<std::uint32_t>(std::clamp(hz, minHz, maxHz));
  return read;
}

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
  Edit(band).Pilots[0] = Edit(band).Pilots[1] = Origin::Changed;
}

void SettingsEditor::ShowLevel(Band band, double dbmv) {
  BandView& view = MutableView(band);
  view.Level = FormatFixed(dbmv, 1);
  view.LevelOutside = dbmv < MinLevelDbmv || dbmv > MaxLevelDbmv;
}

// A level code stands for another dBmV at another channel's tilt; an
// untouched level shows what its byte gives there.
void SettingsEditor::ShowHeldLevel(Band band) {
  if (Edit(band).Level != Origin::Held) return;
  const std::int32_t tilt = settings_.Hardware == 1 ? 0 : Tilt(band);
  ShowLevel(band, LevelByteToDbmv(settings_.Hardware, GetBand(settings_, band).Level, tilt));
}

void SettingsEditor::ShowDeviceSettings(const TDeviceSettings& settings) {
  settings_ = settings;
  settingsRead_ = true;
  levelStep_ = Resolution();
  lowEdit_ = highEdit_ = BandEdit{};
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
    ShowHeldLevel(band);
    view.Pilot1 = PilotTextFromHz(fields.Pilot1Hz);
    view.Pilot2 = PilotTextFromHz(fields.Pilot2Hz);
  }
}

void SettingsEditor::ChangeStandard(int index) {
  standardIndex_ = index;
  if (StandardOfValue(index) != nullptr) currentStandard_ = index;
  FillChannelLists();
  for (const Band band : Bands) {
    BandEdit& edit = Edit(band);
    edit.On = edit.Channel = true;
    MutableView(band).Custom = View(band).Channel <= 0;
    UpdatePilots(band);
    ShowHeldLevel(band);
  }
  editPending_ = true;
}

void SettingsEditor::SetOn(Band band, bool on) {
  MutableView(band).On = on;
  Edit(band).On = true;
  editPending_ = true;
}

bool SettingsEditor::SelectChannel(Band band, int index) {
  BandView& view = MutableView(band);
  view.Channel = index;
  view.Custom = index <= 0;
  Edit(band).Channel = true;
  editPending_ = true;
  if (index > 0) UpdatePilots(band);
  ShowHeldLevel(band);
  return index > 0;
}

void SettingsEditor::SelectCode(Band band, int index) {
  MutableView(band).Code = index;
  Edit(band).Code = true;
  UpdatePilots(band);
  editPending_ = true;
}

void SettingsEditor::StepLevel(Band band, bool up) {
  const auto normal = TypedDecimalText(View(band).Level);
  const auto base = normal ? ParseDecimal(*normal) : std::nullopt;
  const double step = levelStep_;
  double dbmv = MinLevelDbmv;  // from an unreadable text, the lowest settable level
  if (base && *base > MaxLevelDbmv) {
    dbmv = (std::ceil(*base / step) - 1) * step;
  } else if (base && *base < MinLevelDbmv) {
    dbmv = (std::floor(*base / step) + 1) * step;
  } else if (base) {
    const double next = up ? (std::floor(*base / step) + 1) * step : (std::ceil(*base / step) - 1) * step;
    dbmv = std::clamp(next, MinLevelDbmv, MaxLevelDbmv);
  }
  ShowLevel(band, dbmv);
  Edit(band).Level = Origin::Changed;
  editPending_ = true;
}

void SettingsEditor::TypePilot(Band band, int pilot, const std::string& text) {
  BandView& view = MutableView(band);
  (pilot == 1 ? view.Pilot1 : view.Pilot2) = text;
  Edit(band).Pilots[pilot - 1] = Origin::Typed;
}

// Only a text that differs from the one shown is typed: the window hands
// back every text it shows, with the focus wherever it is.
void SettingsEditor::SetPilotText(Band band, int pilot, const std::string& text, bool marksEdit) {
  const BandView& view = View(band);
  if (marksEdit && text != (pilot == 1 ? view.Pilot1 : view.Pilot2)) TypePilot(band, pilot, text);
  if (marksEdit && !text.empty()) editPending_ = true;
}

void SettingsEditor::SetLevelText(Band band, const std::string& dbmv) {
  BandView& view = MutableView(band);
  view.Level = dbmv;
  const auto normal = TypedDecimalText(dbmv);
  const auto value = normal ? ParseDecimal(*normal) : std::nullopt;
  view.LevelOutside = value && (*value < MinLevelDbmv || *value > MaxLevelDbmv);
  Edit(band).Level = Origin::Typed;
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
    if (fields.On > 1) return name + " on " + std::to_string(fields.On) + " is not 0 (off) or 1 (on)";
    if (fields.Channel >= Items(band).size()) {
      return name + " channel " + std::to_string(fields.Channel) + " is not in the list (0.." +
             std::to_string(Items(band).size() - 1) + ")";
    }
    if (fields.Code >= CodeCount) return name + " code " + std::to_string(fields.Code) + " is not 0..3";
    MutableView(band).Code = fields.Code;
    Edit(band).Code = true;
    SelectChannel(band, fields.Channel);
    SetOn(band, fields.On == 1);
    const double dbmv = LevelByteToDbmv(wanted.Hardware, fields.Level, wanted.Hardware == 1 ? 0 : Tilt(band));
    if (dbmv < MinLevelDbmv || dbmv > MaxLevelDbmv) {
      return name + " level " + FormatFixed(dbmv, 1) + " dBmV is not 10.0 to 30.0";
    }
    if (std::fmod(dbmv, Resolution()) != 0) {
      return name + " level " + FormatFixed(dbmv, 1) + " dBmV is not a level this generator can hold: it sets " +
             "levels in steps of " + FormatFixed(Resolution(), 1) + " dBmV";
    }
    SetLevelText(band, FormatFixed(dbmv, 1));
    if (fields.Channel > 0) continue;
    const auto [minHz, maxHz] = PilotLimitsHz(limits_, band);
    for (const int pilot : {1, 2}) {
      const std::uint32_t hz = pilot == 1 ? fields.Pilot1Hz : fields.Pilot2Hz;
      if (hz % 1000 != 0) {
        return PilotName(band, pilot) + " " + std::to_string(hz) +
               " Hz is no whole number of kHz, as the window types pilots";
      }
      if (hz < minHz || hz > maxHz) {
        return PilotName(band, pilot) + " " + PilotTextFromHz(hz) + " MHz lies outside " +
               PilotTextFromHz(static_cast<std::uint32_t>(minHz)) + " to " +
               PilotTextFromHz(static_cast<std::uint32_t>(maxHz)) + " MHz";
      }
      TypePilot(band, pilot, PilotTextFromHz(hz));
    }
  }
  return std::nullopt;
}

std::optional<CommitOutcome> SettingsEditor::CheckTypedPilot(Band band, int pilot) {
  std::string& text = pilot == 1 ? MutableView(band).Pilot1 : MutableView(band).Pilot2;
  const auto [minHz, maxHz] = PilotLimitsHz(limits_, band);
  const std::string range =
      Fill(OPERATOR_TEXT("Operator", "%1 to %2 MHz"),
           {PilotTextFromHz(static_cast<std::uint32_t>(minHz)), PilotTextFromHz(static_cast<std::uint32_t>(maxHz))});
  const TypedPilot read = ReadTypedPilot(text, minHz, maxHz);
  switch (read.Result) {
    case TypedPilot::Kind::Empty:
    case TypedPilot::Kind::Unreadable:
      return TypedRefusal(band, pilot,
                          Fill(OPERATOR_TEXT("Operator",
                                             "Error %1 freq.: %2. Type MHz from %3, with \".\" or \",\" before at "
                                             "most three decimals."),
                               {PilotName(band, pilot),
                                WhatIsWrong(text, OPERATOR_TEXT("Operator", "\"%1\" is not a frequency")), range}));
    case TypedPilot::Kind::Outside: {
      const std::string typed = text;
      text = PilotTextFromHz(read.Hz);
      return TypedRefusal(band, pilot,
                          Fill(OPERATOR_TEXT("Operator",
                                             "%1: %2 MHz lies outside %3; the nearer limit, %4 MHz, is offered "
                                             "instead."),
                               {PilotName(band, pilot), *TypedDecimalText(typed), range, text}),
                          true);
    }
    case TypedPilot::Kind::Inside: text = PilotTextFromHz(read.Hz); break;
  }
  return std::nullopt;
}

std::optional<CommitOutcome> SettingsEditor::CheckTypedLevel(Band band) {
  BandView& view = MutableView(band);
  const std::string step = FormatFixed(Resolution(), 1);
  const std::string allowed = Fill(
      OPERATOR_TEXT("Operator", "Type dBmV from 10.0 to 30.0 in steps of %1, with \".\" or \",\" before the decimals."),
      {step});
  const std::string field = Fill(OPERATOR_TEXT("Operator", "%1 Level"), {BandName(band)});
  const auto normal = TypedDecimalText(view.Level);
  if (!normal) {
    return TypedRefusal(
        band, 0,
        Fill(OPERATOR_TEXT("Operator", "%1: %2. %3"),
             {field, WhatIsWrong(view.Level, OPERATOR_TEXT("Operator", "\"%1\" is not a level")), allowed}));
  }
  // Millionths of a dB, exactly as typed (to six decimals).
  const std::int64_t micro = HertzFromMHzText(*normal);
  const double dbmv = static_cast<double>(micro) / static_cast<double>(Millionths);
  if (dbmv < MinLevelDbmv || dbmv > MaxLevelDbmv) {
    ShowLevel(band, std::clamp(dbmv, MinLevelDbmv, MaxLevelDbmv));
    return TypedRefusal(band, 0,
                        Fill(OPERATOR_TEXT("Operator",
                                           "%1: %2 dBmV lies outside 10.0 to 30.0 dBmV; the nearer limit, %3 dBmV, "
                                           "is offered instead."),
                             {field, *normal, view.Level}),
                        true);
  }
  if (micro % static_cast<std::int64_t>(Resolution() * static_cast<double>(Millionths)) != 0) {
    return TypedRefusal(band, 0,
                        Fill(OPERATOR_TEXT("Operator",
                                           "%1: %2 dBmV is not a level this generator can hold: it sets levels in "
                                           "steps of %3 dBmV."),
                             {field, *normal, step}));
  }
  ShowLevel(band, dbmv);
  return std::nullopt;
}

std::optional<CommitOutcome> SettingsEditor::CheckTyped() {
  for (const Band band : Bands) {
    for (const int pilot : {1, 2}) {
      if (Edit(band).Pilots[pilot - 1] != Origin::Typed) continue;
      if (auto refusal = CheckTypedPilot(band, pilot)) return refusal;
    }
    if (Edit(band).Level == Origin::Typed) {
      if (auto refusal = CheckTypedLevel(band)) return refusal;
    }
  }
  return std::nullopt;
}

CommitOutcome SettingsEditor::Commit() {
  CommitOutcome outcome;
  if (!editPending_) return outcome;
  if (auto refusal = CheckTyped()) return std::move(*refusal);
  try {
    TDeviceSettings out = settings_;
    if (standardIndex_ < 0)
      OutOfRange(OPERATOR_TEXT("Operator", "TV standard"), OPERATOR_TEXT("Operator", "no selection"));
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

// What the operator did not change goes back as the generator holds it.
BandSettings SettingsEditor::CollectBand(Band band, BandSettings fields) const {
  const BandView& view = View(band);
  const BandEdit& edit = Edit(band);
  const std::string name = BandName(band);
  if (edit.On) fields.On = view.On ? 1 : 0;
  if (edit.Channel) {
    fields.Channel = ByteField(view.Channel, Fill(OPERATOR_TEXT("Operator", "%1 Channel/Freq"), {name}),
                               Fill(OPERATOR_TEXT("Operator", "item %1"), {std::to_string(view.Channel)}));
  }
  if (edit.Code && view.Code >= 0) {
    fields.Code = ByteField(view.Code, Fill(OPERATOR_TEXT("Operator", "%1 Code"), {name}),
                            Fill(OPERATOR_TEXT("Operator", "item %1"), {std::to_string(view.Code)}));
  }
  if (edit.Level != Origin::Held) {
    const double dbmv = ParseDecimal(view.Level).value_or(0.0);
    const std::int32_t tilt = settings_.Hardware == 1 ? 0 : Tilt(band);
    fields.Level =
        ByteField(LevelField(settings_.Hardware, dbmv, tilt), Fill(OPERATOR_TEXT("Operator", "%1 Level"), {name}),
                  Fill(OPERATOR_TEXT("Operator", "%1 dBmV"), {view.Level}));
  }
  if (edit.Pilots[0] != Origin::Held) fields.Pilot1Hz = PilotField(view.Pilot1, PilotName(band, 1));
  if (edit.Pilots[1] != Origin::Held) fields.Pilot2Hz = PilotField(view.Pilot2, PilotName(band, 2));
  return fields;
}

bool SettingsEditor::DeviceStillHolds(const TDeviceSettings& answer) const {
  return settingsRead_ && SameEditableSettings(answer, settings_);
}

// A confirmed write is what the generator holds; the fields sent are its
// own from now on.
void SettingsEditor::WriteDone(const TDeviceSettings& sent, bool confirmed) {
  if (confirmed) {
    settings_ = sent;
    lowEdit_ = highEdit_ = BandEdit{};
  } else {
    settingsRead_ = false;
  }
}

}  // namespace tessaline
