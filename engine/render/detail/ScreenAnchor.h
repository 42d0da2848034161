#pragma once
// Keeps a world object at a point of the screen: `anchor` is a fraction of the main camera's
// visible area (0, 0 its bottom-left corner, 1, 1 its top-right), `offset` a distance from that
// point in world units. On screens of any shape a HUD drawn in the world stays at its edge.
// The placement is set when the object first becomes active and again every frame.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ts {

class ScreenAnchor : public Component {
 public:
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset{0.0f, 0.0f};

  static void Describe(TypeBuilder<ScreenAnchor>& t);

  void OnStart() override { Apply(); }
  void OnFrame() override { Apply(); }
  // Places the object now; nothing without a main camera. The object's z is kept.
  void Apply();
};

}  // namespace ts
