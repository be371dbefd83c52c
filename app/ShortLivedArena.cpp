#include "app/ShortLivedArena.h"

#include <windows.h>

#include <cstdint>

namespace app {

namespace {

constexpr size_t kReserve = 64u << 20;  // address space only
constexpr size_t kCommitStep = 64u << 10;
constexpr size_t kAlign = 16;  // as the heap's blocks

SRWLOCK lock = SRWLOCK_INIT;
char* base = nullptr;
size_t committed = 0, top = 0;
size_t live = 0;
int depth = 0;
DWORD owner = 0;

// Under the lock.
void GiveBackWhenDone() {
  if (depth > 0 || live > 0 || !base) return;
  VirtualFree(base, 0, MEM_RELEASE);
  base = nullptr;
  committed = top = 0;
}

}  // namespace

void BeginShortLived() noexcept {
  AcquireSRWLockExclusive(&lock);
  if (depth == 0 || owner == GetCurrentThreadId()) {
    owner = GetCurrentThreadId();
    ++depth;
  }
  ReleaseSRWLockExclusive(&lock);
}

void EndShortLived() noexcept {
  AcquireSRWLockExclusive(&lock);
  if (depth > 0 && owner == GetCurrentThreadId()) --depth;
  GiveBackWhenDone();
  ReleaseSRWLockExclusive(&lock);
}

void* AllocateShortLived(size_t size) noexcept {
  if (depth == 0) return nullptr;  // the common case, without the lock
  void* block = nullptr;
  AcquireSRWLockExclusive(&lock);
  if (depth > 0 && owner == GetCurrentThreadId()) {
    if (!base) base = static_cast<char*>(VirtualAlloc(nullptr, kReserve, MEM_RESERVE, PAGE_READWRITE));
    const size_t need = (size + kAlign - 1) / kAlign * kAlign;
    if (base && need <= kReserve - top) {
      const size_t end = top + (need ? need : kAlign);
      if (end > committed) {
        const size_t grown = (end + kCommitStep - 1) / kCommitStep * kCommitStep;
        if (VirtualAlloc(base + committed, grown - committed, MEM_COMMIT, PAGE_READWRITE)) committed = grown;
      }
      if (end <= committed) {
        block = base + top;
        top = end;
        ++live;
      }
    }
  }
  ReleaseSRWLockExclusive(&lock);
  return block;
}

bool ReleaseShortLived(void* block) noexcept {
  const char* at = static_cast<const char*>(block);
  // Read without the lock: the range only changes while no block of it lives.
  if (!base || at < base || at >= base + kReserve) return false;
  AcquireSRWLockExclusive(&lock);
  --live;
  GiveBackWhenDone();
  ReleaseSRWLockExclusive(&lock);
  return true;
}

bool ShortLivedArenaInUse() noexcept {
  AcquireSRWLockShared(&lock);
  const bool inUse = base != nullptr;
  ReleaseSRWLockShared(&lock);
  return inUse;
}

}  // namespace app
