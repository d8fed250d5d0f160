#pragma once
// The generator service: per process, the one owner of the generator in use
// and of all that is known of it. It holds the device stack (the HID
// controller, the link with its worker, the generator session and
// discovery), the editing model (what the generator holds and each field's
// edit state), the write history per generator (the last confirmed write,
// and the undo of it) and the rule of when a live read may go out. Views
// hand it the operator's actions as values, get each action's result as a
// value and follow its events; none of them keeps a state of its own about
// the generator in use.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Describe.h"
#include "core/ProductionRecord.h"
#include "core/SettingsEditor.h"
#include "core/SettingsReport.h"
#include "device/DeviceLink.h"
#include "device/GeneratorDiscovery.h"
#include "device/GeneratorSession.h"
#include "device/HidController.h"
#include "device/ProductionLine.h"

namespace tessaline {

// Which generator: its serial and path; both empty for none.
struct GeneratorId {
  std::string Serial;
  std::string Path;
  bool Empty() const { return Path.empty() && Serial.empty(); }
  auto operator<=>(const GeneratorId&) const = default;
};

// One operator action, as a value.
struct Action {
  enum class Kind {
    Standard,         // Index: the standard's list item
    OnOff,            // BandOf, On
    Channel,          // BandOf, Index: the band-list item
    Code,             // BandOf, Index: 0..3
    LevelStep,        // BandOf, On: up
    Type,             // Edit, Text: the edit's whole text
    Enter,            // Edit
    Revert,           // Edit: back to what the generator holds
    Profile,          // Settings: a whole record taken as the operator's actions
    Undo,             // the last confirmed write to the generator in use, undone
    Read,             // read again; with no generator in use, look for one
    ChooseGenerator,  // Text: a path or serial
  };
  Kind What = Kind::Read;
  Band BandOf = Band::Low;
  int Index = 0;
  bool On = false;
  EditRef Edit;
  std::string Text;
  TDeviceSettings Settings;
  // The generator the action was decided against, when the operator was
  // asked first (a question, a file dialog); empty: the one in use now.
  GeneratorId About;
  // Standard: the operator answered the question with yes; AskAgain false:
  // and not to be asked again.
  bool Answered = false;
  bool AskAgain = true;

  static Action StandardOf(int index);
  static Action Switch(Band band, bool on);
  static Action ChannelOf(Band band, int index);
  static Action CodeOf(Band band, int index);
  static Action Step(Band band, bool up);
  static Action TypeInto(EditRef edit, std::string text);
  static Action EnterIn(EditRef edit);
  static Action RevertEdit(EditRef edit);
  static Action ProfileOf(const TDeviceSettings& settings);
  static Action UndoLast();
  static Action ReadAgain();
  static Action Choose(std::string pathOrSerial);
};

// How an action ended, as a value; the view words it.
struct ActionResult {
  enum class Kind {
    NoChange,       // nothing to send: nothing changed, or what was chosen is shown already
    Taken,          // the model took it (typing, a revert); nothing goes to the generator yet
    Waiting,        // the change waits for more: a code for the band's new channel (BandOf)
    AskFirst,       // a new standard switches both bands off: the operator is asked first
    Refused,        // the model refused it (Refusal says why and, for typing, which edit); nothing was sent
    Ended,          // went to the generator or was refused there: Session says how it ended
    Dropped,        // decided against About, which is no longer in use: nothing was done
    NothingToUndo,  // no confirmed write to the generator in use is left to undo
    UndoRefused,    // the generator no longer holds what the last write put there (Changed): nothing was sent
    NoGenerator,    // no generator in use (Read: none found either)
    NotAnswering,   // ChooseGenerator: it did not answer as a generator; the one in use stays
  };
  Kind What = Kind::NoChange;
  SessionResult Session;
  CommitOutcome Refusal;
  std::vector<FieldDifference> Changed;
  GeneratorId About;
  Band BandOf = Band::Low;
};

// What the service tells without being asked.
struct ServiceNotice {
  enum class Kind {
    DeviceProblem,  // Text: a device with the generator's IDs cannot be used
    TakeOver,       // Text: another generator has taken over, naming both
    TypingDropped,  // About is in use now: what was typed or chosen and not sent was put back
    PilotsDropped,  // BandOf holds a channel on the generator: the pilots typed and not sent were put back
  };
  Kind What = Kind::DeviceProblem;
  std::string Text;
  GeneratorId About;
  Band BandOf = Band::Low;
};

class GeneratorService {
 public:
  // `transferWait`: how long each exchange waits for its answer.
  explicit GeneratorService(HidBackend& backend,
                            std::chrono::milliseconds transferWait = std::chrono::milliseconds(200));
  GeneratorService(const GeneratorService&) = delete;
  GeneratorService& operator=(const GeneratorService&) = delete;

