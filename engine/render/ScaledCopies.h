#pragma once
// Scaled copies of pictures kept between frames, for SDL's software renderer, which filters a
// scaled picture afresh on every draw (at a phone's resolution nearly every picture is scaled).
// A picture drawn at the same size in two frames running is scaled once, by the renderer itself,
// and then drawn as a 1:1 copy with the texture's blend mode and modulation: the very pixels the
// renderer's scaled copy draws. Only the part on screen is kept, so a copy is made once per
// screen size and stays while its picture moves about the screen whole. A picture copied
// without blending under a colour (a tinted background) is kept the same way, with the colour
// in it, even at its own size: the renderer would otherwise multiply every pixel on every draw.
// Other renderers scale and tint pictures for free and use no such cache.
#include <SDL.h>

#include <cstdint>

#include "engine/render/KeptCopies.h"

namespace ts {

class ScaledCopies {
 public:
  static constexpr std::size_t kMaxCopies = 256;
  static constexpr std::uint64_t kKeepUnusedFrames = 60;
  // The copies' bytes, in screens of pixels.
  static constexpr std::size_t kScreensKept = 2;

  // The screen is the renderer's output at the time. `spares`: the renderer's spare textures,
  // which the copies taken from a drawn picture come from and go back to.
  explicit ScaledCopies(SDL_Renderer* renderer, SpareTextures* spares = nullptr);
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  // Draws what SDL_RenderCopy(renderer, texture, &source, &dest) draws, with the texture's
  // current blend mode and modulation, from a kept copy. False when there is no copy for it (yet)
  // or it is neither scaled nor tinted without blending: the caller draws it the usual way. Only
  // textures with a look (see SetTextureLook) are kept.
  // `drawnInto`: the surface the renderer draws into, when the caller has it. A picture tinted at
  // its own size is then tinted by hand (TintedCopyInto) until its copy is kept, and its copy is
  // taken from the pixels so drawn: the renderer's tint of a full-screen picture costs a few
  // times more.
  bool Draw(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& dest,
            SDL_Surface* drawnInto = nullptr);

  // Called after each drawn frame: lets go of copies not drawn lately or of released textures.
  void EndDraw();

  std::size_t Count() const { return copies_.Count(); }
  std::size_t Bytes() const { return copies_.Bytes(); }
  std::size_t MaxBytes() const { return copies_.MaxBytes(); }

 private:
  struct Key {
    SDL_Texture* texture;
    int sx, sy, sw, sh;
    int width, height;   // the scaled size
    int vx, vy, vw, vh;  // the part on screen, from the scaled picture's corner
    Uint32 tint;         // the colour held in the copy (RGB), white when none is
    auto operator<=>(const Key&) const = default;
  };

  bool Make(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& dest,
            const SDL_Rect& shown, Uint32 tint, KeptCopy& out);
  // The copy of what is on `drawn` at `shown`.
  bool Take(const SDL_Surface& drawn, const SDL_Rect& shown, KeptCopy& out);

  SDL_Renderer* renderer_;
  SpareTextures* spares_;
  int screenWidth_ = 0, screenHeight_ = 0;
  KeptCopies<Key> copies_;
};

}  // namespace ts
