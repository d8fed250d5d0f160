// Shared files on POSIX systems: the bench's private folder in the user's
// runtime directory, flock() between processes, rename() to replace,
// O_APPEND to append.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "device/SharedFiles.h"

namespace tessaline {
namespace {

std::string SystemError() { return std::strerror(errno); }

// Creates `folder` as the user's private folder, or checks that the one
// there is: a real directory (no link), owned by the user, closed to others.
void EnsurePrivateFolder(const std::filesystem::path& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    throw SharedFileError("Cannot create Tessaline's folder " + folder.string() + ": " + SystemError() + ".");
  }
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) {
    throw SharedFileError("Cannot open Tessaline's folder " + folder.string() + ": " + SystemError() + ".");
  }
  if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 077) != 0) {
    throw SharedFileError("Tessaline's folder " + folder.string() +
                          " is not a private folder of this user; remove it and try again.");
  }
}

}  // namespace

std::filesystem::path UserBenchFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::filesystem::path folder;
  if (runtime != nullptr && *runtime == '/') {
    folder = std::filesystem::path(runtime) / "tessaline";
  } else {
    // Without a runtime directory the shared temporary folder is used; the
    // checks below keep another user from planting it.
    folder = "/tmp/tessaline-" + std::to_string(getuid());
  }
  EnsurePrivateFolder(folder);
  return folder;
}

struct FileLock::Handle {
  int fd = -1;
};

FileLock::FileLock(const std::filesystem::path& file) : handle_(std::make_unique<Handle>()) {
  handle_->fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (handle_->fd < 0) {
    throw SharedFileError("Cannot open " + file.string() + ": " + SystemError() + ".");
  }
  while (flock(handle_->fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const std::string why = SystemError();
    close(handle_->fd);
    throw SharedFileError("Cannot lock " + file.string() + ": " + why + ".");
  }
}

FileLock::~FileLock() { close(handle_->fd); }  // closing releases the lock

struct NamedLock::Handle {
  int fd = -1;
  bool held = false;
};

namespace {

// Opens (creates) one of a lock's files in the user's folder.
int OpenLockFile(const std::filesystem::path& file) {
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw SharedFileError("Cannot open " + file.string() + ": " + SystemError() + ".");
  return fd;
}

// flock() without waiting: true when taken, false when another holds it.
bool TryFlock(int fd, int operation, const std::filesystem::path& file) {
  for (;;) {
    if (flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno == EWOULDBLOCK) return false;
    if (errno != EINTR) throw SharedFileError("Cannot lock " + file.string() + ": " + SystemError() + ".");
  }
}

// Closes a file descriptor when it goes out of scope.
struct ClosingFd {
  int fd;
  ~ClosingFd() { close(fd); }
};

}  // namespace

NamedLock::NamedLock(const std::string& name, std::chrono::milliseconds wait) : handle_(std::make_unique<Handle>()) {
  const std::filesystem::path folder = UserBenchFolder();
  const std::filesystem::path file = folder / (name + ".lock");
  const std::filesystem::path queue = folder / (name + ".waiting");
  handle_->fd = OpenLockFile(file);
  try {
    // Those waiting hold the queue file shared. flock() has no time limit
    // of its own, so a waiter tries again every millisecond; a newcomer
    // that finds others waiting lets them go first, so that a program that
    // takes the lock again and again cannot starve another.
    const ClosingFd waiting{OpenLockFile(queue)};
    const bool othersWait = !TryFlock(waiting.fd, LOCK_EX, queue);
    if (!othersWait) {
      flock(waiting.fd, LOCK_UN);
      if (TryFlock(handle_->fd, LOCK_EX, file)) {
        handle_->held = true;
        return;
      }
    }
    if (wait.count() <= 0) return;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // Shared with other waiters; only a newcomer's look holds it
    // exclusively, for a moment.
    while (flock(waiting.fd, LOCK_SH) != 0) {
      if (errno != EINTR) throw SharedFileError("Cannot lock " + queue.string() + ": " + SystemError() + ".");
    }
    constexpr auto Nap = std::chrono::milliseconds(1);
    if (othersWait) std::this_thread::sleep_for(2 * Nap);
    for (;;) {
      if (TryFlock(handle_->fd, LOCK_EX, file)) {
        handle_->held = true;
        return;
      }
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) return;
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(Nap, deadline - now));
    }
  } catch (...) {
    close(handle_->fd);
    throw;
  }
}

NamedLock::~NamedLock() { close(handle_->fd); }  // closing releases the lock

bool NamedLock::Held() const { return handle_->held; }

void ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    throw SharedFileError("Cannot write " + to.string() + ": " + SystemError() + ".");
  }
}

void AppendShared(const std::filesystem::path& file, const std::string& header, const std::string& line) {
  const int fd = open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw SharedFileError("Cannot open " + file.string() + ": " + SystemError() + ".");
  std::string failure;
  while (flock(fd, LOCK_EX) != 0 && failure.empty()) {
    if (errno != EINTR) failure = "Cannot lock " + file.string() + ": " + SystemError() + ".";
  }
  struct stat info {};
  if (failure.empty() && fstat(fd, &info) != 0) failure = "Cannot read " + file.string() + ": " + SystemError() + ".";
  char last = '\n';
  if (failure.empty() && info.st_size > 0 && pread(fd, &last, 1, info.st_size - 1) != 1) {
    failure = "Cannot read " + file.string() + ": " + SystemError() + ".";
  }
  if (failure.empty()) {
    const std::string text = TextToAppend(static_cast<std::uintmax_t>(info.st_size), last, header, line);
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote < 0) {
        failure = "Cannot write " + file.string() + ": " + SystemError() + ".";
        break;
      }
      done += static_cast<std::size_t>(wrote);
    }
  }
  // On disk before the caller goes on: a record outlives a crash after it.
  if (failure.empty() && fsync(fd) != 0) failure = "Cannot write " + file.string() + ": " + SystemError() + ".";
  close(fd);  // closing releases the lock
  if (!failure.empty()) throw SharedFileError(failure);
}

}  // namespace tessaline
