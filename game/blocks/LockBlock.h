#pragma once
// A block that never moves: its body is frozen in place and rotation from its first frame, while
// other blocks still collide with it and rest on it.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"

namespace ts {
class RigidBody;
}

namespace ts::game {

class LockBlock : public Component {
 public:
  void OnStart() override;
  static void Describe(TypeBuilder<LockBlock>&) {}

 private:
  RigidBody* _rigidBody2D = nullptr;
};

}  // namespace ts::game
