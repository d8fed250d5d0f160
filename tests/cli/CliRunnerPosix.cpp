// POSIX form of the runner: posix_spawn with the standard streams on
// temporary files.

#include "CliRunner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Starts the tool as a child process with its standard streams on temporary files, waits for it
// without a time limit and returns its exit code and output. Both entry points go through Run and
// differ in whether a callback and an interrupt come between start and wait. With files instead of
// pipes, a child that prints a lot cannot block on a parent that reads after the exit. The files
// vanish with their TempFile objects, so Run copies their contents into the result first.
extern char** environ;

namespace tessaline::testing {

namespace {

// A temporary file removed again when the run is over.
class TempFile {
 public:
  explicit TempFile(const std::string& content = {}) {
    char pattern[] = "/tmp/tessaline-cli-test-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    path_ = pattern;
    if (!content.empty() && write(fd, content.data(), content.size()) < 0) {
      close(fd);
      throw std::runtime_error("write failed");
    }
    close(fd);
  }
  ~TempFile() { unlink(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& Path() const { return path_; }
  std::string Content() const {
    std::ifstream file(path_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  std::string path_;
};

}  // namespace

namespace {

// Runs the tool; `meanwhile`, when given, is called once it started, and
// then the tool gets SIGINT, as from Ctrl+C in a terminal.
CliRun Run(const std::vector<std::string>& args, const std::string& input, const std::string& locale,
           const std::function<void()>& meanwhile) {
  PrivateBenchRoot();
  TempFile in(input), out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.Path().c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.Path().c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err.Path().c_str(), O_WRONLY | O_TRUNC, 0);

  std::vector<std::string> argStrings = {TESSALINE_CLI_PATH};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into argStrings, which must stay alive and unchanged until the spawn call
  // returns; envp depends on envStrings in the same way.
  for (auto& arg : argStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStrings;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // A requested locale replaces the inherited entries, because with two LC_ALL entries it would
    // be open which one the tool reads. An empty locale passes the environment on unchanged.
    if (!locale.empty() && (text.starts_with("LC_ALL=") || text.starts_with("LANG="))) continue;
    envStrings.push_back(text);
  }
  if (!locale.empty()) envStrings.push_back("LC_ALL=" + locale);
  std::vector<char*> envp;
  for (auto& entry : envStrings) envp.push_back(entry.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + argStrings[0]);
  if (meanwhile) {
    meanwhile();
    // The child is not reaped before waitpid, so pid still belongs to it even if it ended during
    // the callback.
    kill(pid, SIGINT);
  }
  int status = 0;
  waitpid(pid, &status, 0);

  CliRun run;
  // Death by signal is reported as a shell does: SIGINT, number 2, gives 130.
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.Out = out.Content();
  run.Err = err.Content();
  return run;
}

}  // namespace

CliRun RunTessalineCli(const std::vector<std::string>& args, const std::string& input, const std::string& locale) {
  return Run(args, input, locale, {});
}

CliRun RunTessalineCliInterrupted(const std::vector<std::string>& args, const std::function<void()>& meanwhile) {
  return Run(args, {}, {}, meanwhile);
}

}  // namespace tessaline::testing
