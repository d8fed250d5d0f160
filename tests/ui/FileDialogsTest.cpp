// Where the window's file dialogs start: the folder last chosen, else the
// user's Documents, never the working folder; with a suggested file name.

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/FileDialogs.h"

using namespace tessaline;

class FileDialogsTest : public QObject {
  Q_OBJECT

 public:
  explicit FileDialogsTest(const QString& home) : home_(home) {}

 private slots:
  void init() {
    QSettings().clear();
    QDir(home_).mkpath(QStringLiteral("Documents"));
    // The working folder of a program started from its Start-menu shortcut.
    QDir(home_).mkpath(QStringLiteral("program/platforms"));
    QDir::setCurrent(home_ + QStringLiteral("/program"));
  }

  void FirstDialogStartsInDocumentsWithASuggestedName_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("save") << int(FileDialogKind::Save) << QStringLiteral("Documents/settings.json");
    QTest::newRow("open") << int(FileDialogKind::Open) << QStringLiteral("Documents");
    QTest::newRow("record") << int(FileDialogKind::Record) << QStringLiteral("Documents/production-record.csv");
    QTest::newRow("sheet") << int(FileDialogKind::Sheet) << QStringLiteral("Documents/settings-sheet.pdf");
  }
  void FirstDialogStartsInDocumentsWithASuggestedName() {
#ifdef Q_OS_WIN
    QSKIP("Windows finds Documents through the shell, not below HOME: this test's home cannot hold it");
#endif
    QFETCH(int, kind);
    QFETCH(QString, expected);
    QCOMPARE(FileDialogStartPath(static_cast<FileDialogKind>(kind)), home_ + QLatin1Char('/') + expected);
  }

  // The folder chosen last is where every dialog starts next, also after a
  // restart (the settings keep it).
  void LastChosenFolderIsRemembered() {
    QDir(home_).mkpath(QStringLiteral("line"));
    RememberFileDialogFolder(home_ + QStringLiteral("/line/records.jsonl"));
    QCOMPARE(FileDialogStartPath(FileDialogKind::Record), home_ + QStringLiteral("/line/production-record.csv"));
    QCOMPARE(FileDialogStartPath(FileDialogKind::Open), home_ + QStringLiteral("/line"));
    QSettings().sync();
    QCOMPARE(QSettings().value(QStringLiteral("FileDialogs/LastFolder")).toString(), home_ + QStringLiteral("/line"));
    // A cancelled dialog leaves it.
    RememberFileDialogFolder(QString());
    QCOMPARE(FileDialogStartPath(FileDialogKind::Open), home_ + QStringLiteral("/line"));
  }

  // A remembered folder that is gone, or no Documents folder: the next place
  // that exists, never the working folder.
  void MissingFoldersFallBack() {
#ifdef Q_OS_WIN
    QSKIP("Windows finds Documents through the shell, not below HOME: this test's home cannot hold it");
#endif
    RememberFileDialogFolder(home_ + QStringLiteral("/gone/settings.json"));
    QCOMPARE(FileDialogStartPath(FileDialogKind::Save), home_ + QStringLiteral("/Documents/settings.json"));
    QVERIFY(QDir(home_ + QStringLiteral("/Documents")).removeRecursively());
    QCOMPARE(FileDialogStartPath(FileDialogKind::Save), home_ + QStringLiteral("/settings.json"));
  }

 private:
  QString home_;
};

// A home of its own: its Documents folder and settings are the test's.
int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
  qunsetenv("XDG_DOCUMENTS_DIR");
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("KESTRAVON"));
  QCoreApplication::setApplicationName(QStringLiteral("TessalineFileDialogsTest"));
  FileDialogsTest test(QDir(home.path()).canonicalPath());
  return QTest::qExec(&test, argc, argv);
}

#include "FileDialogsTest.moc"
