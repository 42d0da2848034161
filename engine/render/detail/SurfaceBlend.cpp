#include "engine/render/detail/SurfaceBlend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ts {
namespace {

// Eight channels (two pixels) widened to 16 bits, where products of two bytes fit: one register
// on both x86-64 and ARM.
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Wide8 = std::uint16_t __attribute__((vector_size(16)));

// v / 255 for v up to 255 * 255, exactly, without a division.
inline Wide8 Div255(Wide8 v) {
  return (v + 1 + (v >> 8)) >> 8;
}
inline std::uint16_t Div255(std::uint16_t v) {
  return static_cast<std::uint16_t>((v + 1 + (v >> 8)) >> 8);
}

// Each channel times a factor, divided by 255, plus a term: `times` and `add` per byte of a pixel
// in memory order. SDL's blend of a fill over a pixel is d * (255 - a) / 255 + c * a / 255, its
// modulated copy c * m / 255 (with nothing added).
void ScaleRow(std::uint8_t* bytes, std::size_t pixels, const std::uint8_t (&times)[4],
              const std::uint8_t (&add)[4]) {
  Wide8 timesWide, addWide;
  for (int i = 0; i < 8; ++i) {
    timesWide[i] = times[i & 3];
    addWide[i] = add[i & 3];
  }
  std::size_t x = 0;
  for (; x + 2 <= pixels; x += 2) {
    Bytes8 in;
    std::memcpy(&in, bytes + 4 * x, sizeof in);
    const Wide8 product = __builtin_convertvector(in, Wide8) * timesWide;
    const Bytes8 out = __builtin_convertvector(Div255(product) + addWide, Bytes8);
    std::memcpy(bytes + 4 * x, &out, sizeof out);
  }
  for (std::size_t i = 4 * x; i < 4 * pixels; ++i) {
    const auto product = static_cast<std::uint16_t>(bytes[i] * times[i & 3]);
    bytes[i] = static_cast<std::uint8_t>(Div255(product) + add[i & 3]);
  }
}

// Applies ScaleRow to every row of `r` (inside the surface).
void ScaleRect(SDL_Surface& surface, const SDL_Rect& r, const std::uint8_t (&times)[4],
               const std::uint8_t (&add)[4]) {
  for (int y = r.y; y < r.y + r.h; ++y)
    ScaleRow(static_cast<std::uint8_t*>(surface.pixels) +
                 static_cast<std::ptrdiff_t>(y) * surface.pitch +
                 static_cast<std::ptrdiff_t>(r.x) * 4,
             static_cast<std::size_t>(r.w), times, add);
}

bool DrawsStraightInto(SDL_Renderer* renderer, const SDL_Surface& surface) {
  if (!surface.format || surface.format->format != SDL_PIXELFORMAT_ARGB8888 ||
      SDL_MUSTLOCK(&surface) || SDL_GetRenderTarget(renderer) || SDL_RenderIsClipEnabled(renderer))
    return false;
  float sx = 0.0f, sy = 0.0f;
  SDL_RenderGetScale(renderer, &sx, &sy);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  int w = 0, h = 0;
  return sx == 1.0f && sy == 1.0f && viewport.x == 0 && viewport.y == 0 &&
         SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w == surface.w && h == surface.h;
}

}  // namespace

bool BlendFillInto(SDL_Renderer* renderer, SDL_Surface& surface, const SDL_FRect& rect,
                   SDL_Color color) {
  if (!renderer || !DrawsStraightInto(renderer, surface)) return false;
  SDL_RenderFlush(renderer);
  // The rectangle as the software renderer takes it: cut to whole pixels, at least one wide,
  // then to the surface.
  const SDL_Rect asked{static_cast<int>(rect.x), static_cast<int>(rect.y),
                       std::max(static_cast<int>(rect.w), 1),
                       std::max(static_cast<int>(rect.h), 1)};
  SDL_Rect r;
  if (!SDL_IntersectRect(&asked, &surface.clip_rect, &r)) return true;
  const std::uint16_t a = color.a;
  const auto premultiplied = [a](std::uint8_t c) { return static_cast<std::uint8_t>(c * a / 255); };
  // The second term per byte of a pixel, in the surface's own byte order.
  const Uint32 pixel = SDL_MapRGBA(surface.format, premultiplied(color.r), premultiplied(color.g),
                                   premultiplied(color.b), color.a);
  std::uint8_t add[4];
  std::memcpy(add, &pixel, sizeof add);
  const auto keep = static_cast<std::uint8_t>(255 - a);
  ScaleRect(surface, r, {keep, keep, keep, keep}, add);
  return true;
}

bool TintedCopyInto(SDL_Renderer* renderer, SDL_Surface& surface, SDL_Texture* texture,
                    const SDL_Rect& source, const SDL_Rect& dest, SDL_Color tint) {
  if (!renderer || !texture || source.w != dest.w || source.h != dest.h ||
      !DrawsStraightInto(renderer, surface))
    return false;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  if (SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_NONE) return false;
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const int copied = SDL_RenderCopy(renderer, texture, &source, &dest);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  if (copied != 0) return false;
  SDL_RenderFlush(renderer);
  SDL_Rect r;
  if (!SDL_IntersectRect(&dest, &surface.clip_rect, &r)) return true;
  const Uint32 pixel = SDL_MapRGBA(surface.format, tint.r, tint.g, tint.b, 255);
  std::uint8_t times[4];
  std::memcpy(times, &pixel, sizeof times);
  ScaleRect(surface, r, times, {0, 0, 0, 0});
  return true;
}

bool CoverInto(SDL_Renderer* renderer, SDL_Surface& surface, const Uint8* levels, int width,
               int height, int coveredLevels, SDL_Color color) {
  if (!renderer || !levels || color.a != 255 || width != surface.w || height != surface.h ||
      !DrawsStraightInto(renderer, surface))
    return false;
  SDL_RenderFlush(renderer);
  const Uint32 covered = SDL_MapRGBA(surface.format, color.r, color.g, color.b, 255);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface.pitch);
    const Uint8* level = levels + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x)
      if (level[x] < coveredLevels) row[x] = covered;
  }
  return true;
}

}  // namespace ts
