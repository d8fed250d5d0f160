/*
 * Turns each operator action into a change of the editing model, an exchange with the generator or
 * a refusal, and hands back how it ended. Do picks the path; changes bound for the device meet in
 * Commit, which sends them through the session and keeps the confirmed write per generator for
 * Undo. Settings found on a device go through ShowHeld, which decides whether typing stays. The
 * field helpers at the top let Undo and the handling of changes made elsewhere compare two records
 * field by field. Discovery's events, wired in the constructor, feed ShowHeld and DevicesChanged.
 */
#include "service/GeneratorService.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/OperatorText.h"

namespace tessaline {
namespace {

// The pilots' edits are fields 1 and 2, written as plain numbers below.
constexpr int LevelEdit = 0;  // EditRef::Field of a band's level

// The program-owned fields of a record, one by one: the standard, then per
// band on/off, channel, code, level and both pilots. What a write changed
// and what an undo puts back are counted in these.
constexpr int BandFields = 6;
// 13 in all: index 0 is the standard, 1 to 6 the low band, 7 to 12 the high band.
constexpr int FieldCount = 1 + 2 * BandFields;
// The order gives each field its offset in its band, and the enum is unscoped so that it adds to
// an int; a new field needs BandFields raised and a case in both switches below.
enum BandField { OnField, ChannelField, CodeField, LevelField, Pilot1Field, Pilot2Field };

// The high band's level is 1 + 6 + 3 = 10; the accessors below undo this with (10 - 1) % 6 = 3.
int FieldIndex(Band band, BandField field) { return 1 + (band == Band::Low ? 0 : BandFields) + field; }

// Every field is widened to 32 bits, so bytes and pilot frequencies compare alike. `index` must
// lie in 0 to FieldCount - 1.
std::uint32_t FieldValue(const TDeviceSettings& settings, int index) {
  if (index == 0) return settings.TvStandard;
  const BandSettings fields = GetBand(settings, index <= BandFields ? Band::Low : Band::High);
  switch ((index - 1) % BandFields) {
    case OnField: return fields.On;
    case ChannelField: return fields.Channel;
    case CodeField: return fields.Code;
    case LevelField: return fields.Level;
    case Pilot1Field: return fields.Pilot1Hz;
    default: return fields.Pilot2Hz;
  }
}

// The inverse of FieldValue. Byte fields are cut to eight bits, which loses nothing as long as the
// value came from FieldValue for the same index, as it does in Undo.
void SetFieldValue(TDeviceSettings& settings, int index, std::uint32_t value) {
  if (index == 0) {
    settings.TvStandard = static_cast<std::uint8_t>(value);
    return;
  }
  const Band band = index <= BandFields ? Band::Low : Band::High;
  // The whole band is fetched, one member changed and the band put back, so its other five fields
  // stay as they were.
  BandSettings fields = GetBand(settings, band);
  const auto byte = static_cast<std::uint8_t>(value);
  switch ((index - 1) % BandFields) {
    case OnField: fields.On = byte; break;
    case ChannelField: fields.Channel = byte; break;
    case CodeField: fields.Code = byte; break;
    case LevelField: fields.Level = byte; break;
    case Pilot1Field: fields.Pilot1Hz = value; break;
    default: fields.Pilot2Hz = value; break;
  }
  SetBand(settings, band, fields);
}

// Whether what one edit shows was changed between `before` and `after`:
// a level by its byte, the pilots by their values or the band's channel;
// the standard changes what every edit means.
bool EditChanged(EditRef edit, const TDeviceSettings& before, const TDeviceSettings& after) {
  // Hardware is not among the counted fields, so it is compared here by itself.
  if (before.TvStandard != after.TvStandard || before.Hardware != after.Hardware) return true;
  const auto differs = [&](BandField field) {
    const int index = FieldIndex(edit.BandOf, field);
    return FieldValue(before, index) != FieldValue(after, index);
  };
  if (edit.Field == LevelEdit) return differs(LevelField);
  // A change of only the code byte or the on/off byte does not count: typed pilots then still mean
  // the same.
  return differs(ChannelField) || differs(Pilot1Field) || differs(Pilot2Field);
}

ActionResult Result(ActionResult::Kind kind) {
  ActionResult result;
  result.What = kind;
  return result;
}

}  // namespace

namespace {

// The defaults fill what a kind does not use; Do reads only the members that belong to the kind.
Action Make(Action::Kind kind, Band band = Band::Low, int index = 0, bool on = false) {
  Action action;
  action.What = kind;
  action.BandOf = band;
  action.Index = index;
  action.On = on;
  return action;
}

Action OnEdit(Action::Kind kind, EditRef edit, std::string text = {}) {
  Action action = Make(kind);
  action.Edit = edit;
  action.Text = std::move(text);
  return action;
}

}  // namespace

Action Action::StandardOf(int index) { return Make(Kind::Standard, Band::Low, index); }
Action Action::Switch(Band band, bool on) { return Make(Kind::OnOff, band, 0, on); }
Action Action::ChannelOf(Band band, int index) { return Make(Kind::Channel, band, index); }
Action Action::CodeOf(Band band, int index) { return Make(Kind::Code, band, index); }
// The direction travels in On: true is a step up.
Action Action::Step(Band band, bool up) { return Make(Kind::LevelStep, band, 0, up); }
Action Action::TypeInto(EditRef edit, std::string text) { return OnEdit(Kind::Type, edit, std::move(text)); }
Action Action::EnterIn(EditRef edit) { return OnEdit(Kind::Enter, edit); }
Action Action::RevertEdit(EditRef edit) { return OnEdit(Kind::Revert, edit); }
Action Action::ProfileOf(const TDeviceSettings& settings) {
  Action action = Make(Kind::Profile);
  action.Settings = settings;
  return action;
}
Action Action::UndoLast() { return Make(Kind::Undo); }
Action Action::ReadAgain() { return Make(Kind::Read); }
Action Action::Choose(std::string pathOrSerial) {
  Action action = Make(Kind::ChooseGenerator);
  action.Text = std::move(pathOrSerial);
  return action;
}

// The lambdas keep `this`, which holds because the service can be neither copied nor moved. The
// session and discovery are built from the link and controller, so those must stay declared before
// them in the class.
GeneratorService::GeneratorService(HidBackend& backend, std::chrono::milliseconds transferWait)
    : controller_(backend), link_(transferWait) {
  controller_.OnArrival = [this](const HidDeviceRef& device) { discovery_.Arrival(device); };
  controller_.OnRemoval = [this](const HidDeviceRef& device) { discovery_.Removal(device); };
  controller_.OnDeviceChange = [this] { discovery_.DeviceChange(); };
  controller_.OnEnumerate = [this](const HidDeviceRef& device, int index) {
    return discovery_.Enumerate(device, index);
  };
  controller_.OnDeviceDataError = [this](const HidDeviceRef& device, const std::string& message) {
    discovery_.DeviceDataError(device, message);
  };
  discovery_.OnConnectionChanged = [this] { DevicesChanged(); };
  // The model is brought up to date first, so that a listener of OnSettingsFound already sees the
  // new settings.
  discovery_.OnSettingsRead = [this](const TDeviceSettings& settings) {
    ShowHeld(settings);
    if (OnSettingsFound) OnSettingsFound();
  };
  discovery_.OnNotice = [this](const std::string& message) {
    Tell({ServiceNotice::Kind::DeviceProblem, message, {}, Band::Low});
  };
  discovery_.OnTakeOver = [this](const std::string& message) {
    Tell({ServiceNotice::Kind::TakeOver, message, Current(), Band::Low});
  };
}

// Needs both a device on the link and discovery's word that it is connected; with either missing
// the id is empty.
GeneratorId GeneratorService::Current() const {
  const HidDeviceRef device = link_.CurrentDevice();
  if (device == nullptr || !InUse()) return {};
  return {device->Info().SerialNumber, device->Info().Path};
}

// With no generator in use Current() is the empty id, and the InUse test keeps that key from
// giving an answer.
std::optional<TDeviceSettings> GeneratorService::LastConfirmed() const {
  const auto found = lastConfirmed_.find(Current());
  if (found == lastConfirmed_.end() || !InUse()) return std::nullopt;
  return found->second;
}

bool GeneratorService::LiveReadAllowed() const {
  return InUse() && model_.SettingsRead() && !model_.HasTyping() && !model_.ChoicePending();
}

// Does not ask LiveReadAllowed itself; that is up to the caller.
SessionResult GeneratorService::ReadLive() {
  const SessionResult result = session_.Read();
  if (result.Outcome == SessionOutcome::Read && *result.Held != model_.Settings()) ShowHeld(*result.Held);
  return result;
}

// Unlike ReadLive, passes on settings equal to the model's too: they still have to be shown when
// they come from another generator or the model's settings do not count as read.
SessionResult GeneratorService::Read() {
  const SessionResult result = session_.Read();
  if (result.Outcome == SessionOutcome::Read) ShowHeld(*result.Held);
  return result;
}

ActionResult GeneratorService::Do(const Action& action) {
  using Kind = Action::Kind;
  // These two come before the InUse test because they are the ways to get a generator when there
  // is none.
  if (action.What == Kind::Read) return ReadAction();
  if (action.What == Kind::ChooseGenerator) return ChooseGenerator(action.Text);
  if (!InUse()) return Result(ActionResult::Kind::NoGenerator);
  // What was decided against another generator is not done to this one.
  if (!action.About.Empty() && action.About != Current()) {
    ActionResult dropped = Result(ActionResult::Kind::Dropped);
    dropped.About = action.About;
    return dropped;
  }
  const Band band = action.BandOf;
  // Choosing the item shown, with nothing waiting, is no change.
  const bool chosenAgain =
      !model_.ChoicePending() && ((action.What == Kind::Channel && action.Index == model_.View(band).Channel) ||
                                  (action.What == Kind::Code && action.Index == model_.View(band).Code));
  // While a choice is pending, the item shown is not yet what was sent, so picking it again goes
  // on to the model.
  if (chosenAgain) return Result(ActionResult::Kind::NoChange);
  switch (action.What) {
    case Kind::Standard: return ChangeStandard(action);
    case Kind::OnOff: model_.SetOn(band, action.On); return Commit();
    case Kind::Channel: {
      // True means the choice is complete and can be sent. Otherwise it lacks a code (Waiting) or,
      // with no code wanted, is only taken into the model, and the event that Commit would have
      // fired is fired here.
      if (model_.SelectChannel(band, action.Index)) return Commit();
      ModelChanged();
      ActionResult waiting =
          Result(model_.View(band).CodeWanted ? ActionResult::Kind::Waiting : ActionResult::Kind::Taken);
      waiting.BandOf = band;
      return waiting;
    }
    case Kind::Code: model_.SelectCode(band, action.Index); return Commit();
    case Kind::LevelStep: {
      if (const Expected<void> stepped = model_.StepLevel(band, action.On); !stepped) {
        ActionResult refused = Result(ActionResult::Kind::Refused);
        refused.Refusal.Result = CommitOutcome::Kind::Refused;
        refused.Refusal.Message = stepped.Reason();
        return refused;
      }
      return Commit();
    }
    // Typing and reverting stay in the model: both leave the switch for the shared end, which
    // fires the event and answers Taken.
    case Kind::Type: model_.Type(action.Edit, action.Text); break;
    case Kind::Revert: model_.Revert(action.Edit); break;
    case Kind::Enter: return Enter(action.Edit);
    case Kind::Profile: {
      // Tried on a copy: the record's actions change the model one by one,
      // and a refusal half way must leave nothing of them.
      SettingsEditor applied = model_;
      if (const Expected<void> taken = applied.ApplySettings(action.Settings); !taken) {
        ActionResult refused = Result(ActionResult::Kind::Refused);
        refused.Refusal.Result = CommitOutcome::Kind::Refused;
        refused.Refusal.Message = taken.Reason();
        return refused;
      }
      model_ = std::move(applied);
      return Commit();
    }
    case Kind::Undo: return Undo();
    // Both were answered at the top; they are named so that the switch covers every kind.
    case Kind::Read:
    case Kind::ChooseGenerator: break;
  }
  ModelChanged();
  return Result(ActionResult::Kind::Taken);
}

ActionResult GeneratorService::ChangeStandard(const Action& action) {
  // The standard held already is no change: asking would only offer to
  // switch both bands off.
  if (action.Index == model_.StandardIndex()) return Result(ActionResult::Kind::NoChange);
  // The first call changes nothing and names the generator asked about. Sent back with that About,
  // the answer is dropped by Do if another generator has come into use meanwhile.
  if (askStandardChange_ && !action.Answered) {
    ActionResult ask = Result(ActionResult::Kind::AskFirst);
    ask.About = Current();
    return ask;
  }
  // Nothing here sets this back to true, so the question stays off for the life of the service,
  // even if this change ends up waiting or refused.
  if (action.Answered && !action.AskAgain) askStandardChange_ = false;
  if (model_.ChangeStandard(action.Index)) return Commit();
  ModelChanged();
  ActionResult waiting = Result(ActionResult::Kind::Waiting);
  // The low band is named first when both want a code; the high band is named once the low one has
  // its own.
  waiting.BandOf = model_.View(Band::Low).CodeWanted ? Band::Low : Band::High;
  return waiting;
}

ActionResult GeneratorService::Enter(EditRef edit) {
  // The typing that Enter sends, to be given back should the generator
  // turn out to have been changed elsewhere in other fields only.
  std::vector<std::pair<EditRef, std::string>> typed;
  // Enter in either pilot edit concerns the pair, so the texts of both are kept; a level stands
  // alone.
  for (const int field : edit.Field == LevelEdit ? std::vector<int>{LevelEdit} : std::vector<int>{1, 2}) {
    const Entry& entry = model_.View(edit.BandOf).EntryOf(field);
    if (entry.State != EntryState::Held) typed.emplace_back(EditRef{edit.BandOf, field}, entry.Text);
  }
  // Taken before Accept and Commit, since the commit may replace what the model knows, and the
  // comparison below needs the older state.
  const std::optional<TDeviceSettings> known = model_.Known();
  const CommitOutcome accepted = model_.Accept(edit);
  if (accepted.Result == CommitOutcome::Kind::NotReady) return Result(ActionResult::Kind::NoChange);
  if (accepted.Result == CommitOutcome::Kind::Refused) {
    ModelChanged();  // an offered limit is shown
    ActionResult refused = Result(ActionResult::Kind::Refused);
    refused.Refusal = accepted;
    return refused;
  }
  ActionResult result = Commit();
  const SessionResult& session = result.Session;
  // Example: a level is typed and entered while another program has switched the other band's
  // channel. The write ends as ChangedElsewhere, but this level byte is the same in both records,
  // so the text is put back and a second Enter can send it.
  if (result.What == ActionResult::Kind::Ended && session.Outcome == SessionOutcome::ChangedElsewhere && known &&
      session.Held && !EditChanged(edit, *known, *session.Held)) {
    // Pilots take typing only in a band that is Custom, and the commit may have put it back on a
    // channel; so item 0 is chosen before the texts go in.
    if (edit.Field != LevelEdit && !model_.View(edit.BandOf).Custom) model_.SelectChannel(edit.BandOf, 0);
    for (const auto& [ref, text] : typed) model_.Type(ref, text);
    ModelChanged();
  }
  return result;
}

ActionResult GeneratorService::Commit(std::optional<CommitOutcome> wanted, GeneratorSession::Reading reading) {
  // Undo brings its own outcome; for other callers the model collects its changes.
  const CommitOutcome collected = wanted ? *wanted : model_.Commit();
  // This and the id are taken before the exchange, which can change both the model and the device
  // in use; the write must be filed under the generator it was meant for.
  const std::optional<TDeviceSettings> known = model_.Known();
  const GeneratorId id = Current();
  ActionResult result = Result(ActionResult::Kind::Ended);
  result.Session = session_.CommitModel(model_, collected, reading);
  const SessionResult& session = result.Session;
  if (session.Outcome == SessionOutcome::Confirmed) {
    lastConfirmed_[id] = *session.Sent;
    // Without a known state before the write there is nothing to go back to, and an older entry
    // would restore settings from before some other write, so it is dropped. One write is kept per
    // generator: a new one replaces the last.
    if (known) {
      undoable_[id] = {*known, *session.Sent};
    } else {
      undoable_.erase(id);
    }
  }
  if (session.Outcome == SessionOutcome::ChangedElsewhere && known && session.Held) {
    // Typing of a field changed elsewhere no longer means what was meant.
    for (const Band band : {Band::Low, Band::High}) {
      for (const int field : {LevelEdit, 1, 2}) {
        const EditRef edit{band, field};
        // Judged edit by edit: a typed level goes only if that band's level, the standard or the
        // hardware changed, while typing in untouched fields stays.
        if (model_.View(band).EntryOf(field).State != EntryState::Held && EditChanged(edit, *known, *session.Held))
          model_.Revert(edit);
      }
    }
  }
  ModelChanged();
  return result;
}

// Takes back only the fields the last confirmed write changed, and only if all of them still hold
// what it put there. An undo that does not end as Confirmed keeps its entry and can be tried
// again.
ActionResult GeneratorService::Undo() {
  const GeneratorId id = Current();
  const auto found = undoable_.find(id);
  if (found == undoable_.end()) return Result(ActionResult::Kind::NothingToUndo);
  const ConfirmedWrite write = found->second;
  // What the generator holds now decides: the write is undone only where
  // it still holds what the write put there.
  const SessionResult read = Read();
  if (read.Outcome != SessionOutcome::Read) {
    ActionResult ended = Result(ActionResult::Kind::Ended);
    ended.Session = read;
    return ended;
  }
  const TDeviceSettings& held = *read.Held;
  // Starting from what is held now keeps changes made elsewhere to fields the write did not touch.
  TDeviceSettings back = held;
  // Starting from what was written, this takes over only the conflicting fields, so that the list
  // for the operator names those and no others.
  TDeviceSettings elsewhere = write.After;
  bool changed = held.Hardware != write.After.Hardware;
  for (int field = 0; field < FieldCount; ++field) {
    // Say the write took the low level byte, field 4, from 20 to 25. Still 25: `back` gets 20.
    // Found at 22: `elsewhere` gets 22 and the undo is refused.
    if (FieldValue(write.Before, field) == FieldValue(write.After, field)) continue;
    if (FieldValue(held, field) != FieldValue(write.After, field)) {
      SetFieldValue(elsewhere, field, FieldValue(held, field));
      changed = true;
    } else {
      SetFieldValue(back, field, FieldValue(write.Before, field));
    }
  }
  // One conflict refuses the whole undo; a write is not taken back in part.
  if (changed) {
    ActionResult refused = Result(ActionResult::Kind::UndoRefused);
    elsewhere.Hardware = held.Hardware;
    refused.Changed = DifferingFields(elsewhere, write.After);
    return refused;
  }
  // Built by hand, as the settings come from the comparison above and not from the model's edits.
  CommitOutcome undo;
  undo.Result = CommitOutcome::Kind::Ready;
  undo.Settings = back;
  // Nothing went between that read and this commit: it stands for the read again.
  ActionResult result = Commit(undo, GeneratorSession::Reading::JustRead);
  // An undo is undone by no second Ctrl+Z.
  if (result.Session.Outcome == SessionOutcome::Confirmed) undoable_.erase(id);
  return result;
}

// Without a generator, NoChange means that a probe was started or that devices are listed;
// NoGenerator is left for when neither holds.
ActionResult GeneratorService::ReadAction() {
  if (InUse()) {
    ActionResult result = Result(ActionResult::Kind::Ended);
    result.Session = Read();
    return result;
  }
  // With no generator in use, the devices with its IDs are probed again.
  if (discovery_.ProbeNow() || !discovery_.Generators().empty()) return Result(ActionResult::Kind::NoChange);
  return Result(ActionResult::Kind::NoGenerator);
}

ActionResult GeneratorService::ChooseGenerator(const std::string& pathOrSerial) {
  if (discovery_.SwitchTo(pathOrSerial)) return Result(ActionResult::Kind::Taken);
  ActionResult result = Result(ActionResult::Kind::NotAnswering);
  // The text goes into Path as given, even when it was a serial.
  result.About.Path = pathOrSerial;
  return result;
}

ProductionEntry GeneratorService::Provision(ProductionLine& line, const HidDeviceRef& generator) {
  const HidDeviceInfo info = generator->Info();
  // The session works on the link's current device, so the one to be provisioned must be switched
  // to first; a failed switch is entered in the line as a failure and nothing is written.
  if (generator != link_.CurrentDevice() && !discovery_.SwitchTo(info.Path)) {
    return line.Fail(info,
                     Fill(OPERATOR_TEXT("Operator", "%1: the device did not answer as a generator."), {info.Path}));
  }
  ProductionEntry entry = line.Provision(session_, info);
  // Keyed by what the line's entry reports, not by Current().
  const GeneratorId id{entry.Serial, entry.Path};
  if (entry.Confirmed && entry.Settings) {
    lastConfirmed_[id] = *entry.Settings;
    undoable_.erase(id);  // the line's write is no operator's to undo
  }
  // The model shows the generator in use, so the result is left out if the link has moved to
  // another device meanwhile.
  if (entry.Settings && generator == link_.CurrentDevice()) ShowHeld(*entry.Settings);
  return entry;
}

void GeneratorService::ShowHeld(const TDeviceSettings& settings) {
  const GeneratorId now = Current();
  // Compared with the generator whose settings are on show, not with current_, which follows
  // device changes and may already have moved on.
  const bool another = now != shown_;
  // The same settings read again change nothing, and leave a choice that
  // waits for more (a code, pilots) as it is.
  if (!another && model_.SettingsRead() && settings == model_.Settings()) return;
  // What the operator typed or chose belongs to the generator it was meant for.
  const bool dropped = another && (model_.HasTyping() || model_.ChoicePending());
  const auto typedPilots = [this](Band band) {
    const BandView& view = model_.View(band);
    return view.Custom && (view.EntryOf(1).State != EntryState::Held || view.EntryOf(2).State != EntryState::Held);
  };
  // Noted before the model takes the new settings, since afterwards the lost typing could no
  // longer be seen.
  const bool pilotsTyped[2] = {typedPilots(Band::Low), typedPilots(Band::High)};
  shown_ = now;
  // Another generator replaces everything in the model; the same one read again lets typing stay.
  if (another) {
    model_.ShowDeviceSettings(settings);
  } else {
    model_.ReadAgain(settings);
  }
  ModelChanged();
  // Told after the model event, so views already show the new state. This notice covers lost
  // pilots too, hence the return.
  if (dropped) return Tell({ServiceNotice::Kind::TypingDropped, {}, now, Band::Low});
  // Typed pilots of a band that the generator, read again, holds on a
  // channel take no typing there.
  for (const Band band : {Band::Low, Band::High}) {
    // Still Custom means the typed pilots are still there. Otherwise one notice goes out, for the
    // low band first.
    if (!pilotsTyped[band == Band::Low ? 0 : 1] || model_.View(band).Custom) continue;
    return Tell({ServiceNotice::Kind::PilotsDropped, {}, now, band});
  }
}

void GeneratorService::DevicesChanged() {
  const GeneratorId now = Current();
  if (now != current_) {
    // Stored before the event, so a listener that sets off another device change does not get the
    // same change announced twice.
    current_ = now;
    if (OnGeneratorChanged) OnGeneratorChanged();
  }
  if (OnDevicesChanged) OnDevicesChanged();
}

void GeneratorService::ModelChanged() {
  if (OnModelChanged) OnModelChanged();
}

void GeneratorService::Tell(ServiceNotice notice) {
  if (OnNotice) OnNotice(notice);
}

}  // namespace tessaline
