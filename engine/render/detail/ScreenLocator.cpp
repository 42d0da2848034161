/*
 * Tries the object's canvas placement first, mapping its rectangle's centre through `toScreen`;
 * the main camera is looked up only when there is no placement.
 */
#include "engine/render/detail/ScreenLocator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/detail/UITree.h"

namespace ts {

std::optional<Vec2> LocateOnScreen(Engine& engine, const GameObject& object) {
  if (auto placement = PlacementOf(object))
    return placement->toScreen.Apply(placement->rect.Center());
  const Camera* camera = Camera::Main(engine);
  if (!camera) return std::nullopt;
  return camera->WorldToScreenPoint(object.Position()).XY();
}

}  // namespace ts
