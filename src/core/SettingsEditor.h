#pragma once
// The editing model: what the window shows of a generator's settings (the
// selected TV standard with its band lists and limits; per band the on/off
// state, the selected channel and code, the level and pilot texts and whether
// its pilots are typed) and the operator's actions on it, collected back into
// a settings record for a write. The window is a view over it; the command
// line changes a generator through it as an operator would.

#include <optional>
#include <string>
#include <vector>

#include "core/BandLists.h"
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
  std::string Level;   // dBmV text
  std::string Pilot1;  // MHz text
  std::string Pilot2;
};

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
  int StandardIndex() const { return standardIndex_; }  // -1: no standard selected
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
  void ChangeStandard(int index);
  void SetOn(Band band, bool on);
  // True when the change commits: a channel, not "- Customized -" (which
  // only frees the pilots for typing).
  bool SelectChannel(Band band, int index);
  void SelectCode(Band band, int index);
  void StepLevel(Band band, bool up);
  // A pilot edit's new text (pilot 1 or 2); `marksEdit` when the operator's
  // focus is in that edit, as typing there counts as a change.
  void SetPilotText(Band band, int pilot, const std::string& text, bool marksEdit);
  // A level typed as text, as the command line gives it.
  void SetLevelText(Band band, const std::string& dbmv);

  // A whole settings record (a profile) as operator actions: its standard,
  // then per band the channel, code, on/off, level and, for a customized
  // band, the pilots. Levels are converted from the record's Hardware to
  // this device's. The reason when the record cannot be shown, else nullopt.
  std::optional<std::string> ApplySettings(const TDeviceSettings& wanted);

  // The check of the pilots the operator can type (bands in customized mode),
  // as Enter and every commit run it: an empty or unreadable text gives that
  // edit's message; a value outside the band is moved onto the nearer limit
  // and its text rewritten with three decimals. Stops at the first bad edit.
  std::optional<std::string> CheckTypedPilots();

  // Checks the typed pilots and collects the record to write; the device-
  // owned bytes and the fields the controls leave alone come from Settings().
  CommitOutcome Commit();

  // The device, read again right before a write, still holds what this
  // model last knew of it.
  bool DeviceStillHolds(const TDeviceSettings& answer) const;
  // A write of `sent` ended; only an echo that confirmed it makes it the
  // device's known settings, otherwise they must be read again.
  void WriteDone(const TDeviceSettings& sent, bool confirmed);

 private:
  BandView& MutableView(Band band);
  std::string SelectedItem(Band band) const;
  std::int32_t Tilt(Band band) const;
  void FillChannelLists();
  void UpdatePilots(Band band);
  BandSettings CollectBand(Band band, BandSettings fields) const;

  TDeviceSettings settings_;
  bool settingsRead_ = false;
  int standardIndex_ = 0;
  int currentStandard_ = 0;  // whose plan fills the band lists
  BandLists lists_;
  BandLimits limits_;
  BandView low_;
  BandView high_;
  double levelStep_ = 1.0;
  bool editPending_ = false;
};

// "Low band" / "High band", as the window's boxes name them.
const char* BandName(Band band);

}  // namespace tessaline
