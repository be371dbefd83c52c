/*
 * Starts this same program again through /proc/self/exe with the cold-child flag, sends the
 * child's standard output into a pipe and reads all of it, then takes the time from that text and
 * the peak memory from the resource usage wait4 returns.
 */
#include "bench/support/ColdRuns.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace bench_support {

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "cold run: %s\n", what.c_str());
  std::exit(2);
}

}  // namespace

TColdRun RunColdChild(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"/proc/self/exe", kColdChildFlag};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of all, so all must outlive the spawn.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  if (pipe(pipeFds) != 0) Fail("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child writes to the pipe as its standard output and closes its copy of the read end.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end so read sees end of file once the child exits.
  close(pipeFds[1]);
  if (spawned != 0) Fail("cannot start the child");

  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail("child failed: " + args.front());
  TColdRun run;
  // strtod reads the leading number the child printed; output without one gives 0.
  run.Milliseconds = std::strtod(output.c_str(), nullptr);
  run.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  return run;
}

void ReportChildMilliseconds(double milliseconds) { std::printf("%.3f\n", milliseconds); }

}  // namespace bench_support
