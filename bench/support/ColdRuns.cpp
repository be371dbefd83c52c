#include "bench/support/ColdRuns.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  if (pipe(pipeFds) != 0) Fail("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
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
  run.Milliseconds = std::strtod(output.c_str(), nullptr);
  run.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  return run;
}

void ReportChildMilliseconds(double milliseconds) { std::printf("%.3f\n", milliseconds); }

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void TPairedRuns::Add(const TColdRun& ours, const TColdRun& peer) {
  OursMs.push_back(ours.Milliseconds);
  PeerMs.push_back(peer.Milliseconds);
  OursMiB.push_back(ours.PeakMiB);
  PeerMiB.push_back(peer.PeakMiB);
}

namespace {

double MedianRatio(const std::vector<double>& ours, const std::vector<double>& peer) {
  std::vector<double> ratios;
  for (size_t i = 0; i < ours.size(); ++i) ratios.push_back(ours[i] / peer[i]);
  return Median(ratios);
}

}  // namespace

double TPairedRuns::TimeRatio() const { return MedianRatio(OursMs, PeerMs); }
double TPairedRuns::MemoryRatio() const { return MedianRatio(OursMiB, PeerMiB); }

void PrintPairedHeader(std::FILE* out) {
  std::fprintf(out, "%-22s %-14s %9s %9s %6s %9s %9s %6s\n", "picture", "peer", "ours ms", "peer ms", "time",
               "ours MiB", "peer MiB", "peak");
}

void PrintPairedRow(std::FILE* out, const std::string& picture, const std::string& peer, const TPairedRuns& runs) {
  std::fprintf(out, "%-22s %-14s %9.1f %9.1f %6.2f %9.1f %9.1f %6.2f\n", picture.c_str(), peer.c_str(),
               Median(runs.OursMs), Median(runs.PeerMs), runs.TimeRatio(), Median(runs.OursMiB),
               Median(runs.PeerMiB), runs.MemoryRatio());
  std::fflush(out);
}

}  // namespace bench_support
