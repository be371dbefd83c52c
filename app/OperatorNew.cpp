// The program's operator new: large blocks in pages of their own (OwnPages.h),
// the rest from the C runtime's heap. The array, sized and non-throwing forms
// of the standard library call these.
#include <cstdlib>
#include <new>

#include "app/OwnPages.h"

void* operator new(size_t size) {
  for (;;) {
    void* block = size >= app::kOwnPagesFrom ? app::AllocateOwnPages(size) : std::malloc(size ? size : 1);
    if (block) return block;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void operator delete(void* block) noexcept {
  if (!app::ReleaseOwnPages(block)) std::free(block);
}

void operator delete(void* block, size_t) noexcept { operator delete(block); }
