/*
 * Answers a tagged object entering the trigger with a sound and, if a sprite is set, a short-lived
 * picture at the surface. Each fall creates its own picture object, which a tween grows, lifts and
 * fades over the set duration. The tween callback captures refs and a start position rather than
 * this component, and switches the picture off at its last step.
 */
#include "game/blocks/Splash.h"

#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"

namespace ts::game {

void Splash::Describe(TypeBuilder<Splash>& t) {
  t.Field("checkBlockTag", &Splash::checkBlockTag)
      .Field("splashSprite", &Splash::splashSprite)
      .Field("surfaceOffset", &Splash::surfaceOffset)
      .Field("duration", &Splash::duration)
      .Field("sortingOrder", &Splash::sortingOrder);
}

void Splash::OnTriggerEnter(Collider& other) {
  GameObject& fallen = other.Object();
  if (fallen.Tag() != checkBlockTag) return;
  float speed = 4.0f;
  if (const RigidBody* body = fallen.GetComponent<RigidBody>()) speed = body->Velocity().Length();
  // Volume runs from 0.5 at rest to full at speed 8 and above; the fallback speed of 4, used
  // without a rigid body, gives 0.75.
  AudioManager::instance()->PlaySENow("SPLASH_SE", std::fmin(1.0f, 0.5f + speed / 16.0f));
  if (!splashSprite) return;

  Engine& engine = GetEngine();
  GameObject& drop = engine.CreateObject("Splash");
  drop.SetPosition({fallen.Position().x, Object().Position().y + surfaceOffset, 0.0f});
  auto& r = drop.AddComponent<SpriteRenderer>();
  r.SetSprite(splashSprite);
  r.sortingOrder = sortingOrder;
  const Vec3 base = drop.Position();
  Ref<SpriteRenderer> renderer = r;
  Ref<GameObject> self = drop;
  Tweens* tweens = engine.Module<Tweens>();
  if (!tweens) {
    drop.SetActive(false);  // no animation without the tween module: nothing to show
    return;
  }
  tweens
      ->Value(drop, 0.0f, 1.0f, duration,
              [renderer, self, base](float v) {
                GameObject* o = self.Get();
                SpriteRenderer* sr = renderer.Get();
                // The picture may be destroyed before its tween ends.
                if (!o || !sr) return;
                o->SetLocalScale({0.6f + 0.6f * v, 0.5f + 0.7f * v, 1.0f});
                // Computed from the captured start, so the rise never accumulates and ends 0.15
                // above it.
                o->SetPosition({base.x, base.y + 0.15f * v, base.z});
                // The square holds the picture visible early on: at v 0.5 alpha is still 0.75.
                sr->color.a = 1.0f - v * v;
                if (v >= 1.0f) o->SetActive(false);  // gone; it leaves with the stage's scenes
              })
      .SetEase(Ease::OutQuad);
}

}  // namespace ts::game
