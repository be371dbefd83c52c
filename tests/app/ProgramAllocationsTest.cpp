#ifdef _WIN32
// Large blocks live in pages of their own and go back to the system when
// freed; everything else stays with the C runtime's heap.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "app/OwnPages.h"

namespace app_test {

namespace {

// The tests look at where blocks were after they are freed.
#pragma GCC diagnostic ignored "-Wuse-after-free"
MEMORY_BASIC_INFORMATION Query(uintptr_t at) {
  MEMORY_BASIC_INFORMATION info{};
  VirtualQuery(reinterpret_cast<const void*>(at), &info, sizeof info);
  return info;
}

uintptr_t At(const void* block) { return reinterpret_cast<uintptr_t>(block); }

}  // namespace

TEST(OwnPages, ABlockIsAReservationOfItsOwnAndIsGivenBack) {
  void* block = app::AllocateOwnPages(100000);
  ASSERT_NE(block, nullptr);
  const uintptr_t at = At(block);
  std::memset(block, 0xAB, 100000);
  EXPECT_EQ(Query(At(block)).AllocationBase, block);
  // Its inside is not a block.
  EXPECT_FALSE(app::ReleaseOwnPages(static_cast<char*>(block) + 65536));
  EXPECT_EQ(Query(At(block)).State, static_cast<DWORD>(MEM_COMMIT));
  EXPECT_TRUE(app::ReleaseOwnPages(block));
  EXPECT_EQ(Query(at).State, static_cast<DWORD>(MEM_FREE));
}

TEST(OwnPages, PointersOfTheHeapAreLeftAlone) {
  EXPECT_FALSE(app::ReleaseOwnPages(nullptr));
  std::vector<void*> blocks;
  for (size_t size : {1, 100, 4096, 65535, 300000}) {
    void* block = std::malloc(size);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(app::ReleaseOwnPages(block)) << size;
    std::memset(block, 1, size);
    blocks.push_back(block);
  }
  for (void* block : blocks) std::free(block);
}

// The program's operator new (OperatorNew.cpp, linked into these tests too).
TEST(OwnPages, OperatorNewHandsLargeBlocksToTheSystem) {
  void* large = ::operator new(app::kOwnPagesFrom);
  const uintptr_t largeAt = At(large);
  EXPECT_EQ(Query(largeAt).AllocationBase, large);
  ::operator delete(large);
  EXPECT_EQ(Query(largeAt).State, static_cast<DWORD>(MEM_FREE));

  void* small = ::operator new(app::kOwnPagesFrom - 1);
  EXPECT_NE(Query(At(small)).AllocationBase, small);
  ::operator delete(small);

  auto* array = new char[1 << 20];
  array[(1 << 20) - 1] = 1;
  const uintptr_t arrayAt = At(array);
  EXPECT_EQ(Query(arrayAt).AllocationBase, static_cast<void*>(array));
  delete[] array;
  EXPECT_EQ(Query(arrayAt).State, static_cast<DWORD>(MEM_FREE));
}

}  // namespace app_test
#endif
