#pragma once
// Lines of the "tessaline.app" logging category: "listening", "shown <class>
// <x> <y>", "state <class> minimized|normal", "forward ...". Support reads
// them with --verbose; the process tests of the single-instance guard wait
// for them.

#include <QString>

class QObject;

namespace tessaline {

void AppTrace(const QString& line);

// A window's class as the trace names it: without this program's namespace.
QString TracedClassName(const QObject& object);

// Traces the shows and state changes of every top-level window while
// "tessaline.app" is on.
void InstallAppTrace();

}  // namespace tessaline
