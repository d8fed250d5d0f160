#pragma once
// The editing model: what the window shows of a generator's settings (the
// selected TV standard with its band lists and limits; per band the on/off
// state, the selected channel and code, the level and pilot texts and whether
// its pilots are typed) and the operator's actions on it, collected back into
// a settings record for a write. The window is a view over it; the command
// line changes a generator through it as an operator would.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/BandLists.h"
#include "core/PilotMath.h"
#include "core/SettingsReport.h"

namespace tessaline {

// What the window shows of one band.
struct BandView {
  bool On = false;
  int Channel = -1;  // selected band-list item; -1 none
  int Code = -1;     // selected code 0..3 (shown "1".."4"); -1 none
  // The pilots are the operator's to type ("- Customized -" mode): the
  // band's pilot edits accept typing and its code list is disabled.
  bool Custom = false;
  std::string Level;  // dBmV text
  // The level shown lies outside the settable 10..30 dBmV: the generator
  // holds it so, and it is shown as it is.
  bool LevelOutside = false;
  std::string Pilot1;  // MHz text
  std::string Pilot2;
};

// One of a band's edits: pilot 1 or 2, or 0 for the level.
struct EditRef {
  Band BandOf = Band::Low;
  int Field = 0;
  bool operator==(const EditRef&) const = default;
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
// A band's pilot limits in whole hertz.
std::pair<std::int64_t, std::int64_t> PilotLimitsHz(const BandLimits& limits, Band band);

// What a commit came to.
struct CommitOutcome {
  enum class Kind {
    NotReady,  // nothing changed yet, or a band list without a selection: nothing to do
    Refused,   // Message says why; nothing may be sent
    Ready,     // Settings is the record to write
  };
  Kind Result = Kind::NotReady;
  std::string Message;
  TDeviceSettings Settings;
  // Refused for what the operator typed into this edit; nothing of the
  // generator's was in the way.
  std::optional<EditRef> Edit;
  // The typed value lay outside its range: the edit now shows the nearer
  // limit, which the next commit sends.
  bool Offered = false;
};

class SettingsEditor {
 public:
  static constexpr int CodeCount = 4;

  // What the window shows before any answer: NTSC, the first channel of
  // both bands, both off, no code, empty texts, nothing read yet.
  SettingsEditor();

  // The settings last accepted from the device or confirmed by its echo.
  const TDeviceSettings& Settings() const { return settings_; }
  // The device's settings are known: an answer was accepted and no write
  // has failed since. Nothing may be written before.
  bool SettingsRead() const { return settingsRead_; }
  int StandardIndex() const { return standardIndex_; }    // -1: no standard selected
  int ListsStandard() const { return currentStandard_; }  // whose plan fills the band lists
  const BandLimits& Limits() const { return limits_; }
  const std::vector<std::string>& Items(Band band) const;
  const BandView& View(Band band) const;
  double LevelStep() const { return levelStep_; }
  bool EditPending() const { return editPending_; }
  void ClearEditPending() { editPending_ = false; }  // the window has been shown

  // An accepted answer of the device: shown whole, the band lists refilled
  // for its standard. Marks nothing as edited.
  void ShowDeviceSettings(const TDeviceSettings& settings);

  // The operator's actions; each marks an edit.
  // A new standard: both bands off, each on its first channel in channel
  // mode, its pilots from that channel and its code.
  void ChangeStandard(int index);
  void SetOn(Band band, bool on);
  // True when the change commits: a channel, not "- Customized -" (which
  // frees the pilots for typing, keeps the pilots the band has, and goes
  // with the next commit).
  bool SelectChannel(Band band, int index);
  void SelectCode(Band band, int index);
  // One step of the generator's resolution; from a level outside 10..30
  // dBmV one step toward that range, whichever the arrow.
  void StepLevel(Band band, bool up);
  // A pilot edit's new text (pilot 1 or 2); `marksEdit` when the operator's
  // focus is in that edit, as typing there counts as a change.
  void SetPilotText(Band band, int pilot, const std::string& text, bool marksEdit);
  // A level typed as text ("." or "," before the decimals).
  void SetLevelText(Band band, const std::string& dbmv);

  // A whole settings record (a profile) as operator actions: its standard,
  // then per band the channel, code, on/off, level and, for a customized
  // band, the pilots. Levels are converted from the record's Hardware to
  // this device's and must be levels it can hold, within 10..30 dBmV; the
  // pilots of a customized band are taken in whole kHz and must lie within
  // the band. The reason when the record cannot be taken, else nullopt.
  std::optional<std::string> ApplySettings(const TDeviceSettings& wanted);

  // Checks what the operator typed (pilots and levels) and collects the
  // record to write: every field the operator did not change, and the
  // device-owned bytes, exactly as Settings() holds them. A typed value is
  // checked as Enter checks it: an empty or unreadable text is refused with
  // what is allowed; a value outside its range is refused and the nearer
  // limit offered in its edit; valid texts are rewritten as shown.
  // Stops at the first bad edit.
  CommitOutcome Commit();

  // The device, read again right before a write, still holds what this
  // model last knew of it.
  bool DeviceStillHolds(const TDeviceSettings& answer) const;
  // A write of `sent` ended; only an echo that confirmed it makes it the
  // device's known settings, otherwise they must be read again.
  void WriteDone(const TDeviceSettings& sent, bool confirmed);

 private:
  // Where a value that a commit sends comes from.
  enum class Origin {
    Held,     // the generator's, sent back exactly as it holds it
    Changed,  // the operator's action: a step, a channel or code (pilots)
    Typed,    // typed by the operator, checked before it is sent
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
  void ShowLevel(Band band, double dbmv);
  void ShowHeldLevel(Band band);
  void TypePilot(Band band, int pilot, const std::string& text);
  std::optional<CommitOutcome> CheckTyped();
  std::optional<CommitOutcome> CheckTypedLevel(Band band);
  std::optional<CommitOutcome> CheckTypedPilot(Band band, int pilot);
  BandSettings CollectBand(Band band, BandSettings fields) const;

  TDeviceSettings settings_;
  bool settingsRead_ = false;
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

// "Low band" / "High band", as the window's boxes name them.
const char* BandName(Band band);

}  // namespace tessaline
