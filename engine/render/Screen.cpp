/*
 * Reads the logical screen size from the engine's drawing module, with a fixed fallback.
 */
#include "engine/render/Screen.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace ts {

Vec2 ScreenSizeOf(const Engine& engine) {
  if (const RenderSystem* render = engine.Module<RenderSystem>()) return render->ScreenSize();
  return kReferenceScreenSize;
}

}  // namespace ts
