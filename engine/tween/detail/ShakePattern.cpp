#include "engine/tween/detail/ShakePattern.h"

#include <algorithm>
#include <cmath>

namespace ts {
namespace {

// SplitMix64 finaliser: a well-mixed, portable hash (the standard distributions are not the same
// across standard libraries, and a shake must look the same everywhere).
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A number in [0, 1) from the hash of the four keys.
float Unit(std::uint64_t seed, std::uint64_t shake, std::uint64_t point, std::uint64_t axis) {
  const std::uint64_t h = Mix(Mix(Mix(Mix(seed) ^ shake) ^ point) ^ axis);
  return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
}

// One axis of point `point` (0 and kShakeSegments are the start itself): alternating sides, at
// between 40 % and 100 % of the amplitude, so that every segment visibly moves.
float PointOnAxis(std::uint64_t seed, std::uint64_t shake, int point, std::uint64_t axis,
                  float amplitude) {
  if (point <= 0 || point >= kShakeSegments) return 0.0f;
  const bool firstSidePositive = Unit(seed, shake, 0, axis) < 0.5f;
  const bool positive = (point % 2 == 1) == firstSidePositive;
  const float reach = 0.4f + 0.6f * Unit(seed, shake, static_cast<std::uint64_t>(point), axis);
  return (positive ? reach : -reach) * amplitude;
}

}  // namespace

Vec2 ShakeOffset(std::uint64_t seed, std::uint64_t shake, float progress, Vec2 amplitude) {
  const float along = std::clamp(progress, 0.0f, 1.0f) * kShakeSegments;
  const int segment = std::min(static_cast<int>(along), kShakeSegments - 1);
  const float f = along - static_cast<float>(segment);
  auto axisAt = [&](std::uint64_t axis, float amp) {
    const float a = PointOnAxis(seed, shake, segment, axis, amp);
    const float b = PointOnAxis(seed, shake, segment + 1, axis, amp);
    return f >= 1.0f ? b : a + (b - a) * f;
  };
  return {axisAt(0, amplitude.x), axisAt(1, amplitude.y)};
}

}  // namespace ts
