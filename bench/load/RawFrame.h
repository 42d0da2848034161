#pragma once
// The limit of drawing a frame on SDL's software renderer: every picture the frame shows (world
// sprites with their stretched edges, UI images and text lines) made once at its size and angle
// on screen, then copied 1:1 every frame with its tint and blending, as a bare SDL program that
// knew its pictures ahead would draw them. Where the pictures land is as near the engine's as
// timing needs (the same sizes, so the same pixels copied), not exact.
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SdlHandles.h"

namespace ts {

class Engine;

class RawFrame {
 public:
  // Made on `renderer` (a software renderer drawing a screen of `screen` pixels) from the
  // engine's current state.
  RawFrame(Engine& engine, SDL_Renderer* renderer, Vec2 screen);
  // Copies every picture, in drawing order.
  void Draw() const;
  std::size_t Count() const { return pictures_.size(); }

 private:
  struct Picture {
    TexturePtr texture;
    SDL_Rect at;
    SDL_Color tint;
    SDL_BlendMode blend;
  };
  SDL_Renderer* renderer_;
  std::vector<Picture> pictures_;
};

}  // namespace ts
