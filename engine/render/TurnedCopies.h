#pragma once
// Turned copies of pictures kept between frames, for SDL's software renderer, which turns a
// picture by making a rotated copy of it on every draw. A block at rest keeps its angle frame
// after frame (to within the last digits, which the renderer's fixed-point turn does not see),
// so its turned copy is made once and then drawn as a plain blended copy: the very pixels the
// renderer's own rotated copy draws. Other renderers turn pictures for free and use no such cache.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/KeptCopies.h"
#include "engine/render/SdlHandles.h"

namespace ts {

struct TurnPlan;

class TurnedCopies {
 public:
  // Limits on what is kept: a copy is made only for a picture seen turned alike and at the same
  // size in kFramesRunning frames running (a settling block often keeps its angle for two frames,
  // and a copy costs more than the draw it saves then), and let go once not drawn for
  // kKeepUnusedFrames. The copies take kMaxBytes, or a screen of pixels where that is more (a
  // phone's screen shows them larger).
  static constexpr std::size_t kMaxBytes = 8u << 20;
  static constexpr std::size_t kMaxCopies = 256;
  static constexpr int kMaxSide = 1024;
  static constexpr std::uint64_t kKeepUnusedFrames = 60;
  static constexpr int kFramesRunning = 3;

  explicit TurnedCopies(SDL_Renderer* renderer);
  TurnedCopies(const TurnedCopies&) = delete;
  TurnedCopies& operator=(const TurnedCopies&) = delete;

  // Whether the renderer is one that gains from kept copies (the software renderer, unscaled).
  static bool Helps(SDL_Renderer* renderer);

  // Draws what SDL_RenderCopyExF(renderer, texture, &source, &dest, degrees, nullptr, flip) draws
  // with blending and the texture's current colour and alpha modulation, from a kept copy. False
  // when there is no copy for it (yet) or the texture is not smoothed: the caller draws it the
  // usual way. Only textures with a
  // look (see SetTextureLook) are kept, so that a released texture is never mistaken for a new
  // one made at the same address.
  bool Draw(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest, double degrees,
            SDL_RendererFlip flip);

  // Called after each drawn frame: lets go of copies not drawn lately or of released textures.
  void EndDraw();

  std::size_t Count() const { return copies_.Count(); }
  std::size_t Bytes() const { return copies_.Bytes(); }
  std::size_t MaxBytes() const { return copies_.MaxBytes(); }

 private:
  struct Key {
    SDL_Texture* texture;
    int sx, sy, sw, sh;
    std::uint32_t width, height;  // the bits of the destination's float size
    // What the renderer makes of the angle: the turned box and the fixed-point sine and cosine,
    // or the quarter turns (see TurnPlan).
    int boxX, boxY, boxW, boxH, sine, cosine, quarter;
    int flip;
    auto operator<=>(const Key&) const = default;
  };

  bool Make(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest,
            const TurnPlan& turn, SDL_RendererFlip flip, KeptCopy& out);

  SDL_Renderer* renderer_;
  KeptCopies<Key> copies_;
};

}  // namespace ts
