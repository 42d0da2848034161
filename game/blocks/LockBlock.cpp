/*
 * Looks up the object's rigid body at start and freezes it; without one nothing happens.
 */
#include "game/blocks/LockBlock.h"

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"

namespace ts::game {

void LockBlock::OnStart() {
  _rigidBody2D = Object().GetComponent<RigidBody>();
  if (_rigidBody2D) _rigidBody2D->SetFreezeAll(true);
}

}  // namespace ts::game
