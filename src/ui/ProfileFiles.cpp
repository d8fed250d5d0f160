/*
 * Moves settings between a generator and profile files, with the dialogs and messages around that.
 * Saving turns the settings into text first and then writes the file. Both ways of applying read
 * the file through ReadProfileFile, remember its path and hand the parsed settings to the caller's
 * apply function; one of them first shows the differences and asks. Their result tells the caller
 * whether there is something to commit, and each refusal is reported before false is returned.
 */
#include "ui/ProfileFiles.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <string>
#include <vector>

#include "core/Describe.h"
#include "core/ProfileComparison.h"
#include "core/SettingsEditor.h"
#include "core/SettingsJson.h"
#include "ui/Dialogs.h"
#include "ui/Language.h"
#include "ui/RecentProfiles.h"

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
  // QSaveFile writes to a temporary file and puts it in place at commit, so a failed save leaves
  // an existing profile of that name as it was.
  QSaveFile file(path);
  // The steps stop at the first failure: write gives -1 on an error, and without a successful
  // commit nothing appears under the chosen name.
  if (!file.open(QIODevice::WriteOnly) || file.write(profile.data(), static_cast<qint64>(profile.size())) < 0 ||
      !file.commit()) {
    error(QCoreApplication::translate("tessaline::ProfileFiles", "The settings could not be saved to %1: %2")
              .arg(QDir::toNativeSeparators(path), file.errorString()));
    return;
  }
  ShowSaved(parent, path);
}

// A file that does not open and text that is refused as settings JSON both come back as a Failure,
// so callers handle one kind of error and need no try block.
Expected<TDeviceSettings> ReadProfileFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Failure{file.errorString().toStdString()};
  try {
    return ProfileFromJsonText(file.readAll().toStdString());
  } catch (const SettingsJsonError& error) {
    return Failure{error.what()};
  }
}

namespace {

// Tells why the settings in `path` were not applied; false for the caller.
bool Refuse(QWidget* parent, const QString& path, const QString& why) {
  ShowMessage(parent, MessageKind::Error, QCoreApplication::translate("tessaline::ProfileFiles", "Error"),
              QCoreApplication::translate("tessaline::ProfileFiles", "The settings in %1 were not applied: %2")
                  .arg(QDir::toNativeSeparators(path), why));
  return false;
}

}  // namespace

bool ApplySettingsFromFile(QWidget* parent, const ApplyProfile& apply) {
  const QString path = AskFileName(parent, FileDialogKind::Open,
                                   QCoreApplication::translate("tessaline::ProfileFiles", "Apply settings from file"));
  if (path.isEmpty()) return false;
  const Expected<TDeviceSettings> wanted = ReadProfileFile(path);
  if (!wanted) return Refuse(parent, path, QString::fromStdString(wanted.Reason()));
  // Remembered once the file has parsed and before apply is called: a profile this generator
  // refuses is still listed, an unreadable file is not.
  RememberRecentProfile(path);
  // The returned value is true when taken, so the branch runs on a refusal and the reason goes
  // into the message.
  if (const Expected<void> taken = apply(*wanted); !taken) {
    return Refuse(parent, path, QString::fromStdString(taken.Reason()));
  }
  return true;
}

bool ApplyProfileAfterAsking(QWidget* parent, const ApplyProfile& apply, const TDeviceSettings& held,
                             const QString& path) {
  const Expected<TDeviceSettings> wanted = ReadProfileFile(path);
  if (!wanted) return Refuse(parent, path, QString::fromStdString(wanted.Reason()));
  RememberRecentProfile(path);
  // What applying the profile would leave on this generator: its own bytes
  // and what the profile does not name stay as they are.
  const Expected<std::vector<FieldDifference>> differences = CompareWithProfile(held, *wanted);
  if (!differences) return Refuse(parent, path, QString::fromStdString(differences.Reason()));
  const QString name = QDir::toNativeSeparators(path);
  // With no difference there is nothing to commit, so the result is false although nothing failed.
  if (differences->empty()) {
    ShowMessage(parent, MessageKind::Information,
                QCoreApplication::translate("tessaline::ProfileFiles", "Open profile"),
                QCoreApplication::translate("tessaline::ProfileFiles",
                                            "The generator holds the settings in %1 already; nothing was sent.")
                    .arg(name));
    return false;
  }
  QStringList lines;
  for (const FieldDifference& difference : *differences) {
    // All three texts go into one arg call, which fills the markers in a single pass; with chained
    // calls, a percent marker inside a value would be replaced as well.
    lines << QCoreApplication::translate("tessaline::ProfileFiles", "%1: the generator holds %2; the profile has %3.")
                 .arg(OperatorText(difference.Field), OperatorText(difference.Held), OperatorText(difference.Sent));
  }
  // One arg call here too: a file named a%2.json keeps its name instead of having the list of
  // differences put into it.
  const QString question =
      QCoreApplication::translate("tessaline::ProfileFiles",
                                  "The generator differs from the profile %1:\n%2\n\nWrite the profile to it?")
          .arg(name, lines.join(QLatin1Char('\n')));
  // Any answer but yes ends here, before apply is called, and without a further message.
  if (!AskQuestion(parent, QCoreApplication::translate("tessaline::ProfileFiles", "Open profile"), question, QString())
           .Yes)
    return false;
  // What is handed on is the profile as read from the file, not the merged result that the
  // differences were worked out from.
  if (const Expected<void> taken = apply(*wanted); !taken) {
    return Refuse(parent, path, QString::fromStdString(taken.Reason()));
  }
  return true;
}

}  // namespace tessaline
