#pragma once
// The editing model: what the window shows of a generator's settings (the
// selected TV standard with its band lists and limits; per band the on/off
// state, the selected channel and code, the level and pilots as values, and
// per edit what the operator typed, read and checked once) and the
// operator's actions on it, collected back into a settings record for a
// write. The window is a view over it; the command
// line changes a generator through it as an operator would.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/BandLists.h"
#include "core/Describe.h"
#include "core/Expected.h"
#include "core/PilotMath.h"
#include "core/SettingsReport.h"

namespace tessaline {

// One of a band's edits: pilot 1 or 2, or 0 for the level.
struct EditRef {
  Band BandOf = Band::Low;
  int Field = 0;
  bool operator==(const EditRef&) const = default;
};

// What one edit holds: the field's value, or what the operator typed there,
// parsed and checked once as it was typed.
enum class EntryState {
  Held,     // nothing typed: the edit shows the field's value
  Typed,    // a valid value within its range (Value); Enter sends it
  Refused,  // not a value that can be sent (Reason); Enter says why
  Offered,  // typed outside its range: the nearer limit (Value) is shown, and Enter sends it
};
struct Entry {
  EntryState State = EntryState::Held;
  std::string Text;        // Typed and Refused: as typed
  std::int64_t Value = 0;  // hertz of a pilot, millionths of a dBmV of a level
  // Refused because it lies outside its range: Value is the nearer limit,
  // which Enter offers.
  bool Outside = false;
  std::string Reason;  // Refused and Offered: what the operator is told
};

// What the window shows of one band: values, never texts.
struct BandView {
  bool On = false;
  int Channel = -1;  // selected band-list item; -1 none
  int Code = -1;     // selected code 0..3 (shown "1".."4"); -1 none
  // The pilots are the operator's to type ("- Customized -" mode): the
  // band's pilot edits accept typing and its code list is disabled.
  bool Custom = false;
  // A channel was chosen while the band's code byte is none of the four:
  // its pilots need a code, and the change waits for one.
  bool CodeWanted = false;
  double LevelDbmv = 0.0;
  std::int64_t PilotHz[2] = {0, 0};
  Entry Entries[3];  // the level's, pilot 1's and pilot 2's

  const Entry& EntryOf(int field) const { return Entries[field]; }
  // The level shown lies outside the settable 10..30 dBmV: the generator
  // holds it so, and it is shown as it is.
  bool LevelOutside() const;
};

// What the operator typed into one pilot edit, read against the band's
// limits in hertz.
struct TypedPilot {
  enum class Kind { Empty, Unreadable, Outside, Inside };
  Kind Result = Kind::Empty;
  std::uint32_t Hz = 0;  // Inside: the value; Outside: the nearer limit
};
// MHz with "." or "," before at most three decimals (whole kHz), compared
// exactly with the limits.
TypedPilot ReadTypedPilot(std::string_view text, std::int64_t minHz, std::int64_t maxHz);
// A band's limits for a typed pilot in whole hertz: all that the band's
// channels of the standard's plan give with any code, from the lowest
// centre less 3 MHz and 5 kHz to the highest centre plus 3 MHz and 5 kHz.
std::pair<std::int64_t, std::int64_t> PilotLimitsHz(int tvStandard, Band band);

// What a commit, or Enter in an edit, came to.
struct CommitOutcome {
  enum class Kind {
    NotReady,  // nothing to send
    Refused,   // Message says why; nothing may be sent
    Ready,     // Settings is the record to write (Enter: commit now)
  };
  Kind Result = Kind::NotReady;
  std::string Message;
  TDeviceSettings Settings;
  // Refused for what the operator typed into this edit; nothing of the
  // generator's was in the way.
  std::optional<EditRef> Edit;
  // The typed value lay outside its range: the edit now shows the nearer
  // limit, which the next Enter sends.
  bool Offered = false;
};

// What a commit through the generator session taught the model of the
// generator's settings.
struct Learnt {
  enum class Kind {
    Kept,        // nothing to learn: the model stays as it is (a refusal to mend)
    NotWritten,  // nothing was written: the model shows again what it knew
    Confirmed,   // Settings were written and confirmed by the echo
    Held,        // the generator was found to hold Settings
    Unknown,     // a write went out unconfirmed: the settings must be read again
  };
  Kind What = Kind::Kept;
  TDeviceSettings Settings;
};

class SettingsEditor {
 public:
  static constexpr int CodeCount = 4;

  // What the window shows before any answer: NTSC, the first channel of
  // both bands, both off, no code, no values, nothing read yet.
  SettingsEditor();

  // The settings last accepted from the device or confirmed by its echo.
  const TDeviceSettings& Settings() const { return settings_; }
  // The device's settings are known: an answer was accepted and no write
  // has failed since. Nothing may be written before.
  bool SettingsRead() const { return settingsRead_; }
  // What the generator is known to hold, for the session's check before a
  // write; nullopt while it must be read first.
  std::optional<TDeviceSettings> Known() const;
  // The bands hold values to show: an answer was shown or the operator acted.
  bool HasValues() const { return hasValues_; }
  int StandardIndex() const { return standardIndex_; }    // -1: no standard selected
  int ListsStandard() const { return currentStandard_; }  // whose plan fills the band lists
  const BandLimits& Limits() const { return limits_; }
  const std::vector<std::string>& Items(Band band) const;
  const BandView& View(Band band) const;
  double LevelStep() const { return levelStep_; }
  bool EditPending() const { return editPending_; }
  void ClearEditPending() { editPending_ = false; }  // the window has been shown
  // What an edit shows: its typing, an offered limit, or the field's value.
  std::string Text(EditRef edit) const;
  // Some edit holds typing that was not sent.
  bool HasTyping() const;
  // A choice waits for more before it can be sent: a band's new channel
  // waits for a code, or its "- Customized -" for pilots typed and entered.
  bool ChoicePending() const;

