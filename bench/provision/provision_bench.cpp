// Production-line benchmark: on a private simulated bench, the time from a
// generator's plug-in (`tessaline-cli simulator plug`) until its confirmed
// record is in the log of a running `tessaline-cli provision`: notice, open,
// read, write, echo, record. Prints the median and the spread over the
// generators, and apart from them the time the plug command itself takes.
//
//   tessaline-bench-provision [generators]     (default 25)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

pid_t Start(const std::vector<std::string>& args, const std::string& output = "/dev/null") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

void Run(const std::vector<std::string>& args, const std::string& output = "/dev/null") {
  if (Wait(Start(args, output)) != 0) throw std::runtime_error("failed: " + args[1] + " " + args[2]);
}

std::size_t Records(const std::filesystem::path& log) {
  std::ifstream file(log, std::ios::binary);
  return static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(file), {}, '\n'));
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  const int generators = argc > 1 ? std::atoi(argv[1]) : 25;
  const auto root = std::filesystem::temp_directory_path() / ("tessaline-bench-provision-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "run");
  std::filesystem::permissions(root / "run", std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  const std::string cli = TESSALINE_CLI_PATH;
  const auto log = root / "record.csv";
  const auto profile = root / "profile.json";

  // The profile: factory settings with the low band at 27 dBmV; the first
  // generator then leaves the bench, so every one timed is plugged in.
  Run({cli, "simulator", "reset"});
  Run({cli, "--simulate", "set", "--low-level", "27"});
  Run({cli, "--simulate", "read", "--json"}, profile.string());
  Run({cli, "simulator", "unplug"});

  const pid_t line = Start(
      {cli, "--simulate", "provision", profile.string(), "--log", log.string(), "--count", std::to_string(generators)});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  std::vector<double> plugToRecord;
  std::vector<double> plugCommand;
  for (int i = 1; i <= generators; ++i) {
    const auto plugged = Clock::now();
    Run({cli, "simulator", "plug", "--serial", "BENCH-" + std::to_string(i)});
    plugCommand.push_back(Ms(Clock::now() - plugged));
    // The header and one record per generator so far.
    while (Records(log) < static_cast<std::size_t>(i) + 1) std::this_thread::sleep_for(std::chrono::microseconds(200));
    plugToRecord.push_back(Ms(Clock::now() - plugged));
  }
  const int exitCode = Wait(line);
  std::filesystem::remove_all(root);

  std::printf("generators: %d, provision exit code %d\n", generators, exitCode);
  std::printf("plug to confirmed record: median %.1f ms, min %.1f ms, max %.1f ms (target 500 ms)\n",
              Median(plugToRecord), *std::min_element(plugToRecord.begin(), plugToRecord.end()),
              *std::max_element(plugToRecord.begin(), plugToRecord.end()));
  std::printf("of which the plug command itself: median %.1f ms\n", Median(plugCommand));
  return exitCode;
}
