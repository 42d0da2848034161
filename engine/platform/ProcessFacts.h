#pragma once
// Facts about the process and the device for the debug readout.
#include <cstdint>

namespace ts {

// Bytes of heap the process has in use (allocated and not freed); 0 where the C library does not
// tell. Under a sanitizer that replaces malloc this is the C library's share only.
std::int64_t UsedHeapBytes();
// The device's total memory in megabytes (SDL_GetSystemRAM).
int SystemMemoryMB();

}  // namespace ts
