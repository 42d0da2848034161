#pragma once
// Scene-wide physics values: while active, its gravity is the world's. When it goes (its scene
// unloads), the world's default gravity returns.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace ts {

class PhysicsSettings : public Component {
 public:
  Vec2 gravity = PhysicsWorld::kDefaultGravity;

  static void Describe(TypeBuilder<PhysicsSettings>& t);
  void OnActivated() override;
  void OnDeactivated() override;
};

}  // namespace ts
