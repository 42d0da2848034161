/*
 * Measures each frame from one counter reading to the next, sleeping in between when the pacer
 * does the waiting.
 */
#include "engine/platform/FramePacer.h"

#include <SDL_timer.h>

#include <algorithm>

namespace ts {

FrameClock SdlFrameClock() {
  return {[] { return static_cast<std::uint64_t>(SDL_GetPerformanceCounter()); },
          static_cast<std::uint64_t>(SDL_GetPerformanceFrequency()),
          [](std::uint32_t milliseconds) { SDL_Delay(milliseconds); }};
}

float FramePacer::WaitForNextFrame(int targetFrameRate) {
  const double freq = static_cast<double>(clock_.frequency);
  const int target = targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate;
  if (firstFrame_) {
    firstFrame_ = false;
    lastCounter_ = clock_.counter();
    return 1.0f / static_cast<float>(target);
  }
  const double frame = 1.0 / target;
  while (waits_) {
    const double elapsed = static_cast<double>(clock_.counter() - lastCounter_) / freq;
    if (elapsed >= frame) break;
    // Sleeps 1 ms short because a delay may overrun: at 60 frames a second with 4 ms gone, 12.67
    // ms remain and the delay is 11 ms.
    clock_.delay(static_cast<std::uint32_t>(std::max(0.0, (frame - elapsed) * 1000.0 - 1.0)));
    if ((frame - elapsed) < 0.002) break;
  }
  // Read anew after the wait, so the returned time includes the sleep.
  const std::uint64_t now = clock_.counter();
  const double dt = static_cast<double>(now - lastCounter_) / freq;
  lastCounter_ = now;
  // A stall (a dragged window, a breakpoint) must not become one huge step of game time.
  return static_cast<float>(std::clamp(dt, 1.0 / 1000.0, 0.1));
}

}  // namespace ts
