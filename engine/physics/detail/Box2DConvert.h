#pragma once
// Conversions between the engine's values and Box2D's: vectors, and degrees (the engine's unit of
// rotation) against radians (Box2D's).
#include <box2d/b2_math.h>

#include "engine/core/Math.h"

namespace ts {

constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

}  // namespace ts
