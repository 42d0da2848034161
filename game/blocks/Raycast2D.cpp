/*
 * Both public picks end in CastAt, which turns a screen point into a ray and returns the first hit
 * object whose tag equals tagName, or null. Excute reads the touch position whatever the touch
 * phase, while Excute_rapid_fire reads the mouse and needs a new press.
 */
#include "game/blocks/Raycast2D.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/core/AppUtil.h"

namespace ts::game {

GameObject* Raycast2D::CastAt(float screenX, float screenY) const {
  Engine& engine = Engine::Current();
  Camera* camera = Camera::Main(engine);
  PhysicsWorld* physics = engine.Module<PhysicsWorld>();
  if (!camera || !physics) return nullptr;
  const Ray ray = camera->ScreenPointToRay({screenX, screenY, 0});
  // A straight-on 2D camera projects to a zero direction: the cast reports what holds the point.
  const auto hits = physics->RayCastAll(ray.origin.XY(), ray.direction.XY(),
                                        std::numeric_limits<float>::infinity());
  // Hits with another tag are skipped and don't block: a tagged object further along the list is
  // still found.
  for (const RayHit& hit : hits)
    if (hit.collider && hit.collider->Object().Tag() == tagName) return &hit.collider->Object();
  return nullptr;
}

GameObject* Raycast2D::Excute() const {
  const Vec3 p = AppUtil::GetTouchPosition();
  return CastAt(p.x, p.y);
}

GameObject* Raycast2D::Excute_rapid_fire() const {
  Input* in = Engine::Current().Module<Input>();
  if (!in || !in->GetMouseButtonDown(0)) return nullptr;
  const Vec2 m = in->MousePosition();
  return CastAt(m.x, m.y);
}

}  // namespace ts::game
