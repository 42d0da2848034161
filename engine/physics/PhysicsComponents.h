#pragma once
// The physics layer's component classes, by the names scene files use: "RigidBody",
// "BoxCollider", "CircleCollider", "PolygonCollider", "EdgeCollider" and "PhysicsSettings".
namespace ts {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace ts
