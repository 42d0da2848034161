/*
 * Gives an engine one physics world and hands it the components that are already active. Bodies
 * and colliders only join the body sync's lists here; the next sync builds them in Box2D.
 */
#include "engine/physics/InstallPhysics.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BodySync.h"
#include "engine/physics/detail/PhysicsSettings.h"

namespace ts {

PhysicsWorld& InstallPhysics(Engine& engine) {
  // A second call changes nothing, so the scan below runs once per world.
  if (PhysicsWorld* existing = engine.Module<PhysicsWorld>()) return *existing;
  PhysicsWorld& world = engine.AddModule(std::make_unique<PhysicsWorld>());
  // Components that became active before the module was there.
  for (Component* c : engine.AllComponents()) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    if (auto* body = dynamic_cast<RigidBody*>(c))
      world.Bodies().Attach(*body);
    else if (auto* collider = dynamic_cast<Collider*>(c))
      world.Bodies().Attach(*collider);
    else if (auto* settings = dynamic_cast<PhysicsSettings*>(c))
      world.SetGravity(settings->gravity);
  }
  return world;
}

}  // namespace ts
