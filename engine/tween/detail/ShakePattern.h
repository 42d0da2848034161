#pragma once
// The path of one shake: it leaves the start, visits a fixed number of points inside the
// amplitude box, alternating sides on each axis, and comes back to the start at the end. The
// points come from a hash of (seed, shake number, point number), so any moment of any shake is
// known without keeping state, and the same seed always shakes the same way.
#include <cstdint>

#include "engine/core/Math.h"

namespace ts {

// Segments per shake: enough to read as a shudder, few enough that each one lasts a few frames
// at the usual shake lengths (a tenth of a second and more).
inline constexpr int kShakeSegments = 10;

// The offset from the start at `progress` (0..1) through shake number `shake`; x within
// [-amplitude.x, amplitude.x], y within [-amplitude.y, amplitude.y]; exactly zero at 0 and at 1.
Vec2 ShakeOffset(std::uint64_t seed, std::uint64_t shake, float progress, Vec2 amplitude);

}  // namespace ts
