#pragma once
// Cold runs: a benchmark program starts itself again as a child for every
// measured decode, so each one meets a fresh process (fresh heap pages, cold
// caches, nothing reused), and the parent reads the child's peak resident
// memory from the kernel. The parent stays small (it never holds pictures)
// because a child started by posix_spawn may report the parent's peak as
// its own.
#include <string>
#include <vector>

#include "bench/support/PairedRuns.h"

namespace bench_support {

// The argument that marks a child run; the child's own arguments follow it.
inline constexpr const char* kColdChildFlag = "--cold-child";

// Runs this program with kColdChildFlag and `args`; the child prints the
// milliseconds of its measured part as its only output. Exits the program
// when the child fails.
TColdRun RunColdChild(const std::vector<std::string>& args);

// Prints the child's result in the form RunColdChild reads.
void ReportChildMilliseconds(double milliseconds);

}  // namespace bench_support
