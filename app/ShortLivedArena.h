#pragma once
// Where the program's operator new puts what is allocated while a
// classlib::TShortLivedAllocations lives on the thread that made it: blocks
// one after another in pages of their own, all given back to the system when
// the last of them is freed. A parsed form description is freed piece by piece
// while its components are made; in the heap its pieces left holes among the
// components that stayed resident for as long as the program ran.
#include <cstddef>

namespace app {

void BeginShortLived() noexcept;
void EndShortLived() noexcept;
// Null outside a short-lived stretch of this thread, or when the arena is full.
void* AllocateShortLived(size_t size) noexcept;
// False, and nothing done, for a block not of the arena.
bool ReleaseShortLived(void* block) noexcept;
// Whether the arena holds pages now (for the tests).
bool ShortLivedArenaInUse() noexcept;

}  // namespace app
