#pragma once
// Hooks for the process tests of the single-instance guard. Each one is
// inert unless its environment variable is set:
//   TESSALINE_TEST_TRACE=1  trace lines on stderr ("listening", "shown <class>
//                           <x> <y>", "state <class> minimized|normal",
//                           "forward ...")
//   TESSALINE_TEST_HOOK=minimize|messagebox|late-window
//                           minimise the window or open a message box right
//                           after the first show, or create the window late

#include <QString>

class QWidget;

void TestTrace(const QString& line);

// Traces the shows and state changes of every top-level window.
void InstallTestTrace();

// Keeps the event loop running for a while before the window is created.
void DelayWindowForTests();

// Minimises the window or opens a message box after its first show.
void InstallTestHooks(QWidget& form);
