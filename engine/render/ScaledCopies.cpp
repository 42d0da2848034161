#include "engine/render/ScaledCopies.h"

#include <algorithm>

#include "engine/render/QuadDrawing.h"
#include "engine/render/detail/RendererState.h"
#include "engine/render/detail/SurfaceBlend.h"

namespace ts {
namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace

ScaledCopies::ScaledCopies(SDL_Renderer* renderer, SpareTextures* spares)
    : renderer_(renderer),
      spares_(spares),
      copies_(kScreensKept * ScreenBytesOf(renderer), kMaxCopies, kKeepUnusedFrames) {
  if (renderer) SDL_GetRendererOutputSize(renderer, &screenWidth_, &screenHeight_);
  copies_.GiveTexturesTo(spares);
}

bool ScaledCopies::Draw(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& dest,
                        SDL_Surface* drawnInto) {
  const TextureLook* look = texture ? TextureLookOf(texture) : nullptr;
  if (!look || !look->life) return false;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_GetTextureBlendMode(texture, &blend);
  // A picture copied without blending is modulated afresh on every draw as well: its copy holds
  // the colour too, and is then drawn as a plain copy of memory.
  const bool tinted = blend == SDL_BLENDMODE_NONE && a == 255 && (r & g & b) != 255;
  const bool scaled = source.w != dest.w || source.h != dest.h;
  if (!scaled && !tinted) return false;
  const int left = std::max(dest.x, 0), top = std::max(dest.y, 0);
  const int right = std::min(dest.x + dest.w, screenWidth_);
  const int bottom = std::min(dest.y + dest.h, screenHeight_);
  if (right <= left || bottom <= top) return false;  // off screen: the renderer skips it
  const SDL_Rect shown{left, top, right - left, bottom - top};
  const Uint32 tint = tinted ? Uint32(r) << 16 | Uint32(g) << 8 | b : 0xFFFFFFu;
  const Key key{texture, source.x,      source.y,     source.w, source.h, dest.w,
                dest.h,  left - dest.x, top - dest.y, shown.w,  shown.h,  tint};
  const SDL_Color tintColour{r, g, b, 255};
  // Tinted by hand into the picture, for a picture at its own size; false where that is not
  // done (the renderer has a target, a scale...).
  const auto tintByHand = [&] {
    return tinted && !scaled && drawnInto &&
           TintedCopyInto(renderer_, *drawnInto, texture, source, dest, tintColour);
  };
  bool drawn = false;
  KeptCopy* copy = copies_.Find(key, look->life, [&](KeptCopy& made) {
    if (tintByHand()) {
      drawn = true;
      return Take(*drawnInto, shown, made);
    }
    return Make(texture, source, dest, shown, tint, made);
  });
  if (drawn) return true;
  if (!copy) return tintByHand();
  if (tinted) r = g = b = 255;  // in the copy already
  SDL_SetTextureColorMod(copy->texture.get(), r, g, b);
  SDL_SetTextureAlphaMod(copy->texture.get(), a);
  SDL_SetTextureBlendMode(copy->texture.get(), blend);
  SDL_RenderCopy(renderer_, copy->texture.get(), nullptr, &shown);
  return true;
}

bool ScaledCopies::Make(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& dest,
                        const SDL_Rect& shown, Uint32 tint, KeptCopy& out) {
  const std::size_t bytes =
      static_cast<std::size_t>(shown.w) * static_cast<std::size_t>(shown.h) * 4;
  if (!copies_.MakeRoom(bytes)) return false;
  TexturePtr canvas(
      SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, shown.w, shown.h));
  if (!canvas) return false;
  {
    SavedRendererState saved(renderer_, texture);
    if (SDL_SetRenderTarget(renderer_, canvas.get()) != 0) return false;
    // The renderer's own scaled copy, unblended and with no alpha modulation (as it scales
    // before blending), placed so that the canvas holds the part on screen. Only an unblended
    // draw's colour goes in: there it is the last step, as it is on screen.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, static_cast<Uint8>(tint >> 16), static_cast<Uint8>(tint >> 8),
                           static_cast<Uint8>(tint));
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect at{dest.x - shown.x, dest.y - shown.y, dest.w, dest.h};
    if (SDL_RenderCopy(renderer_, texture, &source, &at) != 0) return false;
  }
  out.texture = std::move(canvas);
  out.placement = shown;
  out.bytes = bytes;
  return true;
}

bool ScaledCopies::Take(const SDL_Surface& drawn, const SDL_Rect& shown, KeptCopy& out) {
  const std::size_t bytes =
      static_cast<std::size_t>(shown.w) * static_cast<std::size_t>(shown.h) * 4;
  if (drawn.format->format != kFormat || !copies_.MakeRoom(bytes)) return false;
  TexturePtr copy = spares_ ? spares_->Take(shown.w, shown.h) : nullptr;
  if (!copy)
    copy.reset(SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, shown.w, shown.h));
  if (!copy) return false;
  const Uint8* first = static_cast<const Uint8*>(drawn.pixels) +
                       static_cast<std::ptrdiff_t>(shown.y) * drawn.pitch +
                       static_cast<std::ptrdiff_t>(shown.x) * 4;
  if (SDL_UpdateTexture(copy.get(), nullptr, first, drawn.pitch) != 0) return false;
  out.texture = std::move(copy);
  out.placement = shown;
  out.bytes = bytes;
  return true;
}

void ScaledCopies::EndDraw() {
  copies_.EndDraw();
}

}  // namespace ts
