#include "engine/tween/detail/TweenEffects.h"

#include "engine/core/GameObject.h"
#include "engine/tween/detail/ShakePattern.h"

namespace ts {
namespace {

// Moves by the change of a tween's own share of the position; no change, no move (a moved
// object tells physics and drawing that code placed it).
void ShiftLocalPosition(GameObject& owner, Vec3 delta) {
  if (delta == Vec3{}) return;
  owner.SetLocalPosition(owner.LocalPosition() + delta);
}

}  // namespace

void ValueEffect::Apply(GameObject&, const TimelinePoint&, float eased) {
  // The ends are delivered as given, not as from + (to - from) * 1, which may round away.
  const float value = eased >= 1.0f ? to_ : eased <= 0.0f ? from_ : from_ + (to_ - from_) * eased;
  if (onUpdate_) onUpdate_(value);
}

void MoveEffect::Apply(GameObject& owner, const TimelinePoint&, float eased) {
  const Vec3 share = eased >= 1.0f ? offset_ : offset_ * eased;
  ShiftLocalPosition(owner, share - applied_);
  applied_ = share;
}

void ShakeEffect::Apply(GameObject& owner, const TimelinePoint& at, float) {
  const Vec2 share = ShakeOffset(seed_, at.cycle, at.progress, amplitude_);
  ShiftLocalPosition(owner, Vec3(share - applied_));
  applied_ = share;
}

}  // namespace ts
