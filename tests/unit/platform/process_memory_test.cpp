// Freed memory that the heap keeps in its middle (where a plain free never trims) leaves the
// process when asked to: what a scene change relies on once it has released its pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/platform/ProcessFacts.h"

namespace ts {
namespace {

[[maybe_unused]] long ResidentBytes() {
  long size = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

TEST(ProcessMemory, FreedHeapPagesLeaveTheProcess) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the C library's own heap is not the one in use";
#else
  // Blocks below the allocator's own-mapping size come from the heap; one kept block after them
  // holds the heap's top, so freeing the others leaves a hole a plain free does not give back.
  constexpr std::size_t kBlock = 64 * 1024, kBlocks = 256;  // 16 MiB
  std::vector<char*> blocks;
  for (std::size_t i = 0; i < kBlocks; ++i) {
    blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
    std::memset(blocks.back(), 1, kBlock);
  }
  char* keeper = static_cast<char*>(std::malloc(kBlock));
  std::memset(keeper, 1, kBlock);
  for (char* b : blocks) std::free(b);
  const long before = ResidentBytes();
  ReturnFreeMemory();
  const long after = ResidentBytes();
  std::free(keeper);
  EXPECT_GT(before - after, static_cast<long>(kBlock * kBlocks / 2))
      << "resident before " << before << ", after " << after;
#endif
}

}  // namespace
}  // namespace ts
