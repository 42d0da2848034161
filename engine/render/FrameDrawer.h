#pragma once
// Draws one frame of the engine's current state onto a renderer: the main camera's background,
// the world's sprites (sortingOrder, then creation order), the canvases (sortingOrder, then
// creation order; within one, hierarchy order), then the fade drawers over everything.
#include "engine/core/Math.h"

namespace ts {

class Engine;
class TextureCache;

void DrawFrame(Engine& engine, TextureCache& cache, Vec2 screen);

}  // namespace ts
