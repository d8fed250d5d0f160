// The instance channel on Linux: a Unix domain socket.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

#include "app/InstanceChannel.h"

namespace tessaline {

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Fails for an empty path and for one that leaves no room for the closing zero, which the cleared
// structure supplies. With Linux's 108-byte sun_path the longest path is 107 bytes.
bool toAddress(const QByteArray& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  return true;
}

// Close-on-exec keeps a started child process from holding the socket open after this one has
// closed it.
int openSocket() {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd >= 0) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

void makeNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// One connected peer, until it has sent its line, sent too much or gone.
class Peer : public QObject {
 public:
  // The listener is the parent, so a peer still connected when the listener goes is deleted with
  // it.
  Peer(int fd, InstanceListener& listener)
      : QObject(&listener), fd_(fd), listener_(listener), notifier_(fd, QSocketNotifier::Read) {
    makeNonBlocking(fd_);
    connect(&notifier_, &QSocketNotifier::activated, this, &Peer::readAvailable);
  }
  ~Peer() override { close(); }

 private:
  void readAvailable() {
    // One byte more than the limit, so a single read can already show that a line is too long.
    char chunk[MaxPeerLineLength + 1];
    const ssize_t count = ::read(fd_, chunk, sizeof chunk);
    // Nothing to read yet, or a signal came in between: the peer stays and the notifier fires
    // again.
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    QByteArray line;
    PeerLine state = PeerLine::TooLong;  // also when gone before a whole line
    if (count > 0) {
      received_.append(chunk, count);
      state = TakePeerLine(received_, line);
    }
    if (state == PeerLine::Incomplete) return;
    // Closing first releases the sender, which waits for the end of the connection, before OnLine
    // runs. Deletion is deferred because this runs inside a signal of the peer's own notifier.
    close();
    deleteLater();
    if (state == PeerLine::Complete && listener_.OnLine) listener_.OnLine(line);
  }

  void close() {
    if (fd_ < 0) return;
    // The notifier stops before the descriptor is closed, as the system may give the same number
    // to the next file opened. Setting fd_ to -1 makes the destructor's second call do nothing.
    notifier_.setEnabled(false);
    ::close(fd_);
    fd_ = -1;
  }

  int fd_;
  InstanceListener& listener_;
  QSocketNotifier notifier_;
  QByteArray received_;
};

}  // namespace

class InstanceListener::Private {
 public:
  int fd = -1;
  QByteArray path;
  QSocketNotifier* notifier = nullptr;
};

InstanceListener::InstanceListener(QObject* parent) : QObject(parent), d_(std::make_unique<Private>()) {}

InstanceListener::~InstanceListener() {
  // A listener that did not get to listen leaves the path alone, since the socket there may belong
  // to another instance.
  if (d_->fd < 0) return;
  delete d_->notifier;
  ::close(d_->fd);
  ::unlink(d_->path.constData());
}

bool InstanceListener::Listen(const QString& name, QString& reason) {
  const QByteArray path = QFile::encodeName(name);
  sockaddr_un address;
  // The final path is checked before anything is created: rename would accept a longer one, but no
  // later start could connect to it.
  if (!toAddress(path, address)) {
    reason = systemError(ENAMETOOLONG);
    return false;
  }
  // Bound in a private directory and then moved into place: nobody else can
  // connect before the socket is owner-only, and the move replaces the socket
  // of a killed instance in one step.
  QByteArray staging = QFile::encodeName(QFileInfo(name).absolutePath()) + "/.tessaline-XXXXXX";
  // mkdtemp replaces the X's in place and makes the directory accessible to its owner alone. It
  // lies beside the target because rename cannot move a file to another file system.
  if (::mkdtemp(staging.data()) == nullptr) {
    reason = systemError(errno);
    return false;
  }
  const QByteArray stagedPath = staging + "/socket";
  const int fd = openSocket();
  // Holds the first failure; each later step runs only while it is 0.
  int error = fd < 0 ? errno : 0;
  sockaddr_un stagedAddress;
  // The staged path is the directory plus 25 characters, 18 for the staging name and 7 for
  // "/socket". With 107 usable bytes the directory may have up to 82, even if the final name is
  // short.
  if (error == 0 && !toAddress(stagedPath, stagedAddress)) error = ENAMETOOLONG;
  if (error == 0 && (::bind(fd, reinterpret_cast<const sockaddr*>(&stagedAddress), sizeof stagedAddress) != 0 ||
                     ::chmod(stagedPath.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0 ||
                     ::rename(stagedPath.constData(), path.constData()) != 0))
    error = errno;
  // After a failure the socket file goes first, because rmdir needs an empty directory. After
  // success the rename has already emptied it, so rmdir serves both cases.
  if (error != 0) {
    if (fd >= 0) ::close(fd);
    ::unlink(stagedPath.constData());
  }
  ::rmdir(staging.constData());
  if (error != 0) {
    reason = systemError(error);
    return false;
  }

  // Needed by the loop below, which accepts until nothing is waiting; a blocking accept would then
  // halt the event loop.
  makeNonBlocking(fd);
  d_->fd = fd;
  d_->path = path;
  d_->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(d_->notifier, &QSocketNotifier::activated, this, [this] {
    for (;;) {
      const int peer = ::accept(d_->fd, nullptr, nullptr);
      if (peer >= 0) {
        ::fcntl(peer, F_SETFD, FD_CLOEXEC);
        // The peer belongs to the listener and deletes itself once its connection is over.
        new Peer(peer, *this);
      } else if (errno != EINTR) {
        return;  // no more waiting
      }
    }
  });
  return true;
}

// Each failure returns silently, so the caller does not learn whether the line arrived. The
// timeout is split into seconds and microseconds: 2500 ms becomes 2 s and 500000 µs.
void SendLineToListener(const QString& name, const QByteArray& line, int timeoutMs) {
  sockaddr_un address;
  if (!toAddress(QFile::encodeName(name), address)) return;
  const int fd = openSocket();
  if (fd < 0) return;
  // Connecting to a full backlog, sending and waiting for the listener to
  // let go each give up after the timeout.
  const timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  // A send cut short by the timeout returns fewer bytes than the line has, and the wait for an
  // answer is then skipped.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::send(fd, line.constData(), static_cast<std::size_t>(line.size()), MSG_NOSIGNAL) == line.size()) {
    ::shutdown(fd, SHUT_WR);
    char ignored[64];
    // Ends with 0 when the listener closes the connection, or with -1 after the timeout; any bytes
    // received are thrown away.
    while (::read(fd, ignored, sizeof ignored) > 0) {}
  }
  ::close(fd);
}

}  // namespace tessaline
