#pragma once
// The answer to a tap on a locked stage: the tile shakes for a moment and LOCKED_SE plays, so the
// player sees the stage is there but closed. Bound to a button on the lock drawn over the tile;
// `tile` is what shakes (the stage button's root), its own object when not set.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ts::game {

class LockedTile : public Component {
 public:
  Ref<GameObject> tile;
  Vec2 amplitude{9.0f, 0.0f};  // canvas units
  float duration = 0.3f;

  // Shakes the tile (a shake already running is not doubled) and plays the locked sound.
  void Knock();
  static void Describe(TypeBuilder<LockedTile>& t);

 private:
  double shakingUntil = -1.0;
};

}  // namespace ts::game
