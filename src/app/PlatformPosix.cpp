// Linux and other POSIX systems: standard error always exists, and a running
// copy is known by its instance lock alone.

#include "app/Platform.h"

void AttachParentConsole() {}

void RouteLogOutput(bool) {}

QString LogFilePath() { return {}; }

QString NoticesFilePath() { return QStringLiteral(TESSALINE_NOTICES_PATH); }

void MarkRunning() {}
