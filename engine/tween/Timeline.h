#pragma once
// Where a tween stands on its timeline: which cycle it is in and how far along that cycle,
// given the time since its delay ended, its duration and its loop mode.
#include <cstdint>

namespace ts {

enum class LoopMode {
  None,      // once, then the tween ends
  Loop,      // again from the start each time it ends, without end
  PingPong,  // forward, then back, without end
};

struct TimelinePoint {
  std::uint64_t cycle = 0;  // 0 for the first run; a ping-pong's way back is a cycle of its own
  float progress = 0.0f;    // 0..1 along the way the tween moves now (1 is the far end)
  bool finished = false;    // a tween that runs once has reached its end
};

// `elapsed` is the time since the delay ended (not negative). A duration of 0 or less ends at
// once at the far end, whatever the loop mode: there is nothing to repeat.
TimelinePoint TimelineAt(double elapsed, float duration, LoopMode mode);

}  // namespace ts
