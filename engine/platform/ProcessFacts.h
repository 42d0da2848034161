#pragma once
// Facts about the process and the device for the debug readout, and the process's memory.
#include <cstdint>

namespace ts {

// Bytes of heap the process has in use (allocated and not freed); 0 where the C library does not
// tell. Under a sanitizer that replaces malloc this is the C library's share only.
std::int64_t UsedHeapBytes();
// The device's total memory in megabytes (SDL_GetSystemRAM).
int SystemMemoryMB();
// Gives the system back the free memory the C library's heap keeps: after a scene change has
// released pictures and sounds, their pages leave the process instead of waiting for a reuse
// that a fragmented heap may never make.
void ReturnFreeMemory();

}  // namespace ts
