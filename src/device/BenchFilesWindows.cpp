// The bench's files on Windows: a folder in the user's local application
// data, LockFileEx between processes, MoveFileEx to replace.

#include <windows.h>

#include <cstdlib>
#include <string>

#include "device/BenchFiles.h"

namespace tessaline {
namespace {

// Must run before any call that can overwrite the thread's last error. Windows ends its texts with
// a period and a line break, so "Access is denied.\r\n" comes back as "Access is denied" and
// callers add their own period. When no text is found the length is 0 and the result is empty.
std::string SystemError() {
  char text[512] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                      GetLastError(), 0, text, sizeof text, nullptr);
  std::string message(text, length);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

}  // namespace

std::filesystem::path UserBenchFolder() {
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  if (local == nullptr || *local == L'\0') {
    throw SimulatedBenchError("Cannot find the simulated bench folder: LOCALAPPDATA is not set.");
  }
  // The user's local application data is the user's own: only the user and
  // administrators can read it.
  const std::filesystem::path folder = std::filesystem::path(local) / L"Tessaline" / L"bench";
  // With an error code passed in, a failed creation comes back here and is rethrown below as the
  // bench's own error. A folder that already exists is no error.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder)) {
    throw SimulatedBenchError("Cannot create the simulated bench folder " + folder.string() + ": " +
                              error.message() + ".");
  }
  return folder;
}

struct BenchLock::Handle {
  HANDLE file = INVALID_HANDLE_VALUE;
};

BenchLock::BenchLock(const std::filesystem::path& file) : handle_(std::make_unique<Handle>()) {
  // Sharing read and write lets a second process open the same file, so that it waits at the lock
  // below instead of failing here.
  handle_->file = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle_->file == INVALID_HANDLE_VALUE) {
    throw SimulatedBenchError("Cannot open the simulated bench's lock " + file.string() + ": " + SystemError() +
                              ".");
  }
  // Offset 0 with both length halves at their maximum covers the whole file. Without the
  // fail-immediately flag the call waits until the other holder lets go.
  OVERLAPPED whole{};
  if (!LockFileEx(handle_->file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
    // The reason is taken before CloseHandle can replace it. The handle is closed by hand because
    // the destructor does not run when a constructor throws.
    const std::string why = SystemError();
    CloseHandle(handle_->file);
    throw SimulatedBenchError("Cannot lock the simulated bench " + file.string() + ": " + why + ".");
  }
}

BenchLock::~BenchLock() { CloseHandle(handle_->file); }  // closing releases the lock

void ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Without the replace flag an existing target makes the move fail. Copying is not allowed
  // either, so both paths must be on one volume.
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    throw SimulatedBenchError("Cannot write the simulated bench " + to.string() + ": " + SystemError() + ".");
  }
}

}  // namespace tessaline