  // An accepted answer of the device: shown whole, the band lists refilled
  // for its standard, any typing dropped. Marks nothing as edited.
  void ShowDeviceSettings(const TDeviceSettings& settings);

  // The same generator, read again: its settings shown, and the typing not
  // yet sent kept, with the "- Customized -" chosen for typed pilots (so
  // that Enter still sends them). Marks nothing else as edited.
  void ReadAgain(const TDeviceSettings& settings);

  // The operator's actions; each marks an edit. None sends a value typed
  // into an edit: that goes only with Enter in it (Accept).
  // A new standard: both bands off, each on its first channel in channel
  // mode, its pilots from that channel and its code; typing is dropped.
  // True when the change commits; false when a band's code byte is none of
  // the four, so that its channel waits for a code (CodeWanted).
  bool ChangeStandard(int index);
  void SetOn(Band band, bool on);
  // True when the change commits: a channel, not "- Customized -" (which
  // frees the pilots for typing, keeps the pilots the band has, and goes
  // with Enter in a pilot edit), with a code to make its pilots (else it
  // waits for one: CodeWanted).
  bool SelectChannel(Band band, int index);
  void SelectCode(Band band, int index);
  // One step of the generator's resolution, from the level shown or from a
  // valid typed level; from a level outside 10..30 dBmV one step toward that
  // range, whichever the arrow. Typing that cannot be sent is not stepped
  // from: the reason, and nothing changes.
  Expected<void> StepLevel(Band band, bool up);
  // The operator typed (or pasted) into an edit: its whole text, read once.
  void Type(EditRef edit, const std::string& text);
  // The edit goes back to what the generator holds (Esc, leaving it). For a
  // pilot, both pilots of the band: they are one group.
  void Revert(EditRef edit);
  // Enter in an edit: its typed value (both pilots of a customized band)
  // goes with the next commit (Ready), or the reason it cannot (Refused; a
  // value outside its range becomes the nearer limit, Offered, which the
  // next Enter sends). NotReady when nothing was typed there.
  CommitOutcome Accept(EditRef edit);

  // A whole settings record (a profile) as operator actions: its standard,
  // then per band the channel, code, on/off, level and, for a customized
  // band, the pilots. Levels are converted from the record's Hardware to
  // this device's and must be levels it can hold, within 10..30 dBmV; the
  // pilots of a customized band are taken in whole kHz and must lie within
  // the band. Fails with the reason when the record cannot be taken.
  Expected<void> ApplySettings(const TDeviceSettings& wanted);

  // Collects the record to write: what the operator changed (and accepted
  // with Enter), with every other field and the device-owned bytes exactly
  // as Settings() holds them. Refused when a changed value does not fit its
  // field or no standard is selected.
  CommitOutcome Commit() const;

  // What the session's commit learnt, in one call: a confirmed write
  // becomes the known settings; settings found on the generator are shown;
  // after an unconfirmed write they are unknown; with nothing written the
  // model shows again what it knew; a refusal is kept for the operator. Typing not part of the commit stays.
  void Take(const Learnt& learnt);

 private:
  // Where a value that a commit sends comes from.
  enum class Origin {
    Held,     // the generator's, sent back exactly as it holds it
    Changed,  // the operator's action: a step, a channel or code, Enter
  };
  struct BandEdit {
    bool On = false;
    bool Channel = false;
    bool Code = false;
    Origin Level = Origin::Held;
    Origin Pilots[2] = {Origin::Held, Origin::Held};
  };

  BandView& MutableView(Band band);
  BandEdit& Edit(Band band) { return band == Band::Low ? lowEdit_ : highEdit_; }
  const BandEdit& Edit(Band band) const { return band == Band::Low ? lowEdit_ : highEdit_; }
  std::string SelectedItem(Band band) const;
  std::int32_t Tilt(Band band) const;
  double Resolution() const { return LevelResolution(settings_.Hardware); }
  void FillChannelLists();
  void UpdatePilots(Band band);
  void ShowHeldLevel(Band band);
  // Shows `settings` and keeps the typing of entries not yet sent.
  void ShowKeepingTyping(const TDeviceSettings& settings);
  Entry ReadLevel(Band band, const std::string& text) const;
  Entry ReadPilot(Band band, int pilot, const std::string& text) const;
  // Enter on one entry: nullopt when it can go, else the refusal.
  std::optional<CommitOutcome> AcceptEntry(Band band, int field);
  BandSettings CollectBand(Band band, BandSettings fields) const;

  TDeviceSettings settings_;
  bool settingsRead_ = false;
  bool hasValues_ = false;
  int standardIndex_ = 0;
  int currentStandard_ = 0;  // whose plan fills the band lists
  BandLists lists_;
  BandLimits limits_;
  BandView low_;
  BandView high_;
  BandEdit lowEdit_;
  BandEdit highEdit_;
  double levelStep_ = 1.0;
  bool editPending_ = false;
};

}  // namespace tessaline
