/*
 * Adds the help entry to a menu and builds the window it opens. The entry's handler looks for an
 * existing help dialog among the form's children and makes one only when there is none. The text
 * is put together from translated sections at that moment and then kept as long as the dialog
 * lives.
 */
#include "ui/HelpWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <utility>

namespace tessaline {

namespace {

// Each section is a heading and a body that are translated apart and joined as HTML. Any new text
// has to be valid HTML too, so the settings path is escaped before it goes in: a folder named
// "A&B" is written "A&amp;B".
QString HelpText() {
  const QString settings = QDir::toNativeSeparators(QSettings().fileName());
  const std::pair<QString, QString> sections[] = {
      {QCoreApplication::translate("tessaline::HelpWindow", "The menu"),
       QCoreApplication::translate(
           "tessaline::HelpWindow",
           "Right-click the window (or press Shift+F10) for its menu: read the settings again, save them to a file "
           "or apply a file, undo the last write, a settings sheet (PDF), the band chart, the production line, why "
           "no generator is found, the generator in use, the language and this help.")},
      {QCoreApplication::translate("tessaline::HelpWindow", "Keys"),
       QCoreApplication::translate(
           "tessaline::HelpWindow",
           "Tab goes through the controls; Enter sends a typed level or pilot; the arrow keys change a list or step "
           "a level. F5 reads the settings again, Ctrl+S saves them to a file, Ctrl+O applies a file, Ctrl+Z undoes "
           "the last write (in an edit, the typing there), Ctrl+B opens the band chart, Esc stops the production "
           "line, F1 opens this help.")},
      {QCoreApplication::translate("tessaline::HelpWindow", "The status bar"),
       QCoreApplication::translate(
           "tessaline::HelpWindow",
           "The lamp is lime while a generator is in use and red while none is. While none is in use, a click on "
           "the status bar tells why no generator is found.") +
           QLatin1Char(' ') +
           QCoreApplication::translate(
               "tessaline::HelpWindow",
               "The lamp turns amber when the generator in use stops answering. The window reads "
               "the generator every 2 seconds, so a change made elsewhere shows within 2 "
               "seconds.") +
           QLatin1Char(' ') +
           QCoreApplication::translate("tessaline::HelpWindow",
                                       "Beside the lamp stand the generator in use, by its serial and hardware, and "
                                       "then what the last action came to.")},
      {QCoreApplication::translate("tessaline::HelpWindow", "Where files go"),
       QCoreApplication::translate(
           "tessaline::HelpWindow",
           "Settings files, records and settings sheets go where you save them. The window keeps its place and "
           "language in %1. The simulated generators of --simulate live in your runtime folder; tessaline-cli "
           "simulator show lists them.")
           .arg(settings.toHtmlEscaped())},
  };
  QString text;
  // Both values go in through one arg call, which fills the places in a single pass. A "%1" inside
  // a body, for example from a folder name, is therefore not taken for a place to fill.
  for (const auto& [title, body] : sections) text += QStringLiteral("<h3>%1</h3><p>%2</p>").arg(title, body);
  return text;
}

void ShowHelp(QWidget& form) {
  // The object name is the key for finding the dialog again, so it must match the one set below.
  // Closing the dialog only hides it, and it is found here the next time.
  auto* window = form.findChild<QDialog*>(QStringLiteral("HelpWindow"));
  if (window == nullptr) {
    window = new QDialog(&form);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->setWindowTitle(QCoreApplication::translate("tessaline::HelpWindow", "Tessaline help"));
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("HelpText"));
    browser->setHtml(HelpText());
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(browser);
    window->resize(460, 420);
  }
  // On a dialog already open, show changes nothing; raise and activate bring it out from behind
  // other windows.
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

QAction* AddHelpEntry(QMenu& menu, QWidget& form) {
  // The form is the connection's context, so the handler, which holds a reference to it, is
  // dropped when the form is destroyed.
  QAction* help =
      menu.addAction(QCoreApplication::translate("tessaline::HelpWindow", "Help"), &form, [&form] { ShowHelp(form); });
  help->setObjectName(QStringLiteral("a_Help"));
  help->setShortcut(QKeySequence(Qt::Key_F1));
  return help;
}

}  // namespace tessaline
