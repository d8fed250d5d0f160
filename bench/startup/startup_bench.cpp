// Start-up benchmark: the time from process start until the window is shown,
// the close time (from the close request until the process has ended) and
// the peak memory of `tessaline --simulate` (its test build, which can close
// itself once shown), against a minimal Qt Widgets program showing a window
// with one label and one drop-down list in the tool's window font (any window
// with text pays for its fonts), measured alternately in the same run.
// Both run on the offscreen platform with private home, runtime and
// temporary directories, so a running instance or the user's settings are
// never touched. Last, each runs once under callgrind (when valgrind is
// installed): the instructions from start to exit, a figure the machine's
// load does not change.
//
//   tessaline-bench-startup [runs]     (default 15 runs of each)

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample {
  double startMs = 0;
  double closeMs = 0;
  long peakKb = 0;
};

struct Program {
  const char* name;
  std::vector<std::string> argv;
  std::vector<Sample> samples;
};

// Runs the program once: it prints "shown <steady-clock ns>" when the first
// frame of its window, controls included, is complete, then "close <ns>" as
// it asks the window to close.
Sample runOnce(const Program& program) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (const std::string& arg : program.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const auto started = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    throw std::runtime_error(std::string("cannot start ") + argv[0]);
  }

  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto ended = std::chrono::steady_clock::now();

  long long shownNs = 0;
  long long closeNs = 0;
  const auto at = output.find("shown ");
  const auto closeAt = output.find("close ");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos || closeAt == std::string::npos ||
      std::sscanf(output.c_str() + at, "shown %lld", &shownNs) != 1 ||
      std::sscanf(output.c_str() + closeAt, "close %lld", &closeNs) != 1)
    throw std::runtime_error(std::string(program.name) + " did not report its window as shown and closed");
  const auto ns = [](std::chrono::steady_clock::time_point when) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count());
  };
  return {(static_cast<double>(shownNs) - ns(started)) / 1e6, (ns(ended) - static_cast<double>(closeNs)) / 1e6,
          usage.ru_maxrss};
}

// The instructions `program` executes from start to exit under callgrind;
// nullopt when valgrind cannot be started.
std::optional<double> instructions(const Program& program, const std::filesystem::path& root) {
  int err[2];
  if (pipe(err) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  std::vector<std::string> args = {"valgrind", "--tool=callgrind",
                                   "--callgrind-out-file=" + (root / "tmp/callgrind.out").string()};
  args.insert(args.end(), program.argv.begin(), program.argv.end());
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "valgrind", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(err[1]);
  if (spawned != 0) {
    close(err[0]);
    return std::nullopt;
  }
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // callgrind's summary line: "==PID== Collected : N"
  const auto at = output.find("Collected : ");
  unsigned long long count = 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos ||
      std::sscanf(output.c_str() + at, "Collected : %llu", &count) != 1)
    throw std::runtime_error(std::string(program.name) + " did not run to its end under callgrind");
  return static_cast<double>(count);
}

template <typename Value>
double median(std::vector<Value> values) {
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? static_cast<double>(values[mid])
                           : (static_cast<double>(values[mid - 1]) + static_cast<double>(values[mid])) / 2;
}

void privateEnvironment(const std::filesystem::path& root) {
  for (const char* dir : {"home", "run", "tmp"}) std::filesystem::create_directories(root / dir);
  std::filesystem::permissions(root / "run", std::filesystem::perms::owner_all);
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "home/.config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  setenv("TMPDIR", (root / "tmp").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("TESSALINE_EXIT_WHEN_SHOWN", "1", 1);
  unsetenv("QT_LOGGING_RULES");
  unsetenv("TESSALINE_TEST_HOOK");
}

}  // namespace

