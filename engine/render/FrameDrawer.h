#pragma once
// Draws one frame of the engine's current state onto a renderer: the main camera's background,
// the world's sprites (sortingOrder, then creation order), the canvases (sortingOrder, then
// creation order; within one, hierarchy order), then the fade drawers over everything.
#include "engine/core/Math.h"

struct SDL_Surface;

namespace ts {

class Engine;
class ScaledCopies;
class TextureCache;
class TurnedCopies;

// What the target drawn on offers beyond its renderer.
struct FrameTarget {
  // Turned copies kept between frames (the software renderer's), or none.
  TurnedCopies* turned = nullptr;
  // The renderer draws stretched pictures on the processor (SDL's software renderer): a strip one
  // pixel thick is filtered along its length once and repeated across, not filtered all over.
  bool software = false;
  // The renderer's output is larger than the screen (a letterboxed window): its bars are cleared
  // every frame. Otherwise a frame whose first sprite covers the screen opaquely clears nothing.
  bool bars = true;
  // Scaled copies kept between frames (the software renderer's), or none.
  ScaledCopies* scaled = nullptr;
  // The surface the renderer draws straight into (SDL's software renderer over our offscreen
  // picture), where translucent fills are blended by hand; none otherwise.
  SDL_Surface* surface = nullptr;
};

void DrawFrame(Engine& engine, TextureCache& cache, Vec2 screen, const FrameTarget& target = {});

}  // namespace ts
