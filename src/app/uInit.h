#pragma once
// Start-up and shutdown glue of the main window: the process-wide number
// format, the version text, the first start and the stored window position.

#include <QString>

class QWidget;

namespace tessaline {

// The decimal separator becomes "." for the whole process (Qt and the C
// runtime) and stays so when the system announces changed regional settings.
void InitAppGlobals();

// The program's version as "major.minor.patch.build", from the build.
QString VersionText();

// The About box's lines on the licence, the third-party notices and, where
// there is one, the log file of --verbose.
QString LicenceNotes();

// The place is kept in the user's settings under the application's
// organisation and name, which the program sets as it starts.

// Moves the window to the stored place when that lies on a screen, else
// centres it on the primary screen. Unreadable values count as 0.
void LoadMainFormPosition(QWidget& form);

// True the first time it is asked on a profile, then never again: the
// window's first start, which names the right-click menu.
bool TakeFirstStart();

// Stores the window's place; a failure is reported on stderr and never
// keeps the window from closing.
void SaveMainFormPosition(const QWidget& form);

}  // namespace tessaline
