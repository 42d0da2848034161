#include "game/frame/WindowEnter.h"

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace ts::game {

void WindowEnter::Describe(TypeBuilder<WindowEnter>& t) {
  t.Field("delay", &WindowEnter::delay)
      .Field("duration", &WindowEnter::duration)
      .Field("fromScale", &WindowEnter::fromScale)
      .Field("fromOffset", &WindowEnter::fromOffset);
}

void WindowEnter::OnStart() {
  GameObject& window = Object();
  const Vec3 place = window.LocalPosition();
  const Vec3 size = window.LocalScale();
  const float from = fromScale;
  const Vec2 offset = fromOffset;
  Ref<GameObject> self = window;
  auto apply = [self, place, size, from, offset](float v) {
    GameObject* o = self.Get();
    if (!o) return;
    const float k = from + (1.0f - from) * v;
    o->SetLocalScale({size.x * k, size.y * k, size.z});
    o->SetLocalPosition(
        {place.x + offset.x * (1.0f - v), place.y + offset.y * (1.0f - v), place.z});
  };
  // Without the tween module (a host that has none) the window simply stands where it is.
  Tweens* tweens = GetEngine().Module<Tweens>();
  if (!tweens || duration <= 0.0f) return;
  apply(0.0f);
  auto tween = tweens->Value(window, 0.0f, 1.0f, duration, apply);
  tween.SetEase(Ease::OutQuad);
  if (delay > 0.0f) {
    // Unseen until the delay is over: a window of no size.
    window.SetLocalScale({0.0f, 0.0f, size.z});
    tween.SetDelay(delay);
  }
}

}  // namespace ts::game
