#pragma once
// The window's command line: --help, --version, --simulate, --verbose, --lang
// and a profile to open (as a file manager passes it).
// Qt's own options (-platform, -style, ...) are taken by the application
// object before the line is read here.

#include <QStringList>

namespace tessaline {

struct WindowCommandLine {
  bool Run = false;  // false: the answer has been printed; end with ExitCode
  int ExitCode = 0;  // 0 after --help and --version, 2 for a bad argument
  bool Simulate = false;
  bool Verbose = false;
  // --lang: a language code, "system" to follow the system again; empty
  // when not given.
  QString Language;
  // FILE: a profile to show against the generator in use, as an absolute
  // path (the running instance may work in another folder); empty when none.
  QString ProfileFile;
};

// Reads the arguments (the program name first). --help and --version print
// on stdout; a bad argument gives one line on stderr.
WindowCommandLine ReadWindowCommandLine(const QStringList& arguments);

// Whether a display can be reached: a display named in the environment or a
// platform given to Qt (QT_QPA_PLATFORM, -platform, -display). Always true
// where the desktop needs no naming (Windows, macOS).
bool DisplayAvailable(int argc, const char* const* argv);

// The one line for a start without a display.
extern const char* const NoDisplayMessage;

}  // namespace tessaline
