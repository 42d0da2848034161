#include "engine/tween/Timeline.h"

#include <cmath>

namespace ts {

TimelinePoint TimelineAt(double elapsed, float duration, LoopMode mode) {
  TimelinePoint p;
  if (duration <= 0.0f || (mode == LoopMode::None && elapsed >= duration)) {
    p.progress = 1.0f;
    p.finished = true;
    return p;
  }
  const double cycles = elapsed / duration;
  const double whole = std::floor(cycles);
  p.cycle = static_cast<std::uint64_t>(whole);
  const auto along = static_cast<float>(cycles - whole);
  // The way back of a ping-pong runs the forward way in reverse time, so its curve mirrors.
  p.progress = (mode == LoopMode::PingPong && p.cycle % 2 == 1) ? 1.0f - along : along;
  return p;
}

}  // namespace ts
