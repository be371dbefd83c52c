#include "app/OwnPages.h"

#include <windows.h>

#include <cstdint>

namespace app {

namespace {

// The system's reservations start on this boundary.
constexpr uintptr_t kGranularity = 64 * 1024;

}  // namespace

void* AllocateOwnPages(size_t size) noexcept {
  return VirtualAlloc(nullptr, size ? size : 1, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

bool ReleaseOwnPages(void* block) noexcept {
  // A block of the heap sits behind the heap's own header, never at the
  // start of a reservation; only an aligned pointer needs asking about.
  if (!block || reinterpret_cast<uintptr_t>(block) % kGranularity != 0) return false;
  MEMORY_BASIC_INFORMATION info;
  if (VirtualQuery(block, &info, sizeof info) != sizeof info || info.AllocationBase != block ||
      info.Type != MEM_PRIVATE)
    return false;
  return VirtualFree(block, 0, MEM_RELEASE) != 0;
}

}  // namespace app
