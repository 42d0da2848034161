#include "game/core/CameraShake.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace ts::game {

void ShakeCamera(Engine& engine, Vec2 amplitude, float seconds) {
  Camera* camera = Camera::Main(engine);
  Tweens* tweens = engine.Module<Tweens>();
  if (!camera || !tweens || seconds <= 0.0f) return;
  GameObject& object = camera->Object();
  const Vec3 start = object.LocalPosition();
  Ref<GameObject> self = object;
  // A dying wobble, a little faster across than up and down, set from the camera's own place
  // each update so that it ends exactly there (the play's screen-to-world points with it).
  constexpr float kTurnsX = 5.0f, kTurnsY = 4.0f;
  constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
  tweens
      ->Value(object, 0.0f, 1.0f, seconds,
              [self, start, amplitude](float t) {
                GameObject* o = self.Get();
                if (!o) return;
                const float fade = 1.0f - t;
                o->SetLocalPosition({start.x + amplitude.x * fade * std::sin(kTwoPi * kTurnsX * t),
                                     start.y + amplitude.y * fade * std::sin(kTwoPi * kTurnsY * t),
                                     start.z});
              })
      .SetEase(Ease::Linear);
}

}  // namespace ts::game
