#include "engine/render/TurnedCopies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/StdCompat.h"
#include "engine/render/QuadDrawing.h"
#include "engine/render/detail/RendererState.h"

namespace ts {
namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Room around a w x h rectangle turned by `degrees` about its centre, on the left and right (x)
// and above and below (y): half of what its bounding box adds, and a few pixels for the
// renderer's rounding. A block at rest is nearly upright, so this is mostly a thin frame.
SDL_Point MarginAround(float w, float h, double degrees) {
  const double radians = degrees * 3.14159265358979323846 / 180.0;
  const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
  const double across = w * c + h * s, down = w * s + h * c;
  const auto side = [](double grown, float size) {
    return std::max(0, static_cast<int>(std::ceil((grown - size) * 0.5))) + 3;
  };
  return {side(across, w), side(down, h)};
}

}  // namespace

TurnedCopies::TurnedCopies(SDL_Renderer* renderer)
    : renderer_(renderer),
      copies_(std::max(kMaxBytes, ScreenBytesOf(renderer)), kMaxCopies, kKeepUnusedFrames,
              kFramesRunning) {}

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
  const Key key{texture,
                source.x,
                source.y,
                source.w,
                source.h,
                BitCast<std::uint32_t>(dest.w),
                BitCast<std::uint32_t>(dest.h),
                BitCast<std::uint64_t>(degrees),
                static_cast<int>(flip)};
  KeptCopy* copy = copies_.Find(key, look->life, [&](KeptCopy& made) {
    return Make(texture, source, dest, degrees, flip, made);
  });
  if (!copy) return false;
  if (!copy->texture) return true;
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
                        double degrees, SDL_RendererFlip flip, KeptCopy& out) {
  const int w = static_cast<int>(dest.w), h = static_cast<int>(dest.h);
  if (w <= 0 || h <= 0) return false;
  const SDL_Point margin = MarginAround(dest.w, dest.h, degrees);
  const int cw = w + 2 * margin.x, ch = h + 2 * margin.y;
  if (cw > kMaxSide || ch > kMaxSide) return false;
  const std::size_t pixels = static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch);
  if (!copies_.MakeRoom(pixels * 4)) return false;

  TexturePtr canvas(SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, cw, ch));
  if (!canvas) return false;
  std::vector<Uint32> colours(pixels), alphas(pixels);
  {
    SavedRendererState saved(renderer_, texture);
    if (SDL_SetRenderTarget(renderer_, canvas.get()) != 0) return false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // The renderer's own turned copy, drawn at a whole-pixel corner as it would be on screen. Its
    // colours come out exactly when multiplied onto white, its alpha when blended onto clear.
    const SDL_FRect at{static_cast<float>(margin.x), static_cast<float>(margin.y), dest.w, dest.h};
    const auto pass = [&](Uint8 under, SDL_BlendMode mode, std::vector<Uint32>& into) {
      SDL_SetRenderDrawColor(renderer_, under, under, under, 0);
      SDL_RenderClear(renderer_);
      SDL_SetTextureBlendMode(texture, mode);
      return SDL_RenderCopyExF(renderer_, texture, &source, &at, degrees, nullptr, flip) == 0 &&
             SDL_RenderReadPixels(renderer_, nullptr, kFormat, into.data(), cw * 4) == 0;
    };
    if (!pass(255, SDL_BLENDMODE_MOD, colours) || !pass(0, SDL_BLENDMODE_BLEND, alphas))
      return false;
  }

  // Keep only the part that shows: clear pixels change nothing they are blended onto.
  int left = cw, top = ch, right = -1, bottom = -1;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      const std::size_t i =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(cw) + static_cast<std::size_t>(x);
      colours[i] = (alphas[i] & 0xFF000000u) | (colours[i] & 0x00FFFFFFu);
      if (!(colours[i] >> 24)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < 0) return true;  // nothing shows
  const int kw = right - left + 1, kh = bottom - top + 1;
  TexturePtr kept(SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, kw, kh));
  if (!kept) return false;
  const std::size_t first =
      static_cast<std::size_t>(top) * static_cast<std::size_t>(cw) + static_cast<std::size_t>(left);
  if (SDL_UpdateTexture(kept.get(), nullptr, &colours[first], cw * 4) != 0) return false;
  SDL_SetTextureBlendMode(kept.get(), SDL_BLENDMODE_BLEND);
  out.texture = std::move(kept);
  out.placement = {left - margin.x, top - margin.y, kw, kh};
  out.bytes = static_cast<std::size_t>(kw) * static_cast<std::size_t>(kh) * 4;
  return true;
}

void TurnedCopies::EndDraw() {
  copies_.EndDraw();
}

}  // namespace ts
