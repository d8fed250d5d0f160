#include "ui/RecentProfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace tessaline {

namespace {

const QString RecentKey = QStringLiteral("Profiles/Recent");

}  // namespace

void RememberRecentProfile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QSettings settings;
  QStringList recent = settings.value(RecentKey).toStringList();
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > RecentProfileCount) recent.removeLast();
  settings.setValue(RecentKey, recent);
}

QStringList RecentProfiles() {
  QStringList recent = QSettings().value(RecentKey).toStringList();
  // A file moved or deleted since is no choice; it stays stored, so that it
  // comes back when its drive does.
  recent.removeIf([](const QString& path) { return !QFileInfo(path).isFile(); });
  return recent;
}

void FillRecentProfilesMenu(QMenu& menu, const std::function<void(const QString& path)>& open) {
  menu.clear();
  const QStringList recent = RecentProfiles();
  for (const QString& path : recent) {
    // "&" would mark a key in a menu entry.
    QString text = QDir::toNativeSeparators(path);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    menu.addAction(text, &menu, [open, path] { open(path); });
  }
  if (recent.isEmpty())
    menu.addAction(QCoreApplication::translate("tessaline::RecentProfiles", "No recent profiles"))->setEnabled(false);
}

}  // namespace tessaline
