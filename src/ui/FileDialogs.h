#pragma once
// Where the window's file dialogs start. Never in the working folder: started
// from a Start-menu shortcut that is the program's own folder, full of DLLs
// and plugin folders.

#include <QString>

#include "ui/Dialogs.h"

namespace tessaline {

// The folder last chosen in any of the window's file dialogs while it still
// exists, else the user's Documents folder (else the home folder), followed
// by `suggestedName`, else the file name suggested for `kind` (none for a
// file to open).
QString FileDialogStartPath(FileDialogKind kind, const QString& suggestedName = {});

// Remembers the folder of the file the operator chose, for the next dialog.
void RememberFileDialogFolder(const QString& chosenFile);

}  // namespace tessaline
