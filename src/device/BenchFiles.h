#pragma once
// Where the per-user simulated bench keeps its state, and the platform's
// means of sharing that file safely between the user's processes. One
// implementation per platform: BenchFilesPosix.cpp, BenchFilesWindows.cpp.

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace tessaline {

// The bench cannot be used: its folder or file is missing, unsafe or
// unreadable, or a request to it was refused (Refusal()).
class SimulatedBenchError : public std::runtime_error {
 public:
  explicit SimulatedBenchError(const std::string& message, bool refusal = false)
      : std::runtime_error(message), refusal_(refusal) {}
  // The request itself was wrong (unknown serial, fault or hardware), as
  // opposed to the bench failing.
  bool Refusal() const { return refusal_; }

 private:
  bool refusal_;
};

// The user's own folder for the bench, created when missing: on POSIX
// $XDG_RUNTIME_DIR/tessaline (or /tmp/tessaline-UID without it), private
// to the user; on Windows %LOCALAPPDATA%\Tessaline\bench. A folder that
// another user owns or others may write is refused.
std::filesystem::path UserBenchFolder();

// Holds an exclusive lock on `file` (created when missing) between the
// processes of the user until destroyed; blocks while another holds it.
class BenchLock {
 public:
  explicit BenchLock(const std::filesystem::path& file);
  ~BenchLock();
  BenchLock(const BenchLock&) = delete;
  BenchLock& operator=(const BenchLock&) = delete;

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

// Puts `from` in the place of `to` in one step: a reader sees the old file
// or the new one, never a part.
void ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tessaline
