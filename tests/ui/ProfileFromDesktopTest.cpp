// A profile opened from the desktop or the recent list: the window shows how
// the generator in use differs from it and asks before it writes; the
// context menu keeps the last five profiles.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "core/SettingsJson.h"
#include "core/SettingsReport.h"
#include "ui/RecentProfiles.h"
#include "WindowFixture.h"

using namespace tessaline;
using namespace tessaline::testing;

namespace {

// Writes `settings` as a profile named `name` into `folder`; its path.
QString WriteProfile(const QTemporaryDir& folder, const QString& name, const TDeviceSettings& settings) {
  const QString path = folder.filePath(name);
  QFile file(path);
  const std::string text = ProfileText(settings);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0) return {};
  return path;
}

// Baseline with the low band on at 23 dBmV.
TDeviceSettings Differing() {
  TDeviceSettings profile = Baseline();
  profile.LowOn = 1;
  profile.LowLevel = 23;
  return profile;
}

QStringList MenuTexts(QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << action->text();
  return texts;
}

}  // namespace

class ProfileFromDesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QSettings().clear(); }

  // The profile's differences are listed and nothing is written before the
  // operator says yes.
  void differencesAreAskedBeforeTheWrite() {
    QTemporaryDir folder;
    const QString path = WriteProfile(folder, QStringLiteral("node-7.tessaline.json"), Differing());
    WindowFixture window;
    QVERIFY(window.Open());
    const int writesBefore = window.Generator.WritesTaken();
    window.Log.Answer = {false, true};
    window.Form->OpenProfile(path);
    // The generator was read again to compare, and nothing went out after.
    QVERIFY(window.Generator.WritesTaken() > writesBefore);
    QVERIFY(window.Generator.LastWrite() == ReadRequest());
    QCOMPARE(window.Log.Questions.size(), 1);
    const QString question = window.Log.Questions.front();
    QVERIFY2(question.contains(QDir::toNativeSeparators(path)), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("Low band On/Off: the generator holds Off; the profile has On.")),
             qPrintable(question));
    QVERIFY2(
        question.contains(QStringLiteral("Low band Level: the generator holds 20.0 dBmV; the profile has 23.0 dBmV.")),
        qPrintable(question));
    // Only what differs.
    QVERIFY2(!question.contains(QStringLiteral("High band")), qPrintable(question));
    QVERIFY(window.Generator.Settings() == Baseline());

    window.Log.Answer = {true, true};
    window.Form->OpenProfile(path);
    QCOMPARE(window.Log.Questions.size(), 2);
    QCOMPARE(window.Generator.Settings().LowOn, std::uint8_t{1});
    QCOMPARE(window.Generator.Settings().LowLevel, std::uint8_t{23});
    // The generator's own bytes stay its own.
    QCOMPARE(window.Generator.Settings().Opaque1, Baseline().Opaque1);
    QCOMPARE(window.Form->ed_PilotAeroLevel->text(), QStringLiteral("23.0"));

    // Holding the profile now, it is told so, and nothing is asked or sent.
    window.Form->OpenProfile(path);
    QCOMPARE(window.Log.Questions.size(), 2);
    QVERIFY(window.Generator.LastWrite() == ReadRequest());
    QCOMPARE(window.Log.Messages.size(), std::size_t{1});
    QCOMPARE(window.Log.Messages.back().Kind, MessageKind::Information);
    QVERIFY(window.Log.Messages.back().Text.contains(QStringLiteral("nothing was sent")));
  }

  // What cannot be opened says why and writes nothing: no generator, a
  // file that is gone or holds no profile.
  void aProfileThatCannotBeOpenedSaysWhy() {
    QTemporaryDir folder;
    const QString profile = WriteProfile(folder, QStringLiteral("p.tessaline.json"), Differing());
    const QString broken = folder.filePath(QStringLiteral("broken.tessaline.json"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"low\":");
    file.close();
    struct Case {
      const char* Name;
      bool Plugged;
      QString Path;
      MessageKind Kind;
      QString Says;
    };
    const std::vector<Case> cases = {
        {"no generator", false, profile, MessageKind::Warning, QStringLiteral("No generator is in use")},
        {"gone", true, folder.filePath(QStringLiteral("gone.tessaline.json")), MessageKind::Error,
         QStringLiteral("were not applied")},
        {"no profile", true, broken, MessageKind::Error, QStringLiteral("were not applied")},
    };
    for (const Case& c : cases) {
      WindowFixture window(Baseline(), c.Plugged);
      QVERIFY2(window.Open(), c.Name);
      window.Form->OpenProfile(c.Path);
      QVERIFY2(window.Log.Questions.isEmpty(), c.Name);
      QCOMPARE(window.Log.Messages.size(), std::size_t{1});
      QCOMPARE(window.Log.Messages.front().Kind, c.Kind);
      QVERIFY2(window.Log.Messages.front().Text.contains(c.Says), qPrintable(window.Log.Messages.front().Text));
      // Nothing went out after the generator was read (if it was).
      QVERIFY2(c.Plugged ? window.Generator.LastWrite() == ReadRequest() : window.Generator.WritesTaken() == 0, c.Name);
    }
  }

  // Five profiles, the most recent first, each once; a file that is gone is
  // left out; the menu opens what is chosen.
  void recentProfilesKeepTheLastFive() {
    QTemporaryDir folder;
    QStringList paths;
    for (int i = 1; i <= 6; ++i) {
      paths << WriteProfile(folder, QStringLiteral("p%1.tessaline.json").arg(i), Differing());
      RememberRecentProfile(paths.back());
    }
    QCOMPARE(RecentProfiles(), (QStringList{paths[5], paths[4], paths[3], paths[2], paths[1]}));
    RememberRecentProfile(paths[2]);
    QCOMPARE(RecentProfiles(), (QStringList{paths[2], paths[5], paths[4], paths[3], paths[1]}));
    // A relative path is kept whole: the list is used from any folder.
    QDir::setCurrent(folder.path());
    RememberRecentProfile(QStringLiteral("p4.tessaline.json"));
    QCOMPARE(RecentProfiles(), (QStringList{paths[3], paths[2], paths[5], paths[4], paths[1]}));
    QVERIFY(QFile::remove(paths[5]));
    QCOMPARE(RecentProfiles(), (QStringList{paths[3], paths[2], paths[4], paths[1]}));

    QMenu menu;
    QStringList opened;
    FillRecentProfilesMenu(menu, [&opened](const QString& path) { opened << path; });
    QStringList shown;
    for (const QString& path : {paths[3], paths[2], paths[4], paths[1]}) shown << QDir::toNativeSeparators(path);
    QCOMPARE(MenuTexts(menu), shown);
    menu.actions().at(1)->trigger();
    QCOMPARE(opened, QStringList{paths[2]});

    QSettings().clear();
    FillRecentProfilesMenu(menu, [&opened](const QString& path) { opened << path; });
    QCOMPARE(menu.actions().size(), 1);
    QVERIFY(!menu.actions().front()->isEnabled());
  }

  // The window's "Recent profiles" opens a profile as the desktop does.
  void theContextMenuOffersRecentProfiles() {
    QTemporaryDir folder;
    const QString path = WriteProfile(folder, QStringLiteral("node-7.tessaline.json"), Differing());
    RememberRecentProfile(path);
    WindowFixture window;
    QVERIFY(window.Open());
    QMenu* recent = window.Form->RecentProfilesMenu;
    QVERIFY(recent->menuAction()->isEnabled());
    emit recent->aboutToShow();
    QCOMPARE(MenuTexts(*recent), QStringList{QDir::toNativeSeparators(path)});
    window.Log.Answer = {true, true};
    recent->actions().front()->trigger();
    QCOMPARE(window.Log.Questions.size(), 1);
    QCOMPARE(window.Generator.Settings().LowLevel, std::uint8_t{23});
  }
};

int main(int argc, char** argv) {
  return RunWithPrivateSettings<ProfileFromDesktopTest>(argc, argv, "tessaline-profile-from-desktop-tests");
}

#include "ProfileFromDesktopTest.moc"
