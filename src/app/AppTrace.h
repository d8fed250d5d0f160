#pragma once
// Lines of the "tessaline.app" logging category: "listening", "shown <class>
// <x> <y>", "state <class> minimized|normal", "forward ...". Support reads
// them with --verbose; the process tests of the single-instance guard wait
// for them.

#include <QString>

void AppTrace(const QString& line);

// Traces the shows and state changes of every top-level window while
// "tessaline.app" is on.
void InstallAppTrace();