int main(int argc, char* argv[]) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
  if (runs < 1) {
    std::fprintf(stderr, "usage: %s [runs]\n", argv[0]);
    return 2;
  }
  // A user's runtime directory lives in memory (tmpfs); so does this one
  // where the machine offers /dev/shm, lest the lock file's disk sync count.
  const char* runtimeBase = std::getenv("XDG_RUNTIME_DIR");
  if (runtimeBase == nullptr) runtimeBase = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string rootTemplate = std::string(runtimeBase) + "/tessaline-bench-XXXXXX";
  if (mkdtemp(rootTemplate.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path root(rootTemplate);
  privateEnvironment(root);

  Program tool{"tessaline --simulate", {TESSALINE_BINARY, "--simulate"}, {}};
  Program minimal{"minimal text window", {MINIMAL_WINDOW_BINARY}, {}};
  int status = 0;
  std::optional<double> toolInstructions;
  std::optional<double> minimalInstructions;
  try {
    runOnce(tool);  // warm the file cache for both
    runOnce(minimal);
    for (int i = 0; i < runs; ++i) {
      // Alternate the order so neither side always runs on a warmer machine.
      Program& a = i % 2 ? minimal : tool;
      Program& b = i % 2 ? tool : minimal;
      a.samples.push_back(runOnce(a));
      b.samples.push_back(runOnce(b));
    }
    toolInstructions = instructions(tool, root);
    if (toolInstructions) minimalInstructions = instructions(minimal, root);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    status = 1;
  }
  std::filesystem::remove_all(root);
  if (status != 0) return status;

  std::printf("%d runs each, medians\n", runs);
  std::printf("%-22s %12s %12s %14s\n", "program", "shown after", "close time", "peak memory");
  for (const Program* program : {&tool, &minimal}) {
    std::vector<double> times;
    std::vector<double> closes;
    std::vector<long> peaks;
    for (const Sample& s : program->samples) {
      times.push_back(s.startMs);
      closes.push_back(s.closeMs);
      peaks.push_back(s.peakKb);
    }
    std::printf("%-22s %9.1f ms %9.1f ms %11.0f KB\n", program->name, median(times), median(closes), median(peaks));
  }
  const auto ratio = [](const Program& over, const Program& base, auto field) {
    std::vector<double> o, b;
    for (const Sample& s : over.samples) o.push_back(static_cast<double>(s.*field));
    for (const Sample& s : base.samples) b.push_back(static_cast<double>(s.*field));
    return median(o) / median(b);
  };
  const double timeRatio = ratio(tool, minimal, &Sample::startMs);
  const double memoryRatio = ratio(tool, minimal, &Sample::peakKb);
  constexpr double TimeTarget = 1.2;
  constexpr double MemoryTarget = 1.25;
  std::printf("start-up time ratio %.2f (target <= %.2f: %s)\n", timeRatio, TimeTarget,
              timeRatio <= TimeTarget ? "met" : "missed");
  std::printf("peak memory ratio   %.2f (target <= %.2f: %s)\n", memoryRatio, MemoryTarget,
              memoryRatio <= MemoryTarget ? "met" : "missed");
  if (toolInstructions && minimalInstructions) {
    constexpr double InstructionTarget = 1.2;
    const double instructionRatio = *toolInstructions / *minimalInstructions;
    std::printf("instructions (callgrind) %.1f M against %.1f M: ratio %.2f (target <= %.2f: %s)\n",
                *toolInstructions / 1e6, *minimalInstructions / 1e6, instructionRatio, InstructionTarget,
                instructionRatio <= InstructionTarget ? "met" : "missed");
  } else {
    std::printf("instructions (callgrind): not measured, valgrind cannot be started\n");
  }
  // Stopping the worker of a healthy device must not add waits to the close.
  std::vector<double> toolCloses, minimalCloses;
  for (const Sample& s : tool.samples) toolCloses.push_back(s.closeMs);
  for (const Sample& s : minimal.samples) minimalCloses.push_back(s.closeMs);
  const double closeExtra = median(toolCloses) - median(minimalCloses);
  std::printf("close time over the minimal window %.1f ms (target <= 50: %s)\n", closeExtra,
              closeExtra <= 50 ? "met" : "missed");
  return 0;
}
