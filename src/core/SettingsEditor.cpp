/*
 * Keeps the settings a generator holds beside the view an operator edits, and turns the two into
 * one record to send. Each band has three layers: entries hold typed text and how it was judged,
 * the view holds the values in force, and edit marks name the fields that depart from the held
 * settings. Type judges text, Accept moves it into the view, and Commit builds the record from the
 * held settings and the marked fields. The selected channel decides the tilt for converting levels
 * and, with the code, the pilots. Take brings in what was learnt from the generator afterwards.
 */
#include "core/SettingsEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/ChannelPlans.h"
#include "core/Numbers.h"
#include "core/OperatorText.h"
#include "core/Standards.h"
#include "core/TextUtil.h"

namespace tessaline {

namespace {

constexpr Band Bands[] = {Band::Low, Band::High};
// A typed level is kept as whole millionths of a dBmV, so 21.5 becomes 21500000 and the range and
// step checks work on integers.
constexpr std::int64_t Millionths = 1000000;
// Index of the level in a band's Entries and in EditRef's Field; 1 and 2 are the pilots, whose
// values sit at PilotHz[Field - 1].
constexpr int LevelEdit = 0;

std::string PilotName(Band band, int pilot) {
  return Fill(pilot == 1 ? OPERATOR_TEXT("Operator", "%1 Pilot1") : OPERATOR_TEXT("Operator", "%1 Pilot2"),
              {BandName(band)});
}
std::string LevelName(Band band) { return Fill(OPERATOR_TEXT("Operator", "%1 Level"), {BandName(band)}); }

// A value that does not fit its settings field, in the operator's words:
// the band and field as the window labels them, and the value as shown.
CommitOutcome OutOfRange(const std::string& field, const std::string& value) {
  CommitOutcome outcome;
  outcome.Result = CommitOutcome::Kind::Refused;
  outcome.Message = Fill(OPERATOR_TEXT("Operator", "%1: %2 is out of range"), {field, value});
  return outcome;
}

// The decimals of a typed number, trailing zeros left out: 25.50 has one.
std::size_t Decimals(const std::string& normal) {
  const auto point = normal.find('.');
  if (point == std::string::npos) return 0;
  const auto last = normal.find_last_not_of('0');
  // In "25.50" the point is at 2 and the last digit that counts at 3, which gives 1. In "25.00"
  // the search stops at the point itself, which gives 0.
  return last <= point ? 0 : last - point;
}

// Text of blanks alone gets the message for an empty field; other text is quoted back through
// `what`.
std::string WhatIsWrong(const std::string& text, const char* what) {
  return TrimBlanks(text).empty() ? std::string(OPERATOR_TEXT("Operator", "the field is empty")) : Fill(what, {text});
}

Entry Refused(const std::string& text, std::string reason) {
  Entry entry;
  entry.State = EntryState::Refused;
  entry.Text = text;
  entry.Reason = std::move(reason);
  return entry;
}

// The entry stays refused but carries the nearer limit in Value. The Outside flag is what lets
// AcceptEntry turn it into an offer later.
Entry Outside(const std::string& text, std::int64_t limit, std::string reason) {
  Entry entry = Refused(text, std::move(reason));
  entry.Outside = true;
  entry.Value = limit;
  return entry;
}

// Offered is taken from the entry's state, so AcceptEntry must change that state before it calls
// this.
CommitOutcome TypedRefusal(Band band, int field, const Entry& entry) {
  CommitOutcome outcome;
  outcome.Result = CommitOutcome::Kind::Refused;
  outcome.Message = entry.Reason;
  outcome.Edit = EditRef{band, field};
  outcome.Offered = entry.State == EntryState::Offered;
  return outcome;
}

}  // namespace

// Both limits belong to the range: exactly 10.0 or 30.0 is not outside.
bool BandView::LevelOutside() const { return LevelDbmv < MinLevelDbmv || LevelDbmv > MaxLevelDbmv; }

// Finds the lowest and highest channel centre in the band's list, then takes pilot 1 of the lowest
// and pilot 2 of the highest, each with the code that moves it furthest outwards. Typed pilots and
// a profile's pilots are both held to this range.
std::pair<std::int64_t, std::int64_t> PilotLimitsHz(int tvStandard, Band band) {
  const StandardLists& built = ListsOfStandard(tvStandard);
  const std::vector<std::string>& items = band == Band::Low ? built.Lists.Low : built.Lists.High;
  std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
  std::int64_t highest = std::numeric_limits<std::int64_t>::min();
  // Item 0 is the customized entry, which names no channel, so the search starts at 1.
  for (std::size_t item = 1; item < items.size(); ++item) {
    const Expected<std::int64_t> centre = ChannelTextToHz(items[item], built.Limits);
    // An item whose text gives no frequency is left out and does not disturb the limits.
    if (!centre) continue;
    lowest = std::min(lowest, *centre);
    highest = std::max(highest, *centre);
  }
  if (lowest > highest) return {0, 0};           // a plan without channels in the band
  const PilotPair below = PilotsHz(lowest, 1);   // code "2": -5 kHz
  const PilotPair above = PilotsHz(highest, 0);  // code "1": +5 kHz
  return {below.Pilot1Hz, above.Pilot2Hz};
}

// Sorts typed text into empty, unreadable, outside or inside. For a readable number Hz holds a
// value within the limits, so a number outside them comes back as the nearer limit.
TypedPilot ReadTypedPilot(std::string_view text, std::int64_t minHz, std::int64_t maxHz) {
  TypedPilot read;
  const auto normal = TypedDecimalText(text);
  if (!normal) {
    read.Result = TrimBlanks(text).empty() ? TypedPilot::Kind::Empty : TypedPilot::Kind::Unreadable;
    return read;
  }
  const auto point = normal->find('.');
  // Digits are counted as they stand, trailing zeros included: "140.005" has three and passes,
  // while four digits after the point are refused even if the last is 0.
  if (point != std::string::npos && normal->size() - point - 1 > 3) {
    read.Result = TypedPilot::Kind::Unreadable;
    return read;
  }
  const std::int64_t hz = HertzFromMHzText(*normal);
  read.Result = hz < minHz || hz > maxHz ? TypedPilot::Kind::Outside : TypedPilot::Kind::Inside;
  // Clamping comes before the narrowing to 32 bits, so a huge number ends at the upper limit and
  // does not wrap round.
  read.Hz = static_cast<std::uint32_t>(std::clamp(hz, minHz, maxHz));
  return read;
}

// The lists are filled at once, so channels can be shown and chosen before a generator has been
// read.
SettingsEditor::SettingsEditor() { FillChannelLists(); }

// Empty again after Take has learnt Unknown, although settings_ still has the earlier values.
std::optional<TDeviceSettings> SettingsEditor::Known() const {
  if (!settingsRead_) return std::nullopt;
  return settings_;
}

const std::vector<std::string>& SettingsEditor::Items(Band band) const {
  return band == Band::Low ? lists_.Low : lists_.High;
}

const BandView& SettingsEditor::View(Band band) const { return band == Band::Low ? low_ : high_; }
BandView& SettingsEditor::MutableView(Band band) { return band == Band::Low ? low_ : high_; }

// Typed and refused text is shown exactly as it was entered, and an offer as the limit that the
// next Enter would take. Without an entry the view's value is shown, or nothing while there are no
// values yet.
std::string SettingsEditor::Text(EditRef edit) const {
  const BandView& view = View(edit.BandOf);
  const Entry& entry = view.EntryOf(edit.Field);
  switch (entry.State) {
    case EntryState::Typed:
    case EntryState::Refused: return entry.Text;
    case EntryState::Offered:
      return edit.Field == LevelEdit ? DescribeLevel(static_cast<double>(entry.Value) / Millionths)
                                     : DescribePilot(entry.Value);
    case EntryState::Held: break;
  }
  if (!hasValues_) return {};
  return edit.Field == LevelEdit ? DescribeLevel(view.LevelDbmv) : DescribePilot(view.PilotHz[edit.Field - 1]);
}

// Refused and offered entries count as typing too, not just those that were judged good.
bool SettingsEditor::HasTyping() const {
  for (const Band band : Bands) {
    for (const Entry& entry : View(band).Entries) {
      if (entry.State != EntryState::Held) return true;
    }
  }
  return false;
}

bool SettingsEditor::ChoicePending() const {
  for (const Band band : Bands) {
    const BandView& view = View(band);
    // The edit mark tells a customized band just chosen by the operator from one the generator
    // already holds that way; the latter leaves nothing to decide.
    if (view.CodeWanted || (view.Custom && view.Channel == 0 && Edit(band).Channel)) return true;
  }
  return false;
}

// A channel of -1 means no selection and gives empty text. Other values index the list unchecked,
// so whoever sets the channel must keep it within Items.
std::string SettingsEditor::SelectedItem(Band band) const {
  const int channel = View(band).Channel;
  return channel < 0 ? std::string() : Items(band)[static_cast<std::size_t>(channel)];
}

// Follows the channel selected now, so a new channel must be in the view before a level is
// converted.
std::int32_t SettingsEditor::Tilt(Band band) const { return TiltOfItem(SelectedItem(band), limits_); }

// Loads the current standard's lists and resets what depends on them: both bands go off and to
// their first channel. Code, Custom, pilots and levels are left alone, so callers bring those into
// line afterwards.
void SettingsEditor::FillChannelLists() {
  const StandardLists& built = ListsOfStandard(currentStandard_);
  lists_ = built.Lists;
  limits_ = built.Limits;
  for (const Band band : Bands) {
    BandView& view = MutableView(band);
    view.On = false;
    // Item 1 is the first real channel. A list with nothing beyond the customized entry leaves the
    // band without a selection.
    view.Channel = Items(band).size() > 1 ? 1 : -1;
    view.CodeWanted = false;
  }
}

// Derives both pilots from the view's channel and code, so these two must be set before the call.
void SettingsEditor::UpdatePilots(Band band) {
  const PilotPair pilots = PilotsHz(ChannelTextToHz(SelectedItem(band), limits_).ValueOr(0), View(band).Code);
  BandView& view = MutableView(band);
  view.PilotHz[0] = pilots.Pilot1Hz;
  view.PilotHz[1] = pilots.Pilot2Hz;
  // Typing left in the pilot fields would hide the new values, since Text prefers an entry to the
  // view.
  view.Entries[1] = view.Entries[2] = Entry{};
  // Marked as changed so that Commit writes the derived pilots along with the channel or code they
  // came from.
  Edit(band).Pilots[0] = Edit(band).Pilots[1] = Origin::Changed;
  hasValues_ = true;
}

// A level code stands for another dBmV at another channel's tilt; an
// untouched level shows what its byte gives there.
void SettingsEditor::ShowHeldLevel(Band band) {
  // A level the operator has set is a wanted dBmV and stays the same across channels; Commit finds
  // the code for it at the new tilt.
  if (Edit(band).Level != Origin::Held) return;
  // Hardware 1 converts levels without a tilt; Commit has to make the same choice for the byte to
  // come out the same.
  const std::int32_t tilt = settings_.Hardware == 1 ? 0 : Tilt(band);
  MutableView(band).LevelDbmv = LevelByteToDbmv(settings_.Hardware, GetBand(settings_, band).Level, tilt);
}

// Differs from ShowKeepingTyping in that entries of all three fields in both bands are dropped as
// well.
void SettingsEditor::ShowDeviceSettings(const TDeviceSettings& settings) {
  ShowKeepingTyping(settings);
  for (const Band band : Bands) {
    for (Entry& entry : MutableView(band).Entries) entry = Entry{};
  }
}

// Rebuilds the view from the generator's settings and clears the edit marks. Level typing
// survives, and pilot typing survives where the band is customized.
void SettingsEditor::ShowKeepingTyping(const TDeviceSettings& settings) {
  settings_ = settings;
  settingsRead_ = true;
  hasValues_ = true;
  levelStep_ = Resolution();
  // The marks must go before ShowHeldLevel runs below, because it skips a level marked as changed.
  lowEdit_ = highEdit_ = BandEdit{};
  // A standard the lists do not know leaves the standard list without a
  // selection and the band lists at the standard shown before.
  const bool known = StandardOfValue(settings.TvStandard) != nullptr;
  // While this is -1, Commit refuses to build a record.
  standardIndex_ = known ? settings.TvStandard : -1;
  if (known) currentStandard_ = settings.TvStandard;
  // Loaded before the bands are read, because the channel byte is checked against the new lists;
  // the reset it makes is overwritten below.
  FillChannelLists();
  for (const Band band : Bands) {
    const BandSettings fields = GetBand(settings, band);
    BandView& view = MutableView(band);
    view.On = fields.On == 1;
    // A channel byte beyond the list becomes -1, which the view treats as customized, so the
    // pilots are shown as the generator holds them.
    view.Channel = fields.Channel < Items(band).size() ? fields.Channel : -1;
    // A byte that is no code becomes -1. Commit leaves such a byte as it is unless a code is
    // chosen, and choosing a listed channel asks for one.
    view.Code = fields.Code < CodeCount ? fields.Code : -1;
    view.Custom = view.Channel <= 0;
    view.CodeWanted = false;
    // The channel has to be set by now, as the level's tilt is looked up from it.
    ShowHeldLevel(band);
    view.PilotHz[0] = fields.Pilot1Hz;
    view.PilotHz[1] = fields.Pilot2Hz;
    // Pilots are typed only into a customized band.
    if (!view.Custom) view.Entries[1] = view.Entries[2] = Entry{};
  }
}

// Shows fresh settings without losing pilots being typed into a band the operator has just
// switched to customized. ShowKeepingTyping alone would return the band to the held channel and
// drop them, so they are copied first and put back after.
void SettingsEditor::ReadAgain(const TDeviceSettings& settings) {
  // Per band: pilot typing of a "- Customized -" chosen and not yet sent.
  struct TypedPilots {
    bool Kept = false;
    Entry Entries[2];
  };
  TypedPilots typed[2];
  for (const Band band : Bands) {
    const BandView& view = View(band);
    TypedPilots& pilots = typed[band == Band::Low ? 0 : 1];
    // A band the generator itself holds as customized has no channel edit and is left to
    // ShowKeepingTyping, which keeps its typing.
    const bool customizing = view.Custom && view.Channel == 0 && Edit(band).Channel;
    pilots.Kept =
        customizing && (view.Entries[1].State != EntryState::Held || view.Entries[2].State != EntryState::Held);
    pilots.Entries[0] = view.Entries[1];
    pilots.Entries[1] = view.Entries[2];
  }
  ShowKeepingTyping(settings);
  for (const Band band : Bands) {
    const TypedPilots& pilots = typed[band == Band::Low ? 0 : 1];
    // If the band now reads as customized, its typing is still in place and needs no restoring.
    if (!pilots.Kept || View(band).Custom) continue;
    // Choosing item 0 again also marks the channel as edited, so Commit writes it together with
    // the pilots.
    SelectChannel(band, 0);
    BandView& view = MutableView(band);
    view.Entries[1] = pilots.Entries[0];
    view.Entries[2] = pilots.Entries[1];
  }
}

// Moves both bands to the first channel of the new standard, switched off, with pilots made from
// the code each band has. Returns false when a band still needs a code; the other band is updated
// all the same.
bool SettingsEditor::ChangeStandard(int index) {
  standardIndex_ = index;
  // An index that names no standard leaves the lists at the standard shown before.
  if (StandardOfValue(index) != nullptr) currentStandard_ = index;
  FillChannelLists();
  hasValues_ = true;
  bool ready = true;
  for (const Band band : Bands) {
    BandEdit& edit = Edit(band);
    // Filling the lists has switched the band off and moved its channel, so both fields are marked
    // for Commit to write.
    edit.On = edit.Channel = true;
    BandView& view = MutableView(band);
    view.Custom = view.Channel <= 0;
    view.Entries[LevelEdit] = Entry{};
    // The new channel's pilots are made with the band's code; a code byte
    // that is none of the four makes none, and the change waits for a code.
    view.CodeWanted = !view.Custom && view.Code < 0;
    if (view.CodeWanted) {
      view.Entries[1] = view.Entries[2] = Entry{};
      ready = false;
    } else {
      UpdatePilots(band);
    }
    // The new channel may have another tilt, so a level not edited is worked out again from its
    // byte.
    ShowHeldLevel(band);
  }
  editPending_ = true;
  return ready;
}

void SettingsEditor::SetOn(Band band, bool on) {
  MutableView(band).On = on;
  Edit(band).On = true;
  editPending_ = true;
}

// Returns true when the channel's pilots were made and the change is complete. False means more is
// awaited: pilots for a customized band, or a code where the held byte is none.
bool SettingsEditor::SelectChannel(Band band, int index) {
  BandView& view = MutableView(band);
  view.Channel = index;
  view.Custom = index <= 0;
  view.CodeWanted = index > 0 && view.Code < 0;
  Edit(band).Channel = true;
  editPending_ = true;
  // For item 0 the pilots shown so far stay as they are, as a starting point for typing.
  if (index > 0 && !view.CodeWanted) UpdatePilots(band);
  ShowHeldLevel(band);
  return index > 0 && !view.CodeWanted;
}

// The code goes into the view before UpdatePilots, which reads it from there. This also settles a
// change that was waiting for a code.
void SettingsEditor::SelectCode(Band band, int index) {
  MutableView(band).Code = index;
  MutableView(band).CodeWanted = false;
  Edit(band).Code = true;
  UpdatePilots(band);
  editPending_ = true;
}

// Moves the level to the next multiple of the step, starting from the typed value if there is one
// and otherwise from the level shown. The result replaces any typing.
Expected<void> SettingsEditor::StepLevel(Band band, bool up) {
  BandView& view = MutableView(band);
  Entry& entry = view.Entries[LevelEdit];
  // Such an entry has no level in force to step from, so its reason is returned and the entry
  // stays as it is.
  if (entry.State == EntryState::Refused || entry.State == EntryState::Offered) {
    return Failure{
        Fill(OPERATOR_TEXT("Operator", "%1 The arrows step only from a level that can be sent; nothing was sent."),
             {entry.Reason})};
  }
  const std::optional<double> base = entry.State == EntryState::Typed
                                         ? std::optional(static_cast<double>(entry.Value) / Millionths)
                                     : hasValues_ ? std::optional(view.LevelDbmv)
                                                  : std::nullopt;
  const double step = levelStep_;
  double dbmv = MinLevelDbmv;  // before any value, the lowest settable level
  // Above the range both arrows lead down, one step at a time. With steps of 0.5, 31.2 gives
  // ceil(62.4) - 1 = 62, which is 31.0.
  if (base && *base > MaxLevelDbmv) {
    dbmv = (std::ceil(*base / step) - 1) * step;
  } else if (base && *base < MinLevelDbmv) {
    // Below the range both arrows lead up in the same way: with steps of 0.5, 9.2 gives
    // floor(18.4) + 1 = 19, which is 9.5.
    dbmv = (std::floor(*base / step) + 1) * step;
  } else if (base) {
    // A level between two steps goes to its neighbour and one on a step moves a whole step. With
    // steps of 0.5, 21.25 goes up to 21.5 or down to 21.0, and 21.0 goes to 21.5 or 20.5.
    const double next = up ? (std::floor(*base / step) + 1) * step : (std::ceil(*base / step) - 1) * step;
    dbmv = std::clamp(next, MinLevelDbmv, MaxLevelDbmv);
  }
  view.LevelDbmv = dbmv;
  entry = Entry{};
  hasValues_ = true;
  Edit(band).Level = Origin::Changed;
  editPending_ = true;
  return {};
}

// Judges typed text without touching the view. Text that is no number is refused first, then one
// too fine to convert, then one out of range, and last one between two steps.
Entry SettingsEditor::ReadLevel(Band band, const std::string& text) const {
  const std::string step = DescribeLevel(Resolution());
  const std::string allowed = Fill(
      OPERATOR_TEXT("Operator", "Type dBmV from 10.0 to 30.0 in steps of %1, with \".\" or \",\" before the decimals."),
      {step});
  const std::string field = LevelName(band);
  const auto normal = TypedDecimalText(text);
  if (!normal)
    return Refused(text, Fill(OPERATOR_TEXT("Operator", "%1: %2. %3"),
                              {field, WhatIsWrong(text, OPERATOR_TEXT("Operator", "\"%1\" is not a level")), allowed}));
  const std::string offSteps =
      Fill(OPERATOR_TEXT("Operator",
                         "%1: %2 dBmV is not a level this generator can hold: it sets levels in "
                         "steps of %3 dBmV."),
           {field, *normal, step});
  // More decimals than millionths are off every step: never rounded onto one.
  if (Decimals(*normal) > 6) return Refused(text, offSteps);
  // MHz to Hz is the same factor of a million as dBmV to millionths, so the frequency reader
  // serves here.
  const std::int64_t micro = HertzFromMHzText(*normal);  // exact: at most six decimals
  const std::int64_t low = static_cast<std::int64_t>(MinLevelDbmv) * Millionths;
  const std::int64_t high = static_cast<std::int64_t>(MaxLevelDbmv) * Millionths;
  // Tested before the step, so a level both out of range and off the steps is offered the limit:
  // 35.3 leads to 30.0.
  if (micro < low || micro > high) {
    const std::int64_t limit = std::clamp(micro, low, high);
    return Outside(text, limit,
                   Fill(OPERATOR_TEXT("Operator",
                                      "%1: %2 dBmV lies outside 10.0 to 30.0 dBmV; the nearer limit, %3 dBmV, "
                                      "is offered instead."),
                        {field, *normal, DescribeLevel(static_cast<double>(limit) / Millionths)}));
  }
  // With steps of 0.5 the divisor is 500000: 21.3 leaves 300000 and is refused, while 21.5 leaves
  // nothing.
  if (micro % static_cast<std::int64_t>(Resolution() * static_cast<double>(Millionths)) != 0) {
    return Refused(text, offSteps);
  }
  Entry entry;
  entry.State = EntryState::Typed;
  entry.Text = text;
  entry.Value = micro;
  return entry;
}

Entry SettingsEditor::ReadPilot(Band band, int pilot, const std::string& text) const {
  // The limits follow the standard whose lists are shown, which is the earlier one when the
  // generator's standard is unknown.
  const auto [minHz, maxHz] = PilotLimitsHz(currentStandard_, band);
  const std::string range =
      Fill(OPERATOR_TEXT("Operator", "%1 to %2 MHz"), {DescribePilot(minHz), DescribePilot(maxHz)});
  const TypedPilot read = ReadTypedPilot(text, minHz, maxHz);
  switch (read.Result) {
    case TypedPilot::Kind::Empty:
    case TypedPilot::Kind::Unreadable:
      return Refused(text, Fill(OPERATOR_TEXT("Operator",
                                              "Error %1 freq.: %2. Type MHz from %3, with \".\" or \",\" before at "
                                              "most three decimals."),
                                {PilotName(band, pilot),
                                 WhatIsWrong(text, OPERATOR_TEXT("Operator", "\"%1\" is not a frequency")), range}));
    case TypedPilot::Kind::Outside:
      // Text judged outside was readable as a number, so reading it again for the message yields a
      // value.
      return Outside(
          text, read.Hz,
          Fill(OPERATOR_TEXT("Operator", "%1: %2 MHz lies outside %3; the nearer limit, %4 MHz, is offered instead."),
               {PilotName(band, pilot), *TypedDecimalText(text), range, DescribePilot(read.Hz)}));
    case TypedPilot::Kind::Inside: break;
  }
  Entry entry;
  entry.State = EntryState::Typed;
  entry.Text = text;
  entry.Value = read.Hz;
  return entry;
}

// Stores the judged entry, a refusal included, and leaves the view's value as it was until Accept.
void SettingsEditor::Type(EditRef edit, const std::string& text) {
  MutableView(edit.BandOf).Entries[edit.Field] =
      edit.Field == LevelEdit ? ReadLevel(edit.BandOf, text) : ReadPilot(edit.BandOf, edit.Field, text);
  // Emptying a field stores a refused entry but does not by itself make an edit pending.
  if (!text.empty()) editPending_ = true;
}

// Drops typing, and for either pilot that of both, since Accept takes the two together. Values
// already accepted stay in the view.
void SettingsEditor::Revert(EditRef edit) {
  BandView& view = MutableView(edit.BandOf);
  if (edit.Field == LevelEdit) {
    view.Entries[LevelEdit] = Entry{};
  } else {
    view.Entries[1] = view.Entries[2] = Entry{};
  }
}

// An out-of-range entry takes two calls: the first turns it into an offer and still reports a
// refusal, the second finds it offered and lets its limit through. Other refusals are repeated
// until the text changes.
std::optional<CommitOutcome> SettingsEditor::AcceptEntry(Band band, int field) {
  Entry& entry = MutableView(band).Entries[field];
  if (entry.State == EntryState::Refused && entry.Outside) {
    entry.State = EntryState::Offered;  // shown as the limit; the next Enter sends it
    return TypedRefusal(band, field, entry);
  }
  if (entry.State == EntryState::Refused) return TypedRefusal(band, field, entry);
  return std::nullopt;
}

// Moves a field's typing into the view; for a pilot both pilot fields are taken. Ready here
// carries no settings, which Commit collects.
CommitOutcome SettingsEditor::Accept(EditRef edit) {
  CommitOutcome outcome;
  const Band band = edit.BandOf;
  BandView& view = MutableView(band);
  const bool pilots = edit.Field != LevelEdit;
  if (pilots && !view.Custom) return outcome;  // channel pilots take no typing
  const int first = pilots ? 1 : LevelEdit;
  const int last = pilots ? 2 : LevelEdit;
  bool typed = false;
  // Both pilots are checked before either is taken, so a refusal of the second leaves the first
  // still typed and the view unchanged.
  for (int field = first; field <= last; ++field) {
    if (view.Entries[field].State == EntryState::Held) continue;
    typed = true;
    if (auto refusal = AcceptEntry(band, field)) return std::move(*refusal);
  }
  if (!typed) return outcome;
  for (int field = first; field <= last; ++field) {
    Entry& entry = view.Entries[field];
    if (entry.State == EntryState::Held) continue;
    if (field == LevelEdit) {
      // For an accepted offer Value is the limit, not the number that was typed.
      view.LevelDbmv = static_cast<double>(entry.Value) / Millionths;
      Edit(band).Level = Origin::Changed;
    } else {
      view.PilotHz[field - 1] = entry.Value;
      Edit(band).Pilots[field - 1] = Origin::Changed;
    }
    entry = Entry{};
  }
  editPending_ = true;
  outcome.Result = CommitOutcome::Kind::Ready;
  return outcome;
}

// Takes a whole record as if the operator had chosen each field. It stops at the first value that
// does not fit and leaves what was set before that in the editor, so the caller must not commit
// after a failure.
Expected<void> SettingsEditor::ApplySettings(const TDeviceSettings& wanted) {
  if (StandardOfValue(wanted.TvStandard) == nullptr) {
    return Failure{"tvStandard " + std::to_string(wanted.TvStandard) + " is no TV standard (0, 1 or 2)"};
  }
  // Comes first because the channel checks below need the new standard's lists. Its answer can be
  // ignored, as each band is given a valid code further on.
  ChangeStandard(wanted.TvStandard);
  for (const Band band : Bands) {
    const BandSettings fields = GetBand(wanted, band);
    const std::string name = BandName(band);
    if (fields.On > 1) return Failure{name + " on " + std::to_string(fields.On) + " is not 0 (off) or 1 (on)"};
    if (fields.Channel >= Items(band).size()) {
      return Failure{name + " channel " + std::to_string(fields.Channel) + " is not in the list (0.." +
                     std::to_string(Items(band).size() - 1) + ")"};
    }
    if (fields.Code >= CodeCount) return Failure{name + " code " + std::to_string(fields.Code) + " is not 0..3"};
    BandView& view = MutableView(band);
    // Set before SelectChannel, which makes the pilots from the code and would otherwise wait for
    // one if the held byte is none.
    view.Code = fields.Code;
    Edit(band).Code = true;
    SelectChannel(band, fields.Channel);
    SetOn(band, fields.On == 1);
    // The byte is read by the profile's own hardware and the channel just selected. Commit turns
    // the dBmV into a byte for the hardware held, so a profile can pass between the two.
    const double dbmv = LevelByteToDbmv(wanted.Hardware, fields.Level, wanted.Hardware == 1 ? 0 : Tilt(band));
    if (dbmv < MinLevelDbmv || dbmv > MaxLevelDbmv) {
      return Failure{name + " level " + DescribeLevel(dbmv) + " dBmV is not 10.0 to 30.0"};
    }
    // Checked against the steps of the generator held, not of the profile's hardware: 21.25 leaves
    // 0.25 at steps of 0.5 and fails.
    if (std::fmod(dbmv, Resolution()) != 0) {
      return Failure{name + " level " + DescribeLevel(dbmv) + " dBmV is not a level this generator can hold: it sets " +
                     "levels in steps of " + DescribeLevel(Resolution()) + " dBmV"};
    }
    view.LevelDbmv = dbmv;
    Edit(band).Level = Origin::Changed;
    // A listed channel has its pilots from SelectChannel already; those in the profile are not
    // used.
    if (fields.Channel > 0) continue;
    const auto [minHz, maxHz] = PilotLimitsHz(currentStandard_, band);
    for (const int pilot : {1, 2}) {
      const std::uint32_t hz = pilot == 1 ? fields.Pilot1Hz : fields.Pilot2Hz;
      // 140005500 Hz leaves 500 and is refused, because three decimals of a MHz cannot express it.
      if (hz % 1000 != 0) {
        return Failure{PilotName(band, pilot) + " " + std::to_string(hz) +
                       " Hz is no whole number of kHz, as the window types pilots"};
      }
      if (hz < minHz || hz > maxHz) {
        return Failure{PilotName(band, pilot) + " " + DescribePilot(hz) + " MHz lies outside " + DescribePilot(minHz) +
                       " to " + DescribePilot(maxHz) + " MHz"};
      }
      view.PilotHz[pilot - 1] = hz;
      Edit(band).Pilots[pilot - 1] = Origin::Changed;
    }
  }
  return {};
}

// Builds the record to send without changing the editor. It reads the view and the edit marks, not
// the entries, so typing has no effect until it is accepted. One value that does not fit refuses
// the whole record.
CommitOutcome SettingsEditor::Commit() const {
  CommitOutcome outcome;
  if (!editPending_) return outcome;
  if (standardIndex_ < 0)
    return OutOfRange(OPERATOR_TEXT("Operator", "TV standard"), OPERATOR_TEXT("Operator", "no selection"));
  // Starting from the held settings keeps every field without an edit mark at the generator's own
  // value.
  TDeviceSettings out = settings_;
  out.TvStandard = static_cast<std::uint8_t>(standardIndex_);
  for (const Band band : Bands) {
    const BandView& view = View(band);
    const BandEdit& edit = Edit(band);
    const std::string name = BandName(band);
    if (view.CodeWanted) {
      CommitOutcome refused;
      refused.Result = CommitOutcome::Kind::Refused;
      refused.Message =
          Fill(OPERATOR_TEXT("Operator",
                             "%1: the generator's code byte %2 is none of the codes 1 to 4; choose a code "
                             "for the new channel. Nothing was sent."),
               {name, std::to_string(GetBand(settings_, band).Code)});
      return refused;
    }
    BandSettings fields = GetBand(out, band);
    if (edit.On) fields.On = view.On ? 1 : 0;
    if (edit.Channel) {
      // Refuses -1, the mark for no selection, and whatever the one-byte field cannot hold.
      if (view.Channel < 0 || view.Channel > 255) {
        return OutOfRange(Fill(OPERATOR_TEXT("Operator", "%1 Channel/Freq"), {name}),
                          Fill(OPERATOR_TEXT("Operator", "item %1"), {std::to_string(view.Channel)}));
      }
      fields.Channel = static_cast<std::uint8_t>(view.Channel);
    }
    // A code of -1 has no byte to write, so the held one stays.
    if (edit.Code && view.Code >= 0) fields.Code = static_cast<std::uint8_t>(view.Code);
    if (edit.Level != Origin::Held) {
      const std::int32_t tilt = settings_.Hardware == 1 ? 0 : Tilt(band);
      const long double level = LevelField(settings_.Hardware, view.LevelDbmv, tilt);
      // Written as a negated range so that a result that is not a number is refused as well. The
      // check must precede the cast, which is undefined for values outside the byte.
      if (!(level >= 0.0L && level <= 255.0L)) {
        return OutOfRange(LevelName(band), Fill(OPERATOR_TEXT("Operator", "%1 dBmV"), {DescribeLevel(view.LevelDbmv)}));
      }
      fields.Level = static_cast<std::uint8_t>(level);
    }
    for (const int pilot : {1, 2}) {
      if (edit.Pilots[pilot - 1] == Origin::Held) continue;
      const std::int64_t hz = view.PilotHz[pilot - 1];
      // The upper bound is the largest value of the unsigned 32-bit field.
      if (hz < 0 || hz > 4294967295)
        return OutOfRange(PilotName(band, pilot), Fill(OPERATOR_TEXT("Operator", "%1 MHz"), {DescribePilot(hz)}));
      (pilot == 1 ? fields.Pilot1Hz : fields.Pilot2Hz) = static_cast<std::uint32_t>(hz);
    }
    SetBand(out, band, fields);
  }
  outcome.Result = CommitOutcome::Kind::Ready;
  outcome.Settings = out;
  return outcome;
}

// Brings the view into line with what is known of the generator after an exchange. Settings that
// were confirmed or read back replace the held ones, while typing is kept as ShowKeepingTyping
// allows.
void SettingsEditor::Take(const Learnt& learnt) {
  switch (learnt.What) {
    case Learnt::Kind::Confirmed:
    case Learnt::Kind::Held: ShowKeepingTyping(learnt.Settings); break;
    case Learnt::Kind::Kept: break;
    case Learnt::Kind::NotWritten:
      // Nothing reached the generator, so the view returns to the settings it still holds. If none
      // are known, the view stays as it is.
      if (settingsRead_) ShowKeepingTyping(settings_);
      break;
    case Learnt::Kind::Unknown:
      // What was sent stays shown until the generator is read again.
      settingsRead_ = false;
      // The marks are cleared, but the view keeps its values, while Known reports nothing until
      // settings are shown again.
      lowEdit_ = highEdit_ = BandEdit{};
      break;
  }
}

}  // namespace tessaline
