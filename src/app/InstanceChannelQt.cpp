// The instance channel everywhere but Linux: Qt's local sockets (named pipes
// on Windows).

#include <QLocalServer>
#include <QLocalSocket>

#include "app/InstanceChannel.h"

namespace tessaline {

class InstanceListener::Private {
 public:
  QLocalServer server;
};

InstanceListener::InstanceListener(QObject* parent) : QObject(parent), d_(std::make_unique<Private>()) {
  d_->server.setSocketOptions(QLocalServer::UserAccessOption);
  // One signal may stand for several waiting peers, so the loop takes them until none is left.
  connect(&d_->server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = d_->server.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      // The buffer lives in the lambda, one for each socket, and keeps a partial line between
      // signals; it goes when the socket does.
      connect(socket, &QLocalSocket::readyRead, this, [this, socket, received = QByteArray()]() mutable {
        received += socket->readAll();
        QByteArray line;
        const PeerLine state = TakePeerLine(received, line);
        // Waits for the next readyRead; 8192 bytes without a newline are still allowed, 8193 are
        // not.
        if (state == PeerLine::Incomplete) return;
        if (state == PeerLine::TooLong) {
          socket->abort();
          return;
        }
        // Lets the sender go before the line is handled, so its wait does not depend on how long
        // OnLine takes.
        socket->disconnectFromServer();
        if (OnLine) OnLine(line);
      });
    }
  });
}

// The server removes its endpoint when it closes.
InstanceListener::~InstanceListener() = default;

bool InstanceListener::Listen(const QString& name, QString& reason) {
  // With access options set, listening replaces an endpoint left behind.
  if (d_->server.listen(name)) return true;
  reason = d_->server.errorString();
  return false;
}

// The timeout holds for each of the three waits, so 1000 ms can add up to about three seconds.
void SendLineToListener(const QString& name, const QByteArray& line, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(timeoutMs)) return;
  socket.write(line);
  socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  // The disconnect may already be complete, and then there is nothing to wait for.
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
}

}  // namespace tessaline
