#include "game/blocks/CanvasFollow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

namespace ts::game {

void PlaceOverWorldPoint(GameObject& ui, const Canvas* canvas, Vec3 world) {
  const Camera* camera = Camera::Main(ui.GetEngine());
  if (!camera || !canvas) return;
  const Vec3 screen = camera->WorldToScreenPoint(world);
  // The canvas's rectangle is the whole screen around its centre, so its mapping from canvas
  // units to pixels, inverted, is the screen-to-rectangle conversion.
  Affine2 fromScreen;
  if (!canvas->CanvasToScreen().Invert(fromScreen)) return;
  const Vec2 local = fromScreen.Apply(screen.XY());
  ui.SetLocalPosition({local.x, local.y, 0.0f});
}

}  // namespace ts::game
