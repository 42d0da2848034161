#include "app/ProcessSetup.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ts::app {
namespace {

// glibc maps blocks above this size on their own. Its default threshold starts here but rises
// to the size of the largest block freed (up to 32 MiB), after which full-screen pictures come
// from the heap, fragment it and stay resident after they are released.
constexpr int kOwnMappingBytes = 128 * 1024;

}  // namespace

void PrepareProcess() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);  // a fixed threshold no longer rises
#endif
#if defined(__linux__) && !defined(__ANDROID__)
  setenv("XCOMPOSEFILE", "/dev/null", 0);  // 0: a value already set wins
#endif
}

}  // namespace ts::app
