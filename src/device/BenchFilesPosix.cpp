// The bench's files on POSIX systems: a private folder in the user's
// runtime directory, flock() between processes, rename() to replace.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "device/BenchFiles.h"

namespace tessaline {
namespace {

std::string SystemError() { return std::strerror(errno); }

// Creates `folder` as the user's private folder, or checks that the one
// there is: a real directory (no link), owned by the user, closed to others.
void EnsurePrivateFolder(const std::filesystem::path& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    throw SimulatedBenchError("Cannot create the simulated bench folder " + folder.string() + ": " +
                              SystemError() + ".");
  }
  struct stat info{};
  if (lstat(folder.c_str(), &info) != 0) {
    throw SimulatedBenchError("Cannot open the simulated bench folder " + folder.string() + ": " +
                              SystemError() + ".");
  }
  if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 077) != 0) {
    throw SimulatedBenchError("The simulated bench folder " + folder.string() +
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

struct BenchLock::Handle {
  int fd = -1;
};

BenchLock::BenchLock(const std::filesystem::path& file) : handle_(std::make_unique<Handle>()) {
  handle_->fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (handle_->fd < 0) {
    throw SimulatedBenchError("Cannot open the simulated bench's lock " + file.string() + ": " + SystemError() +
                              ".");
  }
  while (flock(handle_->fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const std::string why = SystemError();
    close(handle_->fd);
    throw SimulatedBenchError("Cannot lock the simulated bench " + file.string() + ": " + why + ".");
  }
}

BenchLock::~BenchLock() { close(handle_->fd); }  // closing releases the lock

void ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    throw SimulatedBenchError("Cannot write the simulated bench " + to.string() + ": " + SystemError() + ".");
  }
}

}  // namespace tessaline
