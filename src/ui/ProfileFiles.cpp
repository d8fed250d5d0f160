#include "ui/ProfileFiles.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <string>

#include "core/SettingsJson.h"
#include "ui/Dialogs.h"

namespace tessaline {

void SaveSettingsToFile(QWidget* parent, const std::function<std::optional<TDeviceSettings>()>& readGenerator) {
  const QString path = AskFileName(parent, FileDialogKind::Save,
                                   QCoreApplication::translate("tessaline::ProfileFiles", "Save settings to file"));
  if (path.isEmpty()) return;
  const std::optional<TDeviceSettings> held = readGenerator();
  if (!held) return;
  const auto fail = [parent, &path](const QString& why) {
    ShowMessage(parent, MessageKind::Error, QCoreApplication::translate("tessaline::ProfileFiles", "Error"),
                QCoreApplication::translate("tessaline::ProfileFiles", "The settings could not be saved to %1: %2")
                    .arg(QDir::toNativeSeparators(path), why));
  };
  std::string profile;
  try {
    profile = ProfileText(*held);
  } catch (const SettingsJsonError& error) {  // the generator holds what a profile cannot name
    fail(QString::fromUtf8(error.what()));
    return;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(profile.data(), static_cast<qint64>(profile.size())) < 0 ||
      !file.commit()) {
    fail(file.errorString());
    return;
  }
  ShowSaved(parent, path);
}

bool ApplySettingsFromFile(QWidget* parent, const std::function<Expected<void>(const TDeviceSettings&)>& apply) {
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
  if (const Expected<void> taken = apply(wanted); !taken) {
    return refuse(QString::fromStdString(taken.Reason()));
  }
  return true;
}

}  // namespace tessaline
