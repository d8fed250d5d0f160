#include "ui/ProfileFiles.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <string>

#include "core/SettingsJson.h"
#include "ui/Dialogs.h"
#include "ui/SettingsModel.h"

namespace tessaline {

// The generator is read, and its settings made a profile, before the file
// is asked for: settings that no profile can name are refused at once, not
// after the operator has chosen a place for them.
void SaveSettingsToFile(QWidget* parent, const std::function<std::optional<TDeviceSettings>()>& readGenerator) {
  const std::optional<TDeviceSettings> held = readGenerator();
  if (!held) return;
  const auto error = [parent](const QString& text) {
    ShowMessage(parent, MessageKind::Error, QCoreApplication::translate("tessaline::ProfileFiles", "Error"), text);
  };
  std::string profile;
  try {
    profile = ProfileText(*held);
  } catch (const SettingsJsonError& refused) {  // the generator holds what a profile cannot name
    error(QCoreApplication::translate("tessaline::ProfileFiles", "The settings cannot be saved as a profile: %1")
              .arg(QString::fromUtf8(refused.what())));
    return;
  }
  const QString path = AskFileName(parent, FileDialogKind::Save,
                                   QCoreApplication::translate("tessaline::ProfileFiles", "Save settings to file"));
  if (path.isEmpty()) return;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(profile.data(), static_cast<qint64>(profile.size())) < 0 ||
      !file.commit()) {
    error(QCoreApplication::translate("tessaline::ProfileFiles", "The settings could not be saved to %1: %2")
              .arg(QDir::toNativeSeparators(path), file.errorString()));
    return;
  }
  ShowSaved(parent, path);
}

bool ApplySettingsFromFile(QWidget* parent, SettingsModel& model) {
  const QString path = AskFileName(parent, FileDialogKind::Open,
                                   QCoreApplication::translate("tessaline::ProfileFiles", "Apply settings from file"));
  if (path.isEmpty()) return false;
  const auto refuse = [parent, &path](const QString& why) {
    ShowMessage(parent, MessageKind::Error, QCoreApplication::translate("tessaline::ProfileFiles", "Error"),
                QCoreApplication::translate("tessaline::ProfileFiles", "The settings in %1 were not applied: %2")
                    .arg(QDir::toNativeSeparators(path), why));
    return false;
  };
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return refuse(file.errorString());
  TDeviceSettings wanted;
  try {
    wanted = ProfileFromJsonText(file.readAll().toStdString());
  } catch (const SettingsJsonError& error) {
    return refuse(QString::fromUtf8(error.what()));
  }
  if (const Expected<void> taken = model.ApplySettings(wanted); !taken) {
    return refuse(QString::fromStdString(taken.Reason()));
  }
  return true;
}

}  // namespace tessaline
