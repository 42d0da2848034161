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

// SDL's blend of a fill over a pixel, channel by channel: d * (255 - a) / 255 + c * a / 255.
// `add` holds the second term per byte of a pixel in memory order.
void BlendRow(std::uint8_t* bytes, std::size_t pixels, const std::uint8_t (&add)[4],
              std::uint16_t keep) {
  Wide8 addWide;
  for (int i = 0; i < 8; ++i) addWide[i] = add[i & 3];
  std::size_t x = 0;
  for (; x + 2 <= pixels; x += 2) {
    Bytes8 in;
    std::memcpy(&in, bytes + 4 * x, sizeof in);
    const Wide8 product = __builtin_convertvector(in, Wide8) * keep;
    const Bytes8 out = __builtin_convertvector(Div255(product) + addWide, Bytes8);
    std::memcpy(bytes + 4 * x, &out, sizeof out);
  }
  for (std::size_t i = 4 * x; i < 4 * pixels; ++i) {
    const auto product = static_cast<std::uint16_t>(bytes[i] * keep);
    bytes[i] = static_cast<std::uint8_t>(Div255(product) + add[i & 3]);
  }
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
  const auto keep = static_cast<std::uint16_t>(255 - a);
  for (int y = r.y; y < r.y + r.h; ++y)
    BlendRow(static_cast<std::uint8_t*>(surface.pixels) +
                 static_cast<std::ptrdiff_t>(y) * surface.pitch +
                 static_cast<std::ptrdiff_t>(r.x) * 4,
             static_cast<std::size_t>(r.w), add, keep);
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
