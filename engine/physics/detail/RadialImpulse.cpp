/*
 * Finds the bodies around its object with an overlap query and gives each one outward impulse.
 * Apply first collects the bodies that pass its filters, then pushes them. Activation calls it,
 * and other code may call it again; without a world or while inactive it returns 0.
 */
#include "engine/physics/detail/RadialImpulse.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace ts {

void RadialImpulse::Describe(TypeBuilder<RadialImpulse>& t) {
  // Apply divides by the radius, so a described value must be above zero.
  t.Field("radius", &RadialImpulse::radius,
          [](float v) { return std::string(v > 0.0f ? "" : "must be greater than 0"); })
      .Field("strength", &RadialImpulse::strength,
             [](float v) { return std::string(v >= 0.0f ? "" : "must not be negative"); })
      .Field("tags", &RadialImpulse::tags);
}

void RadialImpulse::OnActivated() {
  Apply();
}

int RadialImpulse::Apply() {
  PhysicsWorld* world = GetEngine().Module<PhysicsWorld>();
  if (!world || !IsActiveAndEnabled()) return 0;
  const Vec2 centre = Object().Position().XY();
  std::vector<RigidBody*> reached;
  for (Collider* collider : world->OverlapCircle(centre, radius)) {
    if (collider->IsTrigger()) continue;
    RigidBody* body = collider->AttachedBody();
    if (!body || body->IsKinematic() || body->FreezeAll()) continue;
    // A body with several colliders in the circle turns up once for each, but must be pushed only
    // once.
    if (std::find(reached.begin(), reached.end(), body) != reached.end()) continue;
    GameObject& target = body->Object();
    if (&target == &Object() || Object().IsDescendantOf(target)) continue;
    if (!tags.empty() && std::find(tags.begin(), tags.end(), target.Tag()) == tags.end()) continue;
    reached.push_back(body);
  }
  for (RigidBody* body : reached) {
    const Vec2 away = body->Object().Position().XY() - centre;
    const float distance = away.Length();
    // A body right on the centre goes straight up.
    const Vec2 direction = distance > 1e-4f ? away * (1.0f / distance) : Vec2{0.0f, 1.0f};
    // With radius 2, strength 3 and distance 1 the speed is 1.5, and a mass of 4 makes the impulse
    // 6. A collider can overlap while its object lies beyond the radius; the clamp then gives 0
    // instead of a pull.
    const float speed = strength * std::max(0.0f, 1.0f - distance / radius);
    body->AddImpulse(direction * (speed * body->Mass()));
  }
  return static_cast<int>(reached.size());
}

}  // namespace ts
