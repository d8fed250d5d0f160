#pragma once
// The local channel over which a later start reaches the running instance:
// a Unix domain socket on Linux, a Qt local socket (a named pipe on Windows)
// elsewhere. Qt's local sockets would serve everywhere, but they live in
// QtNetwork, whose loading alone costs the window a good part of its start-up
// time and memory on Linux.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace tessaline {

// A peer may send one line; this many bytes without a newline get it dropped.
// Room for a profile's path of 4096 bytes, as a later start hands it over.
inline constexpr qsizetype MaxPeerLineLength = 8192;

enum class PeerLine { Incomplete, Complete, TooLong };

// Moves the first whole line (newline included) out of what a peer has sent
// so far.
inline PeerLine TakePeerLine(QByteArray& received, QByteArray& line) {
  const qsizetype end = received.indexOf('\n');
  if (end < 0) return received.size() > MaxPeerLineLength ? PeerLine::TooLong : PeerLine::Incomplete;
  line = received.left(end + 1);
  received.remove(0, end + 1);
  return PeerLine::Complete;
}

// Listens on a named local endpoint that only this user can reach. Each peer
// is let go after its first line, which then goes to OnLine.
class InstanceListener : public QObject {
 public:
  explicit InstanceListener(QObject* parent = nullptr);
  ~InstanceListener() override;  // removes the endpoint

  // Starts listening on `name`, replacing an endpoint that an instance which
  // no longer runs left there. False, with `reason` set, on failure.
  bool Listen(const QString& name, QString& reason);

  std::function<void(const QByteArray& line)> OnLine;

 private:
  class Private;
  std::unique_ptr<Private> d_;
};

// Connects to the listener on `name`, sends `line` and waits until the
// listener lets go, each step for at most `timeoutMs`. Returns at once when
// nobody listens there.
void SendLineToListener(const QString& name, const QByteArray& line, int timeoutMs);

}  // namespace tessaline
