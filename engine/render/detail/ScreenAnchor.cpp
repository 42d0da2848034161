/*
 * Turns the anchor fraction into a world position inside the main camera's visible rectangle and
 * moves the object there.
 */
#include "engine/render/detail/ScreenAnchor.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace ts {

void ScreenAnchor::Describe(TypeBuilder<ScreenAnchor>& t) {
  t.Field("anchor", &ScreenAnchor::anchor).Field("offset", &ScreenAnchor::offset);
}

void ScreenAnchor::Apply() {
  const Camera* camera = Camera::Main(GetEngine());
  if (!camera) return;
  const Rect visible = camera->VisibleWorldRect();
  // With x -5, width 10, anchor 1 and offset -1 this gives 4.
  const Vec2 at{visible.x + visible.width * anchor.x + offset.x,
                visible.y + visible.height * anchor.y + offset.y};
  Object().SetPosition({at, Object().Position().z});
}

}  // namespace ts
