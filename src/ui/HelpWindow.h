#pragma once
// The help window (F1 and the context menu's "Help"): the menu, the keys, the
// status bar and where files go, in the window's language.

class QAction;
class QMenu;
class QWidget;

namespace tessaline {

// Adds "Help" (F1) to `menu`; it opens the help window, owned by `form`.
QAction* AddHelpEntry(QMenu& menu, QWidget& form);

}  // namespace tessaline
