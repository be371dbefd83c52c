#pragma once
// Marks what the current thread allocates for a while as short-lived: a
// parsed form description, freed as its components are read. A program whose
// heap keeps what it once held (app/OperatorNew.cpp) can then keep these
// blocks apart and give them back together, where in the heap they left holes
// between the components for as long as the program ran. Without a handler
// installed, nothing changes.
namespace classlib {

struct TShortLivedAllocationHandler {
  void (*Begin)();
  void (*End)();
};

void SetShortLivedAllocationHandler(TShortLivedAllocationHandler handler);

class TShortLivedAllocations {
 public:
  TShortLivedAllocations();
  ~TShortLivedAllocations();
  TShortLivedAllocations(const TShortLivedAllocations&) = delete;
  TShortLivedAllocations& operator=(const TShortLivedAllocations&) = delete;
};

}  // namespace classlib
