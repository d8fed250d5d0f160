// Windows form of the runner: CreateProcess with the standard handles on
// temporary files.

#include <windows.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "CliRunner.h"

namespace tessaline::testing {

namespace {

// Builds one command line and one environment block, starts the tool with inheritable handles to
// temporary files as its standard streams, then waits without a time limit. The output is read
// back from the files after the child has ended, so a large amount of it cannot stall the run.
// TempFile owns a file on disk, not a handle: Open gives the handle to the caller, who must close
// it before the object is destroyed.
class TempFile {
 public:
  explicit TempFile(const std::string& content = {}) {
    char dir[MAX_PATH + 1];
    char name[MAX_PATH + 1];
    // The 0 lets the system choose a unique name and create the file at once, which reserves the
    // name.
    if (GetTempPathA(sizeof dir, dir) == 0 || GetTempFileNameA(dir, "tcl", 0, name) == 0)
      throw std::runtime_error("no temporary file");
    path_ = name;
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~TempFile() { DeleteFileA(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // An inheritable handle for the child's standard stream.
  HANDLE Open(bool forWriting) const {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE handle =
        CreateFileA(path_.c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path_);
    return handle;
  }
  // Windows text streams end lines with CR LF; the caller gets the lines.
  std::string Lines() const {
    std::ifstream file(path_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string lines = text.str();
    // Erasing the CR leaves the index on the LF, where the search resumes, so "a\r\nb" becomes
    // "a\nb"; a CR without LF stays.
    for (std::size_t at = lines.find("\r\n"); at != std::string::npos; at = lines.find("\r\n", at)) lines.erase(at, 1);
    return lines;
  }

 private:
  std::string path_;
};

// Quotes one argument the way the C runtime splits a command line again.
std::string QuoteArgument(const std::string& arg) {
  // An empty argument needs quotes too, or it would disappear from the command line.
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string quoted = "\"";
  // Backslashes are held back until the next character shows whether they precede a quote: a\"b
  // gets 2 * 1 + 1 = 3 of them, while those in a\b stay single.
  std::size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, '\\');
  return quoted + "\"";
}

// The parent's environment with LC_ALL and LANG replaced when a locale is asked for.
std::string EnvironmentBlock(const std::string& locale) {
  std::string block;
  char* const strings = GetEnvironmentStringsA();
  // Entries lie one after another, each ended by a null, and an empty entry ends the block.
  for (const char* entry = strings; *entry != '\0'; entry += std::char_traits<char>::length(entry) + 1) {
    const std::string text = entry;
    if (!locale.empty() && (text.starts_with("LC_ALL=") || text.starts_with("LANG="))) continue;
    block += text;
    block += '\0';
  }
  FreeEnvironmentStringsA(strings);
  if (!locale.empty()) {
    block += "LC_ALL=" + locale;
    block += '\0';
  }
  block += '\0';
  return block;
}

}  // namespace

CliRun RunTessalineCli(const std::vector<std::string>& args, const std::string& input, const std::string& locale) {
  PrivateBenchRoot();
  TempFile in(input), out, err;
  std::string commandLine = QuoteArgument(TESSALINE_CLI_PATH);
  for (const std::string& arg : args) {
    commandLine += ' ';
    commandLine += QuoteArgument(arg);
  }
  std::string environment = EnvironmentBlock(locale);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.Open(false);
  startup.hStdOutput = out.Open(true);
  startup.hStdError = err.Open(true);
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, environment.data(),
                                      nullptr, &startup, &process);
  // The child has its own inherited copies. These are closed before the failure check, so that
  // they are released either way and the temporary files can be deleted.
  CloseHandle(startup.hStdInput);
  CloseHandle(startup.hStdOutput);
  CloseHandle(startup.hStdError);
  if (!started) throw std::runtime_error("cannot start " + std::string(TESSALINE_CLI_PATH));

  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  CliRun run;
  // Codes above the int range turn negative: 0xC0000005, an access violation, becomes -1073741819.
  run.ExitCode = static_cast<int>(exitCode);
  run.Out = out.Lines();
  run.Err = err.Lines();
  return run;
}

}  // namespace tessaline::testing
