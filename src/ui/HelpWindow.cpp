#include "ui/HelpWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tessaline {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("tessaline::HelpWindow", text); }

QString HelpText() {
  const QString settings = QDir::toNativeSeparators(QSettings().fileName());
  QString text;
  text += QStringLiteral("<h3>%1</h3><p>%2</p>")
              .arg(Tr("The menu"),
                   Tr("Right-click the window (or press Shift+F10) for its menu: read the settings again, save them "
                      "to a file or apply a file, a settings sheet (PDF), the band chart, the production line, "
                      "why no generator is found, the generator in use, the language and this help."));
  text += QStringLiteral("<h3>%1</h3><p>%2</p>")
              .arg(Tr("Keys"),
                   Tr("Tab goes through the controls; Enter sends a typed level or pilot; the arrow keys change a "
                      "list or step a level. F5 reads the settings again, Ctrl+S saves them to a file, Ctrl+O "
                      "applies a file, Ctrl+B opens the band chart, Esc stops the production line, F1 opens this "
                      "help."));
  text += QStringLiteral("<h3>%1</h3><p>%2</p>")
              .arg(Tr("The status bar"),
                   Tr("The lamp is green while a generator is in use and red while none is; its tooltip says which "
                      "generator. While none is in use, a click on the status bar tells why no generator is "
                      "found."));
  text += QStringLiteral("<h3>%1</h3><p>%2</p>")
              .arg(Tr("Where files go"),
                   Tr("Settings files, records and settings sheets go where you save them. The window keeps its "
                      "place and language in %1. The simulated generators of --simulate live in your runtime "
                      "folder; tessaline-cli simulator show lists them.")
                       .arg(settings.toHtmlEscaped()));
  return text;
}

void ShowHelp(QWidget& form) {
  auto* window = form.findChild<QDialog*>(QStringLiteral("HelpWindow"));
  if (window == nullptr) {
    window = new QDialog(&form);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->setWindowTitle(Tr("Tessaline help"));
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("HelpText"));
    browser->setHtml(HelpText());
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(browser);
    window->resize(460, 420);
  }
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

QAction* AddHelpEntry(QMenu& menu, QWidget& form) {
  QAction* help = menu.addAction(Tr("Help"), &form, [&form] { ShowHelp(form); });
  help->setObjectName(QStringLiteral("a_Help"));
  help->setShortcut(QKeySequence(Qt::Key_F1));
  return help;
}

}  // namespace tessaline
