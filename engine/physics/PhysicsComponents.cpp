/*
 * Enters the physics component classes in a component registry, each under a string equal to its
 * class name.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RadialImpulse.h"
#include "engine/physics/RigidBody.h"

namespace ts {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  // Scene files refer to these strings, so a renamed class must keep its string or existing scenes
  // no longer match.
  registry.Add<RigidBody>("RigidBody");
  registry.Add<BoxCollider>("BoxCollider");
  registry.Add<CircleCollider>("CircleCollider");
  registry.Add<PolygonCollider>("PolygonCollider");
  registry.Add<EdgeCollider>("EdgeCollider");
  registry.Add<PhysicsSettings>("PhysicsSettings");
  registry.Add<RadialImpulse>("RadialImpulse");
}

}  // namespace ts
