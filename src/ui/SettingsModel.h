#pragma once
// The window's one copy of the generator's settings: the editing model,
// changed only through here. Each change is announced (Changed), and what
// shows the settings (the controls, the band chart) follows that signal;
// nothing keeps a copy of its own.

#include <QObject>
#include <string>

#include "core/Expected.h"
#include "core/SettingsEditor.h"

namespace tessaline {

class SettingsModel : public QObject {
  Q_OBJECT

 public:
  explicit SettingsModel(QObject* parent = nullptr);

  const SettingsEditor& Editor() const { return editor_; }

  // The editing model's changes (see SettingsEditor), each announced.
  void ShowDeviceSettings(const TDeviceSettings& settings);
  void ReadAgain(const TDeviceSettings& settings);
  void ClearEditPending();  // shows nothing new: not announced
  bool ChangeStandard(int index);
  void SetOn(Band band, bool on);
  bool SelectChannel(Band band, int index);
  void SelectCode(Band band, int index);
  Expected<void> StepLevel(Band band, bool up);
  void Type(EditRef edit, const std::string& text);
  void Revert(EditRef edit);
  CommitOutcome Accept(EditRef edit);
  void Take(const Learnt& learnt);
  // A whole settings record taken as the operator's actions, or not at all:
  // a record that is refused leaves the model as it was.
  Expected<void> ApplySettings(const TDeviceSettings& wanted);

 signals:
  void Changed();

 private:
  SettingsEditor editor_;
};

}  // namespace tessaline
