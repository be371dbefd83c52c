#ifdef _WIN32
// The program's operator new: large blocks live in pages of their own and
// short-lived ones in an arena, both going back to the system when freed;
// everything else stays with the C runtime's heap.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AppTestFolder.h"
#include "app/OwnPages.h"
#include "app/ShortLivedArena.h"
#include "classlib/core/ShortLivedAllocations.h"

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

TEST(ShortLivedArena, BlocksLieInTheArenaUntilTheLastIsFreed) {
  EXPECT_EQ(app::AllocateShortLived(16), nullptr) << "outside a short-lived stretch";
  std::vector<void*> blocks;
  blocks.reserve(6);  // not in the arena
  app::BeginShortLived();
  for (size_t size : {0, 1, 24, 1000, 50000, 7}) {
    void* block = app::AllocateShortLived(size);
    ASSERT_NE(block, nullptr) << size;
    EXPECT_EQ(At(block) % 16, 0u);
    std::memset(block, 0x5A, size);
    blocks.push_back(block);
  }
  void* other = nullptr;
  std::thread([&] { other = app::AllocateShortLived(16); }).join();
  EXPECT_EQ(other, nullptr) << "another thread's blocks stay in the heap";
  app::EndShortLived();
  EXPECT_EQ(app::AllocateShortLived(16), nullptr);

  const uintptr_t first = At(blocks.front());
  for (size_t i = 1; i < blocks.size(); ++i) EXPECT_GT(At(blocks[i]), At(blocks[i - 1]));
  for (void* block : blocks) {
    EXPECT_TRUE(app::ShortLivedArenaInUse());
    EXPECT_TRUE(app::ReleaseShortLived(block));
  }
  EXPECT_FALSE(app::ShortLivedArenaInUse());
  EXPECT_EQ(Query(first).State, static_cast<DWORD>(MEM_FREE));

  void* heap = std::malloc(16);
  EXPECT_FALSE(app::ReleaseShortLived(heap));
  std::free(heap);
}

// classlib::TShortLivedAllocations reaches the arena through operator new.
TEST(ShortLivedArena, OperatorNewUsesItWhileAStretchLasts) {
  std::wstring* kept = nullptr;
  {
    const classlib::TShortLivedAllocations stretch;
    kept = new std::wstring(100, L'x');
    EXPECT_TRUE(app::ShortLivedArenaInUse());
  }
  auto* later = new std::wstring(100, L'y');
  delete kept;
  EXPECT_FALSE(app::ShortLivedArenaInUse());
  EXPECT_EQ(*later, std::wstring(100, L'y'));
  delete later;
}

// Nothing the main window's description was parsed into outlives its reading:
// a component keeping a piece of it would keep the whole arena.
using ShortLivedArenaForm = AppTestFolder;
TEST_F(ShortLivedArenaForm, NothingOfTheParsedDescriptionStays) {
  Form();
  EXPECT_FALSE(app::ShortLivedArenaInUse());
}

}  // namespace app_test
#endif
