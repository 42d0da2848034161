/*
 * Draws a turned picture from a kept copy instead of turning it again on each draw. Draw plans the
 * turn, builds a key from what affects the turned pixels, and asks the kept copies for a match,
 * passing Make as the way to produce one. Make scales the picture on a temporary canvas, reads it
 * back, turns it on the CPU and stores the visible part with its place relative to the
 * destination's corner. A false result from Draw leaves the drawing to the caller.
 */
#include "engine/render/TurnedCopies.h"

#include <algorithm>
#include <vector>

#include "engine/core/StdCompat.h"
#include "engine/render/QuadDrawing.h"
#include "engine/render/detail/RendererState.h"
#include "engine/render/detail/SurfaceTurn.h"

namespace ts {
namespace {

// The canvas, the read-back and the kept texture share this format, so pixels pass between them as
// 32-bit words with alpha in the top byte, which Make relies on when trimming.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// The centre the renderer turns a destination about when it is given none.
SDL_FPoint CentreOf(const SDL_FRect& dest) {
  return {dest.w / 2.0f, dest.h / 2.0f};
}

}  // namespace

TurnedCopies::TurnedCopies(SDL_Renderer* renderer)
    : renderer_(renderer),
      copies_(std::max(kMaxBytes, ScreenBytesOf(renderer)), kMaxCopies, kKeepUnusedFrames,
              kFramesRunning) {}

// Target textures are required because Make renders into one. The scale must be exactly 1 and no
// logical size set, so that a destination's units are the screen's pixels; otherwise a copy made
// at the destination's size would be scaled again when drawn.
bool TurnedCopies::Helps(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (!(info.flags & SDL_RENDERER_SOFTWARE) || !(info.flags & SDL_RENDERER_TARGETTEXTURE))
    return false;
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer, &sx, &sy);
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(renderer, &lw, &lh);
  return sx == 1.0f && sy == 1.0f && lw == 0 && lh == 0;
}

bool TurnedCopies::Draw(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest,
                        double degrees, SDL_RendererFlip flip) {
  const TextureLook* look = texture ? TextureLookOf(texture) : nullptr;
  if (!look || !look->life) return false;
  SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(texture, &scaleMode) != 0 || scaleMode == SDL_ScaleModeNearest)
    return false;  // turned unsmoothed: another way of stepping through the picture
  // The renderer turns the destination's size cut to whole pixels.
  const int w = static_cast<int>(dest.w), h = static_cast<int>(dest.h);
  if (w <= 0 || h <= 0) return false;
  const TurnPlan turn = PlanTurn(w, h, degrees, CentreOf(dest));
  // The size goes in as float bits because its fraction moves the centre: widths 10.0 and 10.5
  // both cut to 10, but turn about 5.0 and 5.25. The position is left out, so a picture that moves
  // without turning keeps its copy.
  const Key key{texture,
                source.x,
                source.y,
                source.w,
                source.h,
                BitCast<std::uint32_t>(dest.w),
                BitCast<std::uint32_t>(dest.h),
                turn.box.x,
                turn.box.y,
                turn.box.w,
                turn.box.h,
                turn.sine,
                turn.cosine,
                turn.quarter,
                static_cast<int>(flip)};
  KeptCopy* copy = copies_.Find(key, look->life, [&](KeptCopy& made) {
    return Make(texture, source, dest, turn, flip, made);
  });
  if (!copy) return false;
  // An entry without a texture stands for a picture with no visible pixel, so the draw counts as
  // done.
  if (!copy->texture) return true;
  // The modulation is read afresh on each draw and put on the copy, which was made without it. A
  // picture that fades or changes tint therefore needs no new copy.
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_SetTextureColorMod(copy->texture.get(), r, g, b);
  SDL_SetTextureAlphaMod(copy->texture.get(), a);
  // The renderer places its turned copy from the destination's corner cut to whole pixels.
  const SDL_Rect at{static_cast<int>(dest.x) + copy->placement.x,
                    static_cast<int>(dest.y) + copy->placement.y, copy->placement.w,
                    copy->placement.h};
  SDL_RenderCopy(renderer_, copy->texture.get(), nullptr, &at);
  return true;
}

