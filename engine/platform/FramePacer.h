#pragma once
// Paces a window's frames to the target frame rate and measures each frame's time. The clock is
// handed in, so the pacing can be followed on a clock that moves only while it waits.
#include <cstdint>
#include <functional>
#include <utility>

namespace ts {

struct FrameClock {
  std::function<std::uint64_t()> counter;  // ticks since some start
  std::uint64_t frequency = 1;             // ticks a second
  std::function<void(std::uint32_t milliseconds)> delay;
};

// SDL's performance counter and SDL_Delay.
FrameClock SdlFrameClock();

class FramePacer {
 public:
  // The pace when the game sets none (AppServices::TargetFrameRate below 1).
  static constexpr int kDefaultFrameRate = 60;

  // `waits` false: something outside (a browser's animation frame) paces the calls, and the
  // pacer only measures.
  explicit FramePacer(FrameClock clock, bool waits = true)
      : clock_(std::move(clock)), waits_(waits) {}

  // Waits out what is left of a frame at `targetFrameRate` since the previous call (to within
  // 2 ms) and returns the seconds since it, kept within 1 ms and 0.1 s. The first call returns one
  // frame's time at once: the start-up is no game time.
  float WaitForNextFrame(int targetFrameRate);

 private:
  FrameClock clock_;
  std::uint64_t lastCounter_ = 0;
  bool waits_;
  bool firstFrame_ = true;
};

}  // namespace ts
