#pragma once
// Files that several programs of the user share safely: the simulated
// bench's state, the production line's records and the generators' locks.
// One implementation per platform: SharedFilesPosix.cpp,
// SharedFilesWindows.cpp.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace tessaline {

// A shared file or its folder cannot be used; the message says which and why.
class SharedFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user's own folder for the bench and the generators' lock files,
// created when missing: on POSIX
// $XDG_RUNTIME_DIR/tessaline (or /tmp/tessaline-UID without it), private
// to the user; on Windows %LOCALAPPDATA%\Tessaline\bench. A folder that
// another user owns or others may write is refused.
std::filesystem::path UserBenchFolder();

// Holds an exclusive lock on `file` (created when missing) between the
// processes of the user until destroyed; blocks while another holds it.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

// Holds `name` (letters, digits and '-') exclusively among the user's
// processes and threads until destroyed: a lock file in UserBenchFolder()
// on POSIX, a named mutex of the session on Windows. Waits at most `wait`
// while another holds it; Held() tells whether it was taken. A lock that
// cannot be made at all raises SharedFileError. A thread must not take
// a name it holds: on POSIX it would wait for itself.
class NamedLock {
 public:
  NamedLock(const std::string& name, std::chrono::milliseconds wait);
  ~NamedLock();
  NamedLock(const NamedLock&) = delete;
  NamedLock& operator=(const NamedLock&) = delete;

  bool Held() const;

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

// Puts `from` in the place of `to` in one step: a reader sees the old file
// or the new one, never a part.
void ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

// Appends `line` to `file` (created when missing), with `header` before it
// when the file is empty, while holding a lock on the file: two programs
// appending never interleave, and what is there is never rewritten. A last
// line without its line end (cut by a crash, edited by hand) gets one
// first, so that `line` is never glued onto it. The file is flushed to disk
// (fsync, FlushFileBuffers) before the call returns.
void AppendShared(const std::filesystem::path& file, const std::string& header, const std::string& line);

// What AppendShared writes to a file of `size` bytes that ends in `last`:
// the header before the first line, `line`'s own line end before it when
// the file's last line has none.
inline std::string TextToAppend(std::uintmax_t size, char last, const std::string& header, const std::string& line) {
  if (size == 0) return header + line;
  if (last == '\n') return line;
  return (line.ends_with("\r\n") ? "\r\n" : "\n") + line;
}

}  // namespace tessaline
