#include "engine/render/QuadDrawing.h"

#include <array>
#include <cmath>

#include "engine/render/ScaledCopies.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/TurnedCopies.h"
#include "engine/render/detail/SurfaceBlend.h"

namespace ts {
namespace {

constexpr float kAxisTolerance = 1e-5f;

SDL_Color ToSdl(Color c) {
  return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
}

bool Near0(float v, float scale) {
  return std::fabs(v) <= kAxisTolerance * scale;
}

// Edges snapped to whole pixels, so that sizes do not lose a row to rounding and neighbouring
// pictures meet without a gap.
SDL_FRect Snapped(const Rect& r) {
  const float left = std::round(r.x), top = std::round(r.y);
  return {left, top, std::round(r.x + r.width) - left, std::round(r.y + r.height) - top};
}

void Geometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
              const int* indices, int indexCount) {
  // The tint travels in the vertex colours.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, texture, vertices, count, indices, indexCount);
}

void UseBlending(SDL_Texture* texture, bool blend) {
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

}  // namespace

const TextureLook* TextureLookOf(SDL_Texture* texture) {
  return static_cast<const TextureLook*>(SDL_GetTextureUserData(texture));
}

void FillFlat(SDL_Renderer* renderer, const Rect& screen, SDL_Color flat, Color tint,
              SDL_Surface* drawnInto) {
  const auto times = [](Uint8 a, float b) { return static_cast<float>(a) / 255.0f * b; };
  FillScreenRect(
      renderer, screen,
      {times(flat.r, tint.r), times(flat.g, tint.g), times(flat.b, tint.b), times(flat.a, tint.a)},
      drawnInto);
}

void SetTextureLook(SDL_Texture* texture, TextureLook* look) {
  if (!texture) return;
  if (look) look->life = std::make_shared<const char>('\0');
  SDL_SetTextureUserData(texture, look);
}

TextureLook LookOfPixels(const SDL_Surface& s) {
  TextureLook look;
  if (s.format->BytesPerPixel != 4 || s.w <= 0 || s.h <= 0 || SDL_MUSTLOCK(&s)) return look;
  const Uint32 alphaMask = s.format->Amask;
  const Uint32 first = *static_cast<const Uint32*>(s.pixels);
  bool opaque = alphaMask != 0, flat = true;
  for (int y = 0; y < s.h && (opaque || flat); ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      opaque = opaque && (row[x] & alphaMask) == alphaMask;
      flat = flat && row[x] == first;
    }
  }
  look.opaque = opaque;
  look.flat = flat;
  SDL_GetRGBA(first, s.format, &look.flatColor.r, &look.flatColor.g, &look.flatColor.b,
              &look.flatColor.a);
  return look;
}

