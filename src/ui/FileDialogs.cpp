/*
 * Works out where a file dialog opens and keeps the folder of the last choice in the settings,
 * which the next start path reads.
 */
#include "ui/FileDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace tessaline {

namespace {

const QString FolderKey = QStringLiteral("FileDialogs/LastFolder");

QString SuggestedName(FileDialogKind kind) {
  switch (kind) {
    case FileDialogKind::Save: return QStringLiteral("settings.json");
    case FileDialogKind::Record: return QStringLiteral("production-record.csv");
    case FileDialogKind::Sheet: return QStringLiteral("settings-sheet.pdf");
    case FileDialogKind::Open: break;
  }
  return {};
}

QString StartFolder() {
  // The remembered folder may have been deleted or unmounted since, so it is checked again at each
  // call.
  const QString last = QSettings().value(FolderKey).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

}  // namespace

QString FileDialogStartPath(FileDialogKind kind, const QString& suggestedName) {
  // To open a file, a suggested name passed in is ignored and the folder alone is returned.
  const QString name = kind == FileDialogKind::Open || suggestedName.isEmpty() ? SuggestedName(kind) : suggestedName;
  const QDir folder(StartFolder());
  return name.isEmpty() ? folder.absolutePath() : folder.absoluteFilePath(name);
}

void RememberFileDialogFolder(const QString& chosenFile) {
  // An empty path, as from a cancelled dialog, leaves the remembered folder as it was.
  if (chosenFile.isEmpty()) return;
  QSettings().setValue(FolderKey, QFileInfo(chosenFile).absolutePath());
}

}  // namespace tessaline
