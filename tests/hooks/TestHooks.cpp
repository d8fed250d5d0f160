/*
 * Gives the process tests their ways to steer or inspect the window from outside. One environment
 * variable is compared with fixed names, so at most one of these behaviours runs per process. The
 * late-window delay has to run before the window exists; the others take the finished window and,
 * except for printing, defer their action to its event loop.
 */
#include "hooks/TestHooks.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "hooks/ExitWhenShown.h"

namespace {

constexpr int LateWindowDelayMs = 1500;

bool hookIs(const char* name) { return qEnvironmentVariable("TESSALINE_TEST_HOOK") == QLatin1String(name); }

// An empty list gives an empty string, so a menu entry without shortcuts prints a line that ends
// in a tab.
QString KeysOf(const QList<QKeySequence>& keys) {
  QStringList names;
  for (const QKeySequence& key : keys) names << key.toString(QKeySequence::PortableText);
  return names.join(QStringLiteral(", "));
}

void PrintLine(const QString& line) { std::printf("%s\n", line.toUtf8().constData()); }

// What the man page must describe: each entry of the context menu with its
// keys ("entry<TAB>TEXT<TAB>KEYS", a submenu by its title), then each key of
// the window that no entry carries ("key<TAB>KEY"), then the text of the
// window's help on one line ("help<TAB>TEXT").
void PrintMenuAndKeys(QWidget& form) {
  const auto* menu = form.findChild<QMenu*>(QStringLiteral("ContextMenu"));
  if (menu == nullptr) {
    std::fprintf(stderr, "the window has no context menu\n");
    std::exit(1);
  }
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    // The copy is stripped of mnemonic marks, so "&Read" prints as "Read" and the action keeps its
    // text.
    PrintLine(QStringLiteral("entry\t") + QString(action->text()).remove(QLatin1Char('&')) + QLatin1Char('\t') +
              KeysOf(action->shortcuts()));
  }
  for (const QAction* action : form.actions()) {
    if (menu->actions().contains(action)) continue;
    for (const QKeySequence& key : action->shortcuts()) PrintLine(QStringLiteral("key\t") + KeysOf({key}));
  }
  for (const QShortcut* shortcut : form.findChildren<QShortcut*>()) {
    for (const QKeySequence& key : shortcut->keys()) PrintLine(QStringLiteral("key\t") + KeysOf({key}));
  }
  // The help text is looked up as soon as trigger() returns, so the action must open it without
  // blocking. A missing action ends in the same error unless the text already exists.
  auto* help = form.findChild<QAction*>(QStringLiteral("a_Help"));
  if (help != nullptr) help->trigger();
  const auto* helpText = form.findChild<QTextBrowser*>(QStringLiteral("HelpText"));
  if (helpText == nullptr) {
    std::fprintf(stderr, "the window's help did not open\n");
    std::exit(1);
  }
  PrintLine(QStringLiteral("help\t") + helpText->toPlainText().simplified());
  std::fflush(stdout);
}

}  // namespace

void DelayWindowForTests() {
  if (!hookIs("late-window")) return;
  // A nested loop keeps handling events during the wait, which a plain sleep would not.
  QEventLoop loop;
  QTimer::singleShot(LateWindowDelayMs, &loop, &QEventLoop::quit);
  loop.exec();
}

void InstallTestHooks(QWidget& form) {
  if (hookIs("print-menu")) {
    PrintMenuAndKeys(form);
    QTimer::singleShot(0, &form, [&form] { form.close(); });
  } else if (hookIs("minimize")) {
    QTimer::singleShot(0, &form, [&form] { form.showMinimized(); });
  } else if (hookIs("messagebox")) {
    QTimer::singleShot(
        0, &form, [&form] { QMessageBox::critical(&form, QStringLiteral("Error"), QStringLiteral("Test message")); });
  }
  // Depends on its own variable, so it can be combined with any hook above.
  ExitWhenShown(form);
}
