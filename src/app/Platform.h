#pragma once
// What the window's shell does differently per platform: where its text
// output goes, where its notices lie, and how a running copy is marked for
// the installer. PlatformWindows.cpp and PlatformPosix.cpp implement it.

#include <QString>

namespace tessaline {

// A Windows GUI program starts without standard output: when started from a
// console, it writes to that console (output redirected to a file or a pipe
// stays there). Call first, before anything is printed.
void AttachParentConsole();

// Qt's messages (the device and start-up log among them) go to standard
// error when it leads somewhere; without it, and with `verbose`, into
// LogFilePath(). Call once the command line is read.
void RouteLogOutput(bool verbose);

// The file the log goes to without standard error; empty where standard
// error always exists.
QString LogFilePath();

// Where the third-party notices lie once the program is installed.
QString NoticesFilePath();

// A private per-user folder for the single-instance lock.
QString InstanceDirectory();

// What keeps two sessions of one user apart (Windows: the session's number);
// empty where InstanceDirectory() already does.
QString SessionScope();

// The come-forward channel's name for `baseName`: a socket in `directory`,
// or on Windows a pipe name (pipes have a machine-wide namespace).
QString InstanceServerName(const QString& directory, const QString& baseName);

// Marks this process as the user's running copy in this session for as long
// as it runs (Windows: a named mutex the installer and uninstaller look for).
void MarkRunning();

}  // namespace tessaline
