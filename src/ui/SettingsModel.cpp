#include "ui/SettingsModel.h"

#include <utility>

namespace tessaline {

SettingsModel::SettingsModel(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("SettingsModel")); }

void SettingsModel::ShowDeviceSettings(const TDeviceSettings& settings) {
  editor_.ShowDeviceSettings(settings);
  emit Changed();
}

void SettingsModel::ReadAgain(const TDeviceSettings& settings) {
  editor_.ReadAgain(settings);
  emit Changed();
}

// Nothing shown changes: the window has been shown, and no change of the
// operator's is pending from before.
void SettingsModel::ClearEditPending() { editor_.ClearEditPending(); }

bool SettingsModel::ChangeStandard(int index) {
  const bool ready = editor_.ChangeStandard(index);
  emit Changed();
  return ready;
}

void SettingsModel::SetOn(Band band, bool on) {
  editor_.SetOn(band, on);
  emit Changed();
}

bool SettingsModel::SelectChannel(Band band, int index) {
  const bool ready = editor_.SelectChannel(band, index);
  emit Changed();
  return ready;
}

void SettingsModel::SelectCode(Band band, int index) {
  editor_.SelectCode(band, index);
  emit Changed();
}

Expected<void> SettingsModel::StepLevel(Band band, bool up) {
  Expected<void> stepped = editor_.StepLevel(band, up);
  emit Changed();
  return stepped;
}

void SettingsModel::Type(EditRef edit, const std::string& text) {
  editor_.Type(edit, text);
  emit Changed();
}

void SettingsModel::Revert(EditRef edit) {
  editor_.Revert(edit);
  emit Changed();
}

CommitOutcome SettingsModel::Accept(EditRef edit) {
  CommitOutcome accepted = editor_.Accept(edit);
  emit Changed();
  return accepted;
}

void SettingsModel::Take(const Learnt& learnt) {
  editor_.Take(learnt);
  emit Changed();
}

Expected<void> SettingsModel::ApplySettings(const TDeviceSettings& wanted) {
  // Tried on a copy: the record's actions change the model one by one, and
  // a refusal half way must leave nothing of them.
  SettingsEditor applied = editor_;
  if (Expected<void> taken = applied.ApplySettings(wanted); !taken) return taken;
  editor_ = std::move(applied);
  emit Changed();
  return {};
}

}  // namespace tessaline
