#include "engine/platform/ProcessFacts.h"

#include <SDL_cpuinfo.h>

#if defined(__GLIBC__) || defined(__ANDROID__)
#include <malloc.h>
#endif

namespace ts {

std::int64_t UsedHeapBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  // Small blocks live in the arenas, large ones are mapped on their own: both are in use.
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#elif defined(__GLIBC__) || defined(__ANDROID__)
  const struct mallinfo info = mallinfo();
  return static_cast<std::int64_t>(info.uordblks) + static_cast<std::int64_t>(info.hblkhd);
#else
  return 0;
#endif
}

int SystemMemoryMB() {
  return SDL_GetSystemRAM();
}

void ReturnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace ts
