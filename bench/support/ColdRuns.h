#pragma once
// Cold runs: a benchmark program starts itself again as a child for every
// measured decode, so each one meets a fresh process (fresh heap pages, cold
// caches, nothing reused), and the parent reads the child's peak resident
// memory from the kernel. The parent stays small (it never holds pictures)
// because a child started by posix_spawn may report the parent's peak as
// its own.
#include <cstdio>
#include <string>
#include <vector>

namespace bench_support {

// The argument that marks a child run; the child's own arguments follow it.
inline constexpr const char* kColdChildFlag = "--cold-child";

struct TColdRun {
  double Milliseconds = 0;  // what the child printed: its measured part
  double PeakMiB = 0;       // the child's peak resident memory
};

// Runs this program with kColdChildFlag and `args`; the child prints the
// milliseconds of its measured part as its only output. Exits the program
// when the child fails.
TColdRun RunColdChild(const std::vector<std::string>& args);

// Prints the child's result in the form RunColdChild reads.
void ReportChildMilliseconds(double milliseconds);

double Median(std::vector<double> values);

// A decoder's cold runs beside ours, paired run by run.
struct TPairedRuns {
  std::vector<double> OursMs, PeerMs, OursMiB, PeerMiB;
  void Add(const TColdRun& ours, const TColdRun& peer);
  // Medians of the per-run ratios ours / peer (below 1: ours is faster or smaller).
  double TimeRatio() const;
  double MemoryRatio() const;
};

// One table row: picture, peer, medians of both sides and the paired ratios.
void PrintPairedRow(std::FILE* out, const std::string& picture, const std::string& peer, const TPairedRuns& runs);
void PrintPairedHeader(std::FILE* out);

}  // namespace bench_support