  // The device stack, for the view's wiring (device notices, the close,
  // reprobe timers) and for tests; actions go through Do.
  HidController& Controller() { return controller_; }
  DeviceLink& Link() { return link_; }
  GeneratorDiscovery& Discovery() { return discovery_; }
  const DeviceLink& Link() const { return link_; }
  const GeneratorDiscovery& Discovery() const { return discovery_; }

  // The editing model: what the generator holds and each field's state.
  const SettingsEditor& Model() const { return model_; }
  // The window has been shown: the model's edits so far are no change.
  void ClearEditPending() { model_.ClearEditPending(); }

  bool InUse() const { return discovery_.DeviceConnected(); }
  // The generator in use; empty without one.
  GeneratorId Current() const;
  // The plugged-in devices with the generator's IDs.
  std::vector<HidDeviceRef> Generators() const { return discovery_.Generators(); }

  ActionResult Do(const Action& action);

  // A periodic read may go out as far as the service knows: a generator is
  // in use, its settings are known (no unconfirmed write waits for its read
  // again), and the operator is in the middle of nothing in the model (no
  // typing, no channel waiting for a code, no "- Customized -" chosen and not
  // sent). The view adds its own conditions (no dialog, the window seen).
  bool LiveReadAllowed() const;
  // Reads the generator in use; what it holds is shown when that changed.
  SessionResult ReadLive();
  // Reads the generator in use and shows what it holds.
  SessionResult Read();

  // What the echo of the last confirmed write to the generator in use
  // carried; nullopt when none was written to it.
  std::optional<TDeviceSettings> LastConfirmed() const;

  // The production line's step: `generator` made the one in use and given
  // the line's profile; what it holds afterwards is shown.
  ProductionEntry Provision(ProductionLine& line, const HidDeviceRef& generator);

  // The model changed: what shows it follows.
  std::function<void()> OnModelChanged;
  // The generator in use changed: another one, or none.
  std::function<void()> OnGeneratorChanged;
  // The devices changed (a plug-in, a removal, a scan): lists of generators follow.
  std::function<void()> OnDevicesChanged;
  std::function<void(const ServiceNotice& notice)> OnNotice;
  // Discovery read the settings of the generator in use (it answered).
  std::function<void()> OnSettingsFound;

 private:
  // A confirmed write: what the generator held before it, and what it put there.
  struct ConfirmedWrite {
    TDeviceSettings Before;
    TDeviceSettings After;
  };

  ActionResult ChangeStandard(const Action& action);
  ActionResult Enter(EditRef edit);
  ActionResult Undo();
  ActionResult ReadAction();
  ActionResult ChooseGenerator(const std::string& pathOrSerial);
  // Commits what the model collected (or `wanted`), keeps the write, and
  // tells the model's change.
  ActionResult Commit(std::optional<CommitOutcome> wanted = std::nullopt,
                      GeneratorSession::Reading reading = GeneratorSession::Reading::Again);
  // Settings the generator in use was found to hold, shown: typing stays
  // while the same generator stays in use.
  void ShowHeld(const TDeviceSettings& settings);
  void DevicesChanged();
  void ModelChanged();
  void Tell(ServiceNotice notice);

  HidController controller_;
  DeviceLink link_;
  GeneratorSession session_{link_};
  GeneratorDiscovery discovery_{controller_, session_};
  SettingsEditor model_;
  GeneratorId shown_;    // whose settings the model shows
  GeneratorId current_;  // in use at the last device change
  bool askStandardChange_ = true;
  std::map<GeneratorId, ConfirmedWrite> undoable_;
  std::map<GeneratorId, TDeviceSettings> lastConfirmed_;
};

}  // namespace tessaline
