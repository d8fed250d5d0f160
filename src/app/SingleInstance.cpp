/*
 * Decides which start becomes the running copy and carries later starts' requests to it. Lock and
 * channel share one key, so every start with the same home and session meets at the same pair. A
 * later start sends a single line, and the handler set in the constructor turns it into the public
 * callbacks. Those are looked up when a line arrives, so they may be set after Claim.
 */
#include "app/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QWidget>

#include "app/AppTrace.h"
#include "app/Platform.h"

namespace tessaline {

namespace {

const QByteArray ComeForwardRequest = "come forward\n";
// "open " and the path in UTF-8 as Base64: a path may hold any character,
// a line break included.
const QByteArray OpenProfileRequest = "open ";
constexpr int SecondStartWaitMs = 2000;

// The zero bytes keep neighbouring fields from running together: "ab" + "c" and "a" + "bc" hash
// differently. Sixteen hex digits keep 64 bits of the digest.
QString instanceKey() {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArray(InstanceMutexName));
  hash.addData(QByteArray(1, '\0'));
  hash.addData(QDir::homePath().toUtf8());
  hash.addData(QByteArray(1, '\0'));
  hash.addData(SessionScope().toUtf8());
  return QString::fromLatin1(hash.result().toHex().left(16));
}

QString instancePath(const QString& directory, const QString& suffix) {
  return QDir(directory).filePath(QStringLiteral("tessaline-") + instanceKey() + suffix);
}

}  // namespace

SingleInstance::SingleInstance()
    : directory_(InstanceDirectory()),
      serverName_(InstanceServerName(directory_, QStringLiteral("tessaline-") + instanceKey())),
      lock_(instancePath(directory_, QStringLiteral(".lock"))) {
  // Age never makes a lock stale; only a holder that no longer runs does.
  lock_.setStaleLockTime(0);
  server_.OnLine = [this](const QByteArray& line) {
    if (line == ComeForwardRequest && OnComeForward) OnComeForward();
    if (!line.startsWith(OpenProfileRequest) || !OnOpenProfile) return;
    // The line still ends in its line feed, which strict decoding would reject, so chopped(1)
    // drops it first.
    const auto decoded = QByteArray::fromBase64Encoding(line.mid(OpenProfileRequest.size()).chopped(1),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return;
    const QString path = QString::fromUtf8(*decoded);
    // Only a whole path: a relative one would be taken in this instance's folder.
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) return;
    if (OnComeForward) OnComeForward();
    OnOpenProfile(path);
  };
}

SingleInstance::Role SingleInstance::Claim(QString& error) {
  QDir().mkpath(directory_);
  if (!lock_.tryLock(0)) {
    if (lock_.error() == QLockFile::LockFailedError) return Role::Second;
    error = QStringLiteral("Cannot create the instance lock in %1.").arg(directory_);
    return Role::Failed;
  }
  QString reason;
  if (!server_.Listen(serverName_, reason)) {
    error = QStringLiteral("Cannot listen for later starts on %1: %2").arg(serverName_, reason);
    // Without this a later start would find the lock held and ask a copy that does not listen.
    lock_.unlock();
    return Role::Failed;
  }
  MarkRunning();
  AppTrace(QStringLiteral("listening"));
  return Role::First;
}

void SingleInstance::AskFirstToComeForward() const {
  SendLineToListener(serverName_, ComeForwardRequest, SecondStartWaitMs);
}

bool SingleInstance::AskFirstToOpenProfile(const QString& path) const {
  const QByteArray line = OpenProfileRequest + path.toUtf8().toBase64() + '\n';
  // The limit applies to the encoded line: a path of 300 UTF-8 bytes becomes 400 in Base64, 406
  // with "open " and the line feed.
  if (line.size() > MaxPeerLineLength) return false;
  SendLineToListener(serverName_, line, SecondStartWaitMs);
  return true;
}

void ActivateRunningInstance(QWidget* form) {
  if (form == nullptr || !form->isVisible()) {
    AppTrace(QStringLiteral("forward none"));
    return;
  }
  if (form->isMinimized()) {
    // Clears just the minimised bit, so a window that was maximised comes back maximised.
    form->setWindowState((form->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    AppTrace(QStringLiteral("forward restore ") + TracedClassName(*form));
    return;
  }
  // An open modal dialog blocks input to the form, so the dialog is what must come to the front.
  QWidget* target = QApplication::activeModalWidget();
  if (target == nullptr) target = form;
  target->raise();
  target->activateWindow();
  AppTrace(QStringLiteral("forward raise ") + TracedClassName(*target));
}

}  // namespace tessaline