bool TurnedCopies::Make(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest,
                        const TurnPlan& turn, SDL_RendererFlip flip, KeptCopy& out) {
  const int w = static_cast<int>(dest.w), h = static_cast<int>(dest.h);
  if (turn.box.w <= 0 || turn.box.h <= 0) return false;
  if (turn.box.w > kMaxSide || turn.box.h > kMaxSide) return false;
  const std::size_t pixels =
      static_cast<std::size_t>(turn.box.w) * static_cast<std::size_t>(turn.box.h);
  // Room is asked for the whole box, before the visible part is known. A 100 by 100 box asks for
  // 40,000 bytes, though a kept part of 60 by 80 later counts as 19,200.
  if (!copies_.MakeRoom(pixels * 4)) return false;

  // The picture at the destination's size, as the renderer scales it before turning it: the
  // same scaling of the unblended, unmodulated picture (the modulation comes with the blend).
  std::vector<Uint32> picture(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  {
    TexturePtr canvas(SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!canvas) return false;
    // Declared after the canvas, so it is destroyed before it, on the early returns too. The lines
    // below change the render target and the source texture's blend mode and modulation.
    SavedRendererState saved(renderer_, texture);
    if (SDL_SetRenderTarget(renderer_, canvas.get()) != 0) return false;
    // Without blending, the copy writes the picture's own colour and alpha, whatever the new
    // canvas held before.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect whole{0, 0, w, h};
    if (SDL_RenderCopy(renderer_, texture, &source, &whole) != 0 ||
        SDL_RenderReadPixels(renderer_, nullptr, kFormat, picture.data(), w * 4) != 0)
      return false;
  }
  std::vector<Uint32> turned(pixels, 0u);
  TurnPixels(picture.data(), w, h, turn, CentreOf(dest), (flip & SDL_FLIP_HORIZONTAL) != 0,
             (flip & SDL_FLIP_VERTICAL) != 0, turned.data());

  // Keep only the part that shows: clear pixels change nothing they are blended onto.
  const int bw = turn.box.w, bh = turn.box.h;
  // The bounds start inside out, so the first visible pixel sets all four. If none is found, right
  // stays -1.
  int left = bw, top = bh, right = -1, bottom = -1;
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      if (!(turned[static_cast<std::size_t>(y) * static_cast<std::size_t>(bw) +
                   static_cast<std::size_t>(x)] >>
            24))
        continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < 0) return true;  // nothing shows
  // The bounds are inclusive, hence the 1 added: columns 3 to 7 make a width of 5.
  const int kw = right - left + 1, kh = bottom - top + 1;
  TexturePtr kept(SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, kw, kh));
  if (!kept) return false;
  const std::size_t first =
      static_cast<std::size_t>(top) * static_cast<std::size_t>(bw) + static_cast<std::size_t>(left);
  // The upload starts at the top left visible pixel but keeps the full box's row length, so each
  // step down skips the trimmed columns.
  if (SDL_UpdateTexture(kept.get(), nullptr, &turned[first], bw * 4) != 0) return false;
  SDL_SetTextureBlendMode(kept.get(), SDL_BLENDMODE_BLEND);
  // The result is filled in only once nothing more can fail, so a failed attempt leaves it
  // untouched.
  out.texture = std::move(kept);
  out.placement = {turn.box.x + left, turn.box.y + top, kw, kh};
  out.bytes = static_cast<std::size_t>(kw) * static_cast<std::size_t>(kh) * 4;
  return true;
}

void TurnedCopies::EndDraw() {
  copies_.EndDraw();
}

}  // namespace ts
