/*
 * Ties each physics component class to the name by which the registry knows it.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/Registry.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BoxCollider.h"
#include "engine/physics/detail/CircleCollider.h"
#include "engine/physics/detail/EdgeCollider.h"
#include "engine/physics/detail/PhysicsSettings.h"
#include "engine/physics/detail/PolygonCollider.h"
#include "engine/physics/detail/RadialImpulse.h"

namespace ts {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  // The string is separate from the class name: a class can be renamed freely, but changing its
  // string breaks scene files that use it.
  registry.Add<RigidBody>("RigidBody");
  registry.Add<BoxCollider>("BoxCollider");
  registry.Add<CircleCollider>("CircleCollider");
  registry.Add<PolygonCollider>("PolygonCollider");
  registry.Add<EdgeCollider>("EdgeCollider");
  registry.Add<PhysicsSettings>("PhysicsSettings");
  registry.Add<RadialImpulse>("RadialImpulse");
}

}  // namespace ts