void DrawTexturedRect(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                      const Affine2& toScreen, const Rect& local, Color tint, TurnedCopies* turned,
                      ScaledCopies* scaled, SDL_Surface* drawnInto) {
  if (!texture || local.width <= 0.0f || local.height <= 0.0f) return;
  int textureWidth = 0, textureHeight = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
  const SDL_Rect whole{0, 0, textureWidth, textureHeight};
  const SDL_Rect& src = source ? *source : whole;
  if (src.w <= 0 || src.h <= 0) return;
  const SDL_Color c = ToSdl(tint);
  // A clear tint is always blended, and blending at no alpha leaves every pixel as it was.
  if (c.a == 0) return;

  const float scale =
      std::fabs(toScreen.a) + std::fabs(toScreen.b) + std::fabs(toScreen.c) + std::fabs(toScreen.d);
  if (Near0(toScreen.b, scale) && Near0(toScreen.c, scale)) {
    // Unturned: a plain copy, mirrored where an axis is reversed (the screen's y runs down, so an
    // unmirrored frame has d < 0).
    const Rect bounds = toScreen.Bounds(local);
    const SDL_FRect dest = Snapped(bounds);
    if (dest.w <= 0.0f || dest.h <= 0.0f) return;
    const TextureLook* look = TextureLookOf(texture);
    if (look && look->flat) {
      // One colour all over: a filled rectangle, much cheaper than a stretched copy.
      FillFlat(renderer, {dest.x, dest.y, dest.w, dest.h}, look->flatColor, tint, drawnInto);
      return;
    }
    int flip = SDL_FLIP_NONE;
    if (toScreen.a < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
    if (toScreen.d > 0.0f) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (flip == SDL_FLIP_NONE) {
      // An opaque picture under an opaque tint covers what is below: a plain copy, no blending.
      UseBlending(texture, !(look && look->opaque && c.a == 255));
      // The renderer places a copy at the destination cut to whole pixels (it is whole already).
      const SDL_Rect at{static_cast<int>(dest.x), static_cast<int>(dest.y),
                        static_cast<int>(dest.w), static_cast<int>(dest.h)};
      if (scaled && scaled->Draw(texture, src, at, drawnInto)) return;
      SDL_RenderCopyF(renderer, texture, &src, &dest);
    } else {
      UseBlending(texture, true);
      SDL_RenderCopyExF(renderer, texture, &src, &dest, 0.0, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }

  // Turned without shear: a rotated copy, which every renderer filters like a scaled one (the
  // software renderer smooths rotations only this way, not in textured triangles).
  const Vec2 ex = toScreen.XAxis(), ey = toScreen.YAxis();
  const float lx = ex.Length(), ly = ey.Length();
  if (lx > 0.0f && ly > 0.0f && std::fabs(ex.x * ey.x + ex.y * ey.y) <= 1e-4f * lx * ly) {
    const float w = lx * local.width, h = ly * local.height;
    const Vec2 centre = toScreen.Apply(local.Center());
    const SDL_FRect dest{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    const double degrees = std::atan2(ex.y, ex.x) * 180.0 / 3.14159265358979323846;
    // An unmirrored frame has a negative determinant on the y-down screen.
    const SDL_RendererFlip flip = toScreen.Determinant() > 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    UseBlending(texture, true);  // the turned copy's corners are clear
    if (turned && turned->Draw(texture, src, dest, degrees, flip)) return;
    SDL_RenderCopyExF(renderer, texture, &src, &dest, degrees, nullptr, flip);
    return;
  }

  // Sheared: two textured triangles, which also carry any mirroring in their texture coordinates.
  const float u0 = static_cast<float>(src.x) / static_cast<float>(textureWidth);
  const float u1 = static_cast<float>(src.x + src.w) / static_cast<float>(textureWidth);
  const float vTop = static_cast<float>(src.y) / static_cast<float>(textureHeight);
  const float vBottom = static_cast<float>(src.y + src.h) / static_cast<float>(textureHeight);
  const auto corners = toScreen.Corners(local);  // bottom-left, bottom-right, top-right, top-left
  const std::array<SDL_FPoint, 4> uv{SDL_FPoint{u0, vBottom}, SDL_FPoint{u1, vBottom},
                                     SDL_FPoint{u1, vTop}, SDL_FPoint{u0, vTop}};
  std::array<SDL_Vertex, 4> vertices{};
  for (std::size_t i = 0; i < 4; ++i) vertices[i] = {{corners[i].x, corners[i].y}, c, uv[i]};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  Geometry(renderer, texture, vertices.data(), 4, kIndices, 6);
}

void DrawTexturedFan(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<Vec2>& points,
                     const std::vector<Vec2>& textureCoords, const Affine2& toScreen, Color tint) {
  if (!texture || points.size() < 3 || textureCoords.size() != points.size()) return;
  const SDL_Color c = ToSdl(tint);
  if (c.a == 0) return;  // blended at no alpha: nothing shows
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec2 p = toScreen.Apply(points[i]);
    vertices.push_back({{p.x, p.y}, c, {textureCoords[i].x, textureCoords[i].y}});
  }
  std::vector<int> indices;
  indices.reserve((points.size() - 2) * 3);
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    indices.push_back(0);
    indices.push_back(static_cast<int>(i));
    indices.push_back(static_cast<int>(i + 1));
  }
  Geometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
           static_cast<int>(indices.size()));
}

void FillScreenRect(SDL_Renderer* renderer, const Rect& screen, Color color,
                    SDL_Surface* drawnInto) {
  const SDL_Color c = ToSdl(color);
  if (c.a == 0) return;  // blended at no alpha: nothing shows
  const SDL_FRect r{screen.x, screen.y, screen.width, screen.height};
  if (drawnInto && c.a != 255 && BlendFillInto(renderer, *drawnInto, r, c)) return;
  // An opaque colour covers what is below: no blending needed.
  SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer, &r);
}

}  // namespace ts
