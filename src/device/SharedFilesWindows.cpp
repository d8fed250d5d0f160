// Shared files on Windows: the bench's folder in the user's local
// application data, LockFileEx between processes, MoveFileEx to replace,
// named mutexes for the generators' locks.

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/Sha256.h"
#include "device/SharedFiles.h"

namespace tessaline {
namespace {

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
    throw SharedFileError("Cannot find Tessaline's folder: LOCALAPPDATA is not set.");
  }
  // The user's local application data is the user's own: only the user and
  // administrators can read it.
  const std::filesystem::path folder = std::filesystem::path(local) / L"Tessaline" / L"bench";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder)) {
    throw SharedFileError("Cannot create Tessaline's folder " + folder.string() + ": " + error.message() + ".");
  }
  return folder;
}

struct FileLock::Handle {
  HANDLE file = INVALID_HANDLE_VALUE;
};

FileLock::FileLock(const std::filesystem::path& file) : handle_(std::make_unique<Handle>()) {
  handle_->file = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle_->file == INVALID_HANDLE_VALUE) {
    throw SharedFileError("Cannot open " + file.string() + ": " + SystemError() + ".");
  }
  OVERLAPPED whole{};
  if (!LockFileEx(handle_->file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
    const std::string why = SystemError();
    CloseHandle(handle_->file);
    throw SharedFileError("Cannot lock " + file.string() + ": " + why + ".");
  }
}

FileLock::~FileLock() { CloseHandle(handle_->file); }  // closing releases the lock

struct NamedLock::Handle {
  HANDLE mutex = nullptr;
  bool held = false;
};

NamedLock::NamedLock(const std::string& name, std::chrono::milliseconds wait) : handle_(std::make_unique<Handle>()) {
  // The session's own namespace, and within it the user's folder: the
  // programs that share the folder share the lock, as the lock files do on
  // POSIX.
  const std::wstring folder = UserBenchFolder().native();
  const std::string scoped =
      Sha256Hex(std::string_view(reinterpret_cast<const char*>(folder.data()), folder.size() * sizeof(wchar_t)))
          .substr(0, 16) +
      "-" + name;
  const std::wstring mutexName = L"Local\\tessaline-" + std::wstring(scoped.begin(), scoped.end());
  handle_->mutex = CreateMutexW(nullptr, FALSE, mutexName.c_str());
  if (handle_->mutex == nullptr) {
    throw SharedFileError("Cannot make the lock " + name + ": " + SystemError() + ".");
  }
  const DWORD milliseconds = static_cast<DWORD>(std::min<long long>(wait.count(), INFINITE - 1));
  switch (WaitForSingleObject(handle_->mutex, milliseconds)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:  // its holder ended without letting go: the lock is ours now
      handle_->held = true;
      return;
    case WAIT_TIMEOUT: return;
    default: {
      const std::string why = SystemError();
      CloseHandle(handle_->mutex);
      throw SharedFileError("Cannot take the lock " + name + ": " + why + ".");
    }
  }
}

NamedLock::~NamedLock() {
  if (handle_->held) ReleaseMutex(handle_->mutex);
  CloseHandle(handle_->mutex);
}

bool NamedLock::Held() const { return handle_->held; }

void ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Another program reading the file holds it open without sharing its
  // deletion for the moment of its read: the replacement waits that out
  // (a second at most) rather than fail.
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return;
    const DWORD error = GetLastError();
    if (attempt == 100 || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED)) break;
    Sleep(10);
  }
  throw SharedFileError("Cannot write " + to.string() + ": " + SystemError() + ".");
}

void AppendShared(const std::filesystem::path& file, const std::string& header, const std::string& line) {
  const HANDLE handle = CreateFileW(file.c_str(), FILE_APPEND_DATA | GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    throw SharedFileError("Cannot open " + file.string() + ": " + SystemError() + ".");
  std::string failure;
  OVERLAPPED whole{};
  LARGE_INTEGER size{};
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
    failure = "Cannot lock " + file.string() + ": " + SystemError() + ".";
  } else if (!GetFileSizeEx(handle, &size)) {
    failure = "Cannot read " + file.string() + ": " + SystemError() + ".";
  } else {
    char last = '\n';
    DWORD got = 0;
    OVERLAPPED lastByte{};
    lastByte.Offset = static_cast<DWORD>((size.QuadPart - 1) & 0xFFFFFFFF);
    lastByte.OffsetHigh = static_cast<DWORD>((size.QuadPart - 1) >> 32);
    if (size.QuadPart > 0 && (!ReadFile(handle, &last, 1, &got, &lastByte) || got != 1)) {
      failure = "Cannot read " + file.string() + ": " + SystemError() + ".";
    }
    const std::string text = TextToAppend(static_cast<std::uintmax_t>(size.QuadPart), last, header, line);
    DWORD wrote = 0;
    // On disk before the caller goes on: a record outlives a crash after it.
    if (failure.empty() && (!WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr) ||
                            wrote != text.size() || !FlushFileBuffers(handle))) {
      failure = "Cannot write " + file.string() + ": " + SystemError() + ".";
    }
  }
  CloseHandle(handle);  // closing releases the lock
  if (!failure.empty()) throw SharedFileError(failure);
}

}  // namespace tessaline
