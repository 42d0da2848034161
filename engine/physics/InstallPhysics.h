#pragma once
// Adds the physics module to an engine (found later as engine.Module<PhysicsWorld>()). Install it
// before scenes load; bodies and colliders already active are taken in as well.
#include "engine/physics/PhysicsWorld.h"

namespace ts {

PhysicsWorld& InstallPhysics(Engine& engine);

}  // namespace ts
