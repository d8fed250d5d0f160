#pragma once
// Behaviour hooks for the process tests and the start-up benchmark. They
// are built only into tessaline-testing, never into the shipped program;
// each is inert unless its environment variable is set:
//   TESSALINE_TEST_HOOK=minimize|messagebox|late-window|print-menu
//                           minimise the window or open a message box right
//                           after the first show, create the window late, or
//                           print the context menu's entries and the
//                           window's keys and close
//   TESSALINE_EXIT_WHEN_SHOWN=1  see ExitWhenShown.h

class QWidget;

// Keeps the event loop running for a while before the window is created.
void DelayWindowForTests();

// Minimises the window or opens a message box after its first show, and
// closes it after its first frame when asked to.
void InstallTestHooks(QWidget& form);
