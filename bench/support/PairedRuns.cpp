/*
 * Collects paired cold runs into four parallel vectors and summarizes them: each side by its
 * median, and the pair by the median of per-round ratios, printed as fixed-width table rows.
 */
#include "bench/support/PairedRuns.h"

#include <algorithm>

namespace bench_support {

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  // Odd counts take the middle value, even counts average the two middle ones: {3, 1, 4, 2} sorts
  // to {1, 2, 3, 4} and gives 2.5.
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// All four vectors grow together, so they keep one length and index i is one round.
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
  // Flushed after each row so the row appears at once even when the stream is buffered.
  std::fflush(out);
}

}  // namespace bench_support
