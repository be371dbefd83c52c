/*
 * Keeps one process-wide handler; each TShortLivedAllocations object calls its Begin when
 * constructed and its End when destroyed, skipping any null pointer.
 */
#include "classlib/core/ShortLivedAllocations.h"

namespace classlib {

namespace {

TShortLivedAllocationHandler handler{};

}  // namespace

void SetShortLivedAllocationHandler(TShortLivedAllocationHandler h) { handler = h; }

TShortLivedAllocations::TShortLivedAllocations() {
  if (handler.Begin) handler.Begin();
}

TShortLivedAllocations::~TShortLivedAllocations() {
  if (handler.End) handler.End();
}

}  // namespace classlib
