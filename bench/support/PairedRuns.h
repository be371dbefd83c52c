#pragma once
// Runs of ours and a peer taken in pairs, one pair a round, and their
// summary: medians of each side and medians of the per-round ratios.
// Portable, for the native cold benchmarks and those run under Wine.
#include <cstdio>
#include <string>
#include <vector>

namespace bench_support {

struct TColdRun {
  double Milliseconds = 0;  // the measured part of the run
  double PeakMiB = 0;       // the process's peak resident memory
};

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
