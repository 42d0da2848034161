/*
 * Applies a component's gravity to the physics world while it is active.
 */
#include "engine/physics/detail/PhysicsSettings.h"

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"

namespace ts {

void PhysicsSettings::Describe(TypeBuilder<PhysicsSettings>& t) {
  t.Field("gravity", &PhysicsSettings::gravity);
}

void PhysicsSettings::OnActivated() {
  if (auto* world = GetEngine().Module<PhysicsWorld>()) world->SetGravity(gravity);
}

void PhysicsSettings::OnDeactivated() {
  // If the world's gravity no longer equals this value, it stays, so differing settings activated
  // meanwhile survive.
  if (auto* world = GetEngine().Module<PhysicsWorld>(); world && world->Gravity() == gravity)
    world->SetGravity(PhysicsWorld::kDefaultGravity);
}

}  // namespace ts
