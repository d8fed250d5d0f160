#pragma once
// What makes the window's additions findable without changing its layout:
// the help window (F1 and the context menu's "Help"), and the first-start
// hint in the status bar, due until the context menu was opened once.

class QAction;
class QMenu;
class QWidget;

namespace tessaline {

// Adds "Help" (F1) to `menu`; it opens the help window, owned by `form`.
QAction* AddHelpEntry(QMenu& menu, QWidget& form);

// Whether the status bar still names the right-click menu; the first opening
// of the menu ends it, for good.
bool MenuHintDue();
void MenuOpened();

}  // namespace tessaline
