#pragma once
// Large blocks in pages of their own, given back to the system when freed.
//
// The C runtime's heap keeps whatever it once held: a large block freed while
// later ones lie above it leaves a hole that stays resident for as long as the
// program runs, and a large block asked for while the heap is full of small
// holes is put on top of them. Loading the main window does both (the copy of
// its description, the pictures and skin stored in it, the skin's master
// bitmap), so the program's operator new (OperatorNew.cpp) hands blocks from
// kOwnPagesFrom bytes up to the system, as a Unix C library does with its
// mapping threshold.
#include <cstddef>

namespace app {

inline constexpr size_t kOwnPagesFrom = 64 * 1024;

// Null when the system has no memory to give.
void* AllocateOwnPages(size_t size) noexcept;
// Gives the block back when AllocateOwnPages made it; false (and nothing
// done) for any other pointer, e.g. one from malloc.
bool ReleaseOwnPages(void* block) noexcept;

}  // namespace app
