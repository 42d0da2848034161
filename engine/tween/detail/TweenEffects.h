#pragma once
// What each kind of tween does with its timeline: hand a value to a callback, or move its
// object's local position. Moves and shakes change the position by the difference from what they
// themselves applied last time, so several of them on one object, and code that moves the object
// too, all add up instead of overwriting one another.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Timeline.h"

namespace ts {

class GameObject;

class TweenEffect {
 public:
  virtual ~TweenEffect() = default;
  // Shows the tween at `at`; `eased` is at.progress through the tween's easing curve.
  virtual void Apply(GameObject& owner, const TimelinePoint& at, float eased) = 0;
};

class ValueEffect final : public TweenEffect {
 public:
  ValueEffect(float from, float to, std::function<void(float)> onUpdate)
      : from_(from), to_(to), onUpdate_(std::move(onUpdate)) {}
  void Apply(GameObject& owner, const TimelinePoint& at, float eased) override;

 private:
  float from_, to_;
  std::function<void(float)> onUpdate_;
};

// Adds `offset * eased` to the local position, relative to where the move began.
class MoveEffect final : public TweenEffect {
 public:
  explicit MoveEffect(Vec3 offset) : offset_(offset) {}
  void Apply(GameObject& owner, const TimelinePoint& at, float eased) override;

 private:
  Vec3 offset_;
  Vec3 applied_;
};

// Follows the shake path of ShakePattern.h; each cycle of the timeline is one shake. The path
// has its own shape, so the easing curve is not used.
class ShakeEffect final : public TweenEffect {
 public:
  ShakeEffect(std::uint64_t seed, Vec2 amplitude) : seed_(seed), amplitude_(amplitude) {}
  void Apply(GameObject& owner, const TimelinePoint& at, float eased) override;

 private:
  std::uint64_t seed_;
  Vec2 amplitude_;
  Vec2 applied_;
};

}  // namespace ts
