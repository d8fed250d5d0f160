// Linux and other POSIX systems: standard error always exists, and a running
// copy is known by its instance lock alone.

#include <QDir>
#include <QStandardPaths>

#include "app/Platform.h"

namespace tessaline {

void AttachParentConsole() {}

void RouteLogOutput(bool) {}

QString LogFilePath() { return {}; }

QString NoticesFilePath() { return QStringLiteral(TESSALINE_NOTICES_PATH); }

// The runtime directory where there is one: it belongs to the user.
QString InstanceDirectory() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  return dir;
}

QString SessionScope() { return {}; }

QString InstanceServerName(const QString& directory, const QString& baseName) {
  return QDir(directory).filePath(baseName + QStringLiteral(".socket"));
}

void MarkRunning() {}

}  // namespace tessaline
