#include "SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include "TestHooks.h"

namespace {

const QByteArray ComeForwardRequest = "come forward\n";
constexpr int SecondStartWaitMs = 2000;

// A private per-user directory: the runtime directory where there is one.
QString instanceDirectory() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  return dir;
}

QString instanceKey() {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArray(InstanceMutexName));
  hash.addData(QByteArray(1, '\0'));
  hash.addData(QDir::homePath().toUtf8());
  return QString::fromLatin1(hash.result().toHex().left(16));
}

QString instancePath(const QString& suffix) {
  return QDir(instanceDirectory()).filePath(QStringLiteral("tessaline-") + instanceKey() + suffix);
}

}  // namespace

SingleInstance::SingleInstance()
    : serverName_(instancePath(QStringLiteral(".socket"))), lock_(instancePath(QStringLiteral(".lock"))) {
  // Age never makes a lock stale; only a holder that no longer runs does.
  lock_.setStaleLockTime(0);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptRequest);
}

SingleInstance::Role SingleInstance::Claim(QString& error) {
  QDir().mkpath(instanceDirectory());
  if (!lock_.tryLock(0)) {
    if (lock_.error() == QLockFile::LockFailedError) return Role::Second;
    error = QStringLiteral("Cannot create the instance lock in %1.").arg(instanceDirectory());
    return Role::Failed;
  }
  // With access options set, listening replaces the socket that a killed
  // instance may have left behind.
  if (!server_.listen(serverName_)) {
    error = QStringLiteral("Cannot listen for later starts on %1: %2").arg(serverName_, server_.errorString());
    lock_.unlock();
    return Role::Failed;
  }
  TestTrace(QStringLiteral("listening"));
  return Role::First;
}

void SingleInstance::AskFirstToComeForward() const {
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(SecondStartWaitMs)) return;
  socket.write(ComeForwardRequest);
  socket.waitForBytesWritten(SecondStartWaitMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(SecondStartWaitMs);
}

void SingleInstance::acceptRequest() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) {
        // Nobody sends more than one short line; drop a peer that does.
        if (socket->bytesAvailable() > ComeForwardRequest.size()) socket->abort();
        return;
      }
      const bool comeForward = socket->readLine() == ComeForwardRequest;
      socket->disconnectFromServer();
      if (comeForward && OnComeForward) OnComeForward();
    });
  }
}

void ActivateRunningInstance(QWidget* form) {
  if (form == nullptr || !form->isVisible()) {
    TestTrace(QStringLiteral("forward none"));
    return;
  }
  if (form->isMinimized()) {
    form->setWindowState((form->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    TestTrace(QStringLiteral("forward restore ") + QString::fromLatin1(form->metaObject()->className()));
    return;
  }
  QWidget* target = QApplication::activeModalWidget();
  if (target == nullptr) target = form;
  target->raise();
  target->activateWindow();
  TestTrace(QStringLiteral("forward raise ") + QString::fromLatin1(target->metaObject()->className()));
}
