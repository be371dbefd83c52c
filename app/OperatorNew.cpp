// The program's operator new: large blocks in pages of their own (OwnPages.h),
// short-lived ones in an arena (ShortLivedArena.h), the rest from the C
// runtime's heap. The array, sized and non-throwing forms of the standard
// library call these.
#include <cstdlib>
#include <new>

#include "app/OwnPages.h"
#include "app/ShortLivedArena.h"
#include "classlib/core/ShortLivedAllocations.h"

namespace {

const bool arenaInstalled =
    (classlib::SetShortLivedAllocationHandler({app::BeginShortLived, app::EndShortLived}), true);

void* Allocate(size_t size) noexcept {
  if (size >= app::kOwnPagesFrom) return app::AllocateOwnPages(size);
  if (void* block = app::AllocateShortLived(size)) return block;
  return std::malloc(size ? size : 1);
}

}  // namespace

void* operator new(size_t size) {
  for (;;) {
    if (void* block = Allocate(size)) return block;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void operator delete(void* block) noexcept {
  if (!app::ReleaseShortLived(block) && !app::ReleaseOwnPages(block)) std::free(block);
}

void operator delete(void* block, size_t) noexcept { operator delete(block); }
