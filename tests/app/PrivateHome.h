#pragma once
// Home, runtime and temporary directories of a started tool's own, so that it
// meets neither the user's instance and settings nor another test's.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

class PrivateHome {
 public:
  PrivateHome() {
    for (const char* name : {"home", "run", "tmp"}) QDir().mkpath(Path(QLatin1String(name)));
    QFile::setPermissions(Path(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  bool IsValid() const { return root_.isValid() && QDir(Path(QStringLiteral("run"))).exists(); }
  QString Path(const QString& name) const { return root_.filePath(name); }

  // The system's environment moved in here, on the Qt platform `platform`
  // (empty: none named), without the variables of the test hooks.
  QProcessEnvironment Environment(const QString& platform) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), Path(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path(QStringLiteral("run")));
#ifdef Q_OS_WIN
    // Where Windows keeps per-user state such as the simulated bench.
    env.insert(QStringLiteral("LOCALAPPDATA"), QDir::toNativeSeparators(Path(QStringLiteral("run"))));
#endif
    env.insert(QStringLiteral("TMPDIR"), Path(QStringLiteral("tmp")));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platform.isEmpty()) env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.remove(QStringLiteral("TESSALINE_EXIT_WHEN_SHOWN"));
    env.remove(QStringLiteral("TESSALINE_TEST_HOOK"));
    return env;
  }

  // Where the tool stores its window position.
  QString SettingsFile() const { return Path(QStringLiteral("home/.config/KESTRAVON/Tessaline.conf")); }

  bool WriteStoredPosition(const QByteArray& left, const QByteArray& top) const {
    QDir().mkpath(Path(QStringLiteral("home/.config/KESTRAVON")));
    QFile file(SettingsFile());
    const QByteArray text = "[MainForm]\nLeft=" + left + "\nTop=" + top + "\n";
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
  }

  QByteArray StoredPosition() const {
    QFile file(SettingsFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private:
  QTemporaryDir root_;
};
