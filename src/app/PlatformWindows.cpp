// Windows: console attachment, the log file for a start without console, the
// running-copy mutex.

#include <windows.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <string>

#include "app/Platform.h"

namespace tessaline {

namespace {

bool stderrReaches = false;
FILE* logFile = nullptr;

bool HasHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

void WriteMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const QByteArray line = (qFormatLogMessage(type, context, message) + QLatin1Char('\n')).toLocal8Bit();
  FILE* out = logFile != nullptr ? logFile : stderr;
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), out);
  std::fflush(out);
}

}  // namespace

void AttachParentConsole() {
  const bool out = HasHandle(STD_OUTPUT_HANDLE);
  const bool err = HasHandle(STD_ERROR_HANDLE);
  stderrReaches = err;
  if (out && err) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!out) (void)std::freopen("CONOUT$", "w", stdout);
  if (!err) stderrReaches = std::freopen("CONOUT$", "w", stderr) != nullptr;
}

void RouteLogOutput(bool verbose) {
  // Qt itself would send its messages to the debugger whenever no console
  // window is attached, even with standard error redirected.
  if (stderrReaches) {
    qInstallMessageHandler(WriteMessage);
    return;
  }
  if (!verbose) return;
  const QString path = LogFilePath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  logFile = _wfopen(reinterpret_cast<const wchar_t*>(path.utf16()), L"w");
  if (logFile != nullptr) qInstallMessageHandler(WriteMessage);
}

QString LogFilePath() {
  // %LOCALAPPDATA%\Tessaline\logs
  return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                  QStringLiteral("/Tessaline/logs/tessaline.log"));
}

QString NoticesFilePath() {
  return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/THIRD-PARTY-NOTICES.txt"));
}

// %LOCALAPPDATA%\Tessaline (Qt's runtime location on Windows is the
// profile folder itself).
QString InstanceDirectory() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tessaline");
}

QString SessionScope() {
  DWORD session = 0;
  if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) return {};
  return QString::number(session);
}

QString InstanceServerName(const QString&, const QString& baseName) { return baseName; }

void MarkRunning() {
  // "Local\" is this session's namespace; the user's name keeps another
  // user's copy in the same session apart. The installer builds the same
  // name. The handle stays open until the process ends.
  wchar_t user[257] = {};
  DWORD length = 257;
  if (!GetUserNameW(user, &length)) return;
  const std::wstring name = std::wstring(L"Local\\Tessaline.Running.") + user;
  (void)CreateMutexW(nullptr, FALSE, name.c_str());
}

}  // namespace tessaline
