#include "engine/render/FrameDrawer.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/QuadDrawing.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TurnedCopies.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "engine/render/detail/FadeMaskDrawer.h"
#include "engine/render/detail/FillGeometry.h"
#include "engine/render/detail/SurfaceBlend.h"
#include "engine/render/detail/UITree.h"

namespace ts {
namespace {

// An object's local frame in world units, as the engine composes it (scale, then rotation, per
// level up the hierarchy).
Affine2 LocalToWorld(const GameObject& o) {
  // Mapping the origin and the two unit points recovers the whole affine map; subtracting the
  // origin removes the translation from the axes.
  const Vec2 origin = o.TransformPoint({0.0f, 0.0f});
  const Vec2 ex = o.TransformPoint({1.0f, 0.0f}) - origin;
  const Vec2 ey = o.TransformPoint({0.0f, 1.0f}) - origin;
  return {ex.x, ex.y, ey.x, ey.y, origin.x, origin.y};
}

// Whether a sprite's frame on screen is unturned and unmirrored (the screen's y runs down).
bool IsUpright(const Affine2& toScreen) {
  // The tolerance grows with the scale, so large and small sprites are judged alike: with a = 100
  // and d = -100, b and c may reach 0.002.
  const float scale = std::fabs(toScreen.a) + std::fabs(toScreen.d);
  if (std::fabs(toScreen.b) > 1e-5f * scale || std::fabs(toScreen.c) > 1e-5f * scale) return false;
  return toScreen.a > 0.0f && toScreen.d < 0.0f;
}

bool OffScreen(const Rect& bounds, Vec2 screen) {
  // The comparisons are strict, so bounds that just touch a screen edge still count as on screen.
  return bounds.x > screen.x || bounds.y > screen.y || bounds.x + bounds.width < 0.0f ||
         bounds.y + bounds.height < 0.0f;
}

// Screen pixels (x, y top-left, y down) as a rectangle of the y-up frame DrawTexturedRect takes.
constexpr Affine2 kScreenFrame{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f};
Rect FromScreen(float left, float top, float right, float bottom) {
  // The frame negates y, so the rectangle is stored negated: top 10 and bottom 30 become y = -30
  // with height 20, which maps back to 10..30.
  return {left, -bottom, right - left, bottom - top};
}

// Where the picture is drawn, and the renderer's helpers for it.
struct Painter {
  TextureCache& cache;
  const FrameTarget& target;
  SDL_Renderer* Renderer() const { return cache.Renderer(); }
  void Quad(SDL_Texture* texture, const SDL_Rect* source, const Affine2& toScreen,
            const Rect& local, Color tint) const {
    DrawTexturedRect(Renderer(), texture, source, toScreen, local, tint, target.turned,
                     target.scaled, target.surface);
  }
};

// What a strip of a picture (one row or column) shows: nothing, one colour, or more.
enum class StripLook { Clear, Flat, Mixed };
// Reads each pixel as 32 bits with alpha in the top byte, so the surface must have such a format.
// The strip must hold at least one pixel, because the first is read before the loops. The flat
// colour is written only when the result is Flat.
StripLook LookOfStrip(const SDL_Surface& s, const SDL_Rect& strip, SDL_Color& flat) {
  const auto at = [&s](int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                           static_cast<std::ptrdiff_t>(y) * s.pitch)[x];
  };
  const Uint32 first = at(strip.x, strip.y);
  bool clear = true, same = true;
  for (int y = strip.y; y < strip.y + strip.h; ++y)
    for (int x = strip.x; x < strip.x + strip.w; ++x) {
      const Uint32 p = at(x, y);
      clear = clear && !(p >> 24);
      same = same && p == first;
    }
  // Clear is tested before Mixed because fully transparent pixels may differ in their hidden
  // colour bytes and still show nothing.
  if (clear) return StripLook::Clear;
  if (!same) return StripLook::Mixed;
  SDL_GetRGBA(first, s.format, &flat.r, &flat.g, &flat.b, &flat.a);
  return StripLook::Flat;
}

// A strip one source pixel thick stretched over `dest` (whole pixels) on a renderer that scales
// on the processor: filtered along its length into one line of its size on screen, then that line
// repeated across the thickness, which filtering would not change. Only the part on screen is
// drawn.
void DrawStretchedStrip(SDL_Renderer* renderer, const SDL_Surface& pixels, SDL_Rect source,
                        SDL_Rect dest, Color tint, bool opaque, Vec2 screen) {
  const bool across = source.h == 1;  // a row, stretched down or up
  const int length = across ? dest.w : dest.h;
  if (length <= 0) return;
  // The line has the full destination length, even where it runs off the screen, so clipping later
  // does not shift the filtered pixels.
  SurfacePtr line(SDL_CreateRGBSurfaceWithFormat(0, across ? length : 1, across ? 1 : length, 32,
                                                 pixels.format->format));
  if (!line) return;
  SDL_Rect whole{0, 0, line->w, line->h};
  if (SDL_SoftStretchLinear(const_cast<SDL_Surface*>(&pixels), &source, line.get(), &whole) != 0)
    return;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer, line.get()));
  if (!texture) return;
  // Here w and h hold the right and bottom edges, not sizes; they become sizes in the next
  // rectangle.
  const SDL_Rect shown{std::max(dest.x, 0), std::max(dest.y, 0),
                       std::min(dest.x + dest.w, static_cast<int>(screen.x)),
                       std::min(dest.y + dest.h, static_cast<int>(screen.y))};
  if (shown.w <= shown.x || shown.h <= shown.y) return;
  const SDL_Rect to{shown.x, shown.y, shown.w - shown.x, shown.h - shown.y};
  // Skips the part of the line cut off at the left or top. With dest.x = -20, dest.w = 100 and a
  // screen 60 wide, pixels 20 to 79 of the line land on 0 to 59.
  const SDL_Rect from =
      across ? SDL_Rect{to.x - dest.x, 0, to.w, 1} : SDL_Rect{0, to.y - dest.y, 1, to.h};
  const Uint8 alpha = ColorByte(tint.a);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
  SDL_SetTextureColorMod(texture.get(), ColorByte(tint.r), ColorByte(tint.g), ColorByte(tint.b));
  SDL_SetTextureAlphaMod(texture.get(), alpha);
  // Blending can be skipped only when both the picture and the tint are opaque; otherwise what
  // lies below must show through.
  SDL_SetTextureBlendMode(texture.get(),
                          opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(renderer, texture.get(), &from, &to);
}

// The outermost pixel rows and columns of an unturned, unmirrored sprite stretched out to the
// screen's edges (extendX, extendY), corners included when both are set. A clear strip draws
// nothing and a strip of one colour is a filled rectangle.
void DrawEdgeExtensions(const Painter& painter, SDL_Texture* texture, const SpriteRenderer& r,
                        const Affine2& toScreen, const Rect& local, Vec2 screen) {
  if (!texture || !IsUpright(toScreen)) return;
  const Rect b = toScreen.Bounds(local);
  const float left = std::round(b.x), top = std::round(b.y);
  const float right = std::round(b.x + b.width), bottom = std::round(b.y + b.height);
  // The pixels only for a strip that shows: a picture that covers the screen needs none (they are
  // made again, a whole picture's decoding, when a texture made ahead has let them go).
  const int w = r.sprite->PixelWidth(), h = r.sprite->PixelHeight();
  const auto strip = [&](SDL_Rect source, float l, float t, float rr, float bb) {
    if (rr - l < 0.5f || bb - t < 0.5f) return;
    if (OffScreen({l, t, rr - l, bb - t}, screen)) return;
    const SDL_Surface& pixels = r.sprite->Surface();
    SDL_Color flat{};
    switch (LookOfStrip(pixels, source, flat)) {
      case StripLook::Clear:
        return;
      case StripLook::Flat:
        FillFlat(painter.Renderer(), {l, t, rr - l, bb - t}, flat, r.color, painter.target.surface);
        return;
      case StripLook::Mixed:
        break;
    }
    if (painter.target.software) {
      const auto whole = [](float v) { return static_cast<int>(v); };
      DrawStretchedStrip(painter.Renderer(), pixels, source,
                         {whole(l), whole(t), whole(rr - l), whole(bb - t)}, r.color,
                         r.sprite->Look().opaque, screen);
      return;
    }
    painter.Quad(texture, &source, kScreenFrame, FromScreen(l, t, rr, bb), r.color);
  };
  if (r.extendY) {
    strip({0, 0, w, 1}, left, 0.0f, right, top);
    strip({0, h - 1, w, 1}, left, bottom, right, screen.y);
  }
  if (r.extendX) {
    strip({0, 0, 1, h}, 0.0f, top, left, bottom);
    strip({w - 1, 0, 1, h}, right, top, screen.x, bottom);
  }
  if (r.extendX && r.extendY) {
    strip({0, 0, 1, 1}, 0.0f, 0.0f, left, top);
    strip({w - 1, 0, 1, 1}, right, 0.0f, screen.x, top);
    strip({0, h - 1, 1, 1}, 0.0f, bottom, left, screen.y);
    strip({w - 1, h - 1, 1, 1}, right, bottom, screen.x, screen.y);
  }
}

std::vector<SpriteRenderer*> SpritesInDrawOrder(Engine& engine) {
  std::vector<SpriteRenderer*> renderers = engine.FindComponents<SpriteRenderer>();
  // Sprites without a picture are removed here because CoversScreen and the drawing loop
  // dereference the sprite without testing it.
  std::erase_if(renderers, [](const SpriteRenderer* r) { return !r->sprite; });
  // The sort must be stable: renderers with equal sortingOrder keep the order in which
  // FindComponents returned them.
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) {
                     return a->sortingOrder < b->sortingOrder;
                   });
  return renderers;
}

Affine2 SpriteToScreen(const SpriteRenderer& r, const Affine2& worldToScreen) {
  // The flip is applied first, in the sprite's own frame, so it mirrors around the object's origin
  // before any rotation or scale.
  const Affine2 flip = Affine2::Scaling({r.flipX ? -1.0f : 1.0f, r.flipY ? -1.0f : 1.0f});
  return worldToScreen * LocalToWorld(r.Object()) * flip;
}

// Whether the sprite drawn first hides the whole screen (an opaque, unturned background with its
// edges stretched out as far as needed), so that nothing needs drawing below it.
bool CoversScreen(const std::vector<SpriteRenderer*>& renderers, const Camera& camera,
                  Vec2 screen) {
  if (renderers.empty()) return false;
  // The list must already be sorted, since only its first entry, the lowest one, is examined.
  const SpriteRenderer& r = *renderers.front();
  // Alpha is compared as the byte used for drawing, so a value that converts to 255 counts as
  // opaque.
  if (!r.sprite->Look().opaque || ColorByte(r.color.a) != 255) return false;
  const Affine2 toScreen = SpriteToScreen(r, camera.WorldToScreen());
  // Edge extension does nothing for a turned or mirrored sprite, so its extend flags cannot be
  // relied on for coverage.
  if (!IsUpright(toScreen)) return false;
  const Rect b = toScreen.Bounds(r.LocalPicture());
  // An axis passes if it is extended or the rounded picture spans it. With only extendX set, the
  // picture itself must still run from the top of the screen to the bottom.
  const bool acrossX =
      r.extendX || (std::round(b.x) <= 0.0f && std::round(b.x + b.width) >= screen.x);
  const bool acrossY =
      r.extendY || (std::round(b.y) <= 0.0f && std::round(b.y + b.height) >= screen.y);
  return acrossX && acrossY;
}

void DrawSprites(const std::vector<SpriteRenderer*>& renderers, const Camera& camera,
                 const Painter& painter, Vec2 screen) {
  const Affine2 worldToScreen = camera.WorldToScreen();
  for (const SpriteRenderer* r : renderers) {
    const Affine2 toScreen = SpriteToScreen(*r, worldToScreen);
    const Rect local = r->LocalPicture();
    // Stretched edges read the picture's border pixels every frame: keep them.
    SDL_Texture* texture = painter.cache.ForSprite(r->sprite.ptr, r->extendX || r->extendY);
    // Comes before the off-screen test because a picture wholly outside the screen can still have
    // stretched edges that reach into it.
    if (r->extendX || r->extendY) DrawEdgeExtensions(painter, texture, *r, toScreen, local, screen);
    if (OffScreen(toScreen.Bounds(local), screen)) continue;
    painter.Quad(texture, nullptr, toScreen, local, r->color);
  }
}

int Round(float v) {
  return static_cast<int>(std::lround(v));
}

Color Tinted(Color c, const UIPlacement& p) {
  return {c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a};
}

// Draws the filled share of an image inside its placed rectangle. A straight fill crops the source
// and the destination by the same share, so the picture is revealed rather than squeezed; a radial
// fill becomes a textured fan. Without a sprite, the white texture takes the image's colour.
void DrawImage(const UIImage& image, const UIPlacement& placement, const Painter& painter) {
  TextureCache& cache = painter.cache;
  const FillShape shape =
      ComputeFill(image.fillMethod, image.fillOrigin, image.FillAmount(), image.fillClockwise);
  if (shape.kind == FillShape::Kind::Nothing) return;
  const bool plain = !image.sprite;
  SDL_Texture* texture = plain ? cache.White() : cache.ForSprite(image.sprite.ptr);
  const Rect& rect = placement.rect;
  const auto toLocal = [&rect](Vec2 unit) {
    return Vec2{rect.x + unit.x * rect.width, rect.y + unit.y * rect.height};
  };
  if (shape.kind == FillShape::Kind::Rectangle) {
    const Rect& part = shape.rectangle;
    const Vec2 lo = toLocal(part.Min());
    const Rect local{lo.x, lo.y, part.width * rect.width, part.height * rect.height};
    if (plain) {
      painter.Quad(texture, nullptr, placement.toScreen, local, Tinted(image.color, placement));
      return;
    }
    // Source rows run top to bottom, the unit square's v runs up.
    const Vec2 px = image.sprite->PixelSize();
    const int x0 = Round(part.x * px.x), x1 = Round((part.x + part.width) * px.x);
    // For a picture 100 pixels high filled 0.25 from the bottom, y0 is 75 and y1 is 100, which
    // selects the lowest 25 rows.
    const int y0 = Round((1.0f - part.y - part.height) * px.y), y1 = Round((1.0f - part.y) * px.y);
    // A small fill can round to no source pixels at all, and then nothing is drawn.
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect source{x0, y0, x1 - x0, y1 - y0};
    painter.Quad(texture, &source, placement.toScreen, local, Tinted(image.color, placement));
    return;
  }
  std::vector<Vec2> points, coords;
  points.reserve(shape.polygon.size());
  coords.reserve(shape.polygon.size());
  for (const Vec2& p : shape.polygon) {
    points.push_back(toLocal(p));
    // Points keep v running up for the local rectangle, while texture coordinates run down from
    // the top row.
    coords.push_back({p.x, 1.0f - p.y});
  }
  DrawTexturedFan(cache.Renderer(), texture, points, coords, placement.toScreen,
                  Tinted(image.color, placement));
}

// Always returns at least one entry, which DrawText needs when it subtracts one from the count. A
// trailing newline adds an empty last line: "a\n" gives "a" and "". The views point into the given
// text and must not outlive it.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

void DrawText(const UIText& text, const UIPlacement& placement, const Painter& painter) {
  TextureCache& cache = painter.cache;
  if (!text.font || text.text.empty() || text.fontSize <= 0) return;
  // Rendered at its size on screen, so glyphs land one to one on pixels.
  const float pixelsPerUnit = placement.toScreen.YAxis().Length();
  if (pixelsPerUnit < 1e-4f) return;
  // Font size 20 at 1.5 pixels per unit opens a 30-pixel face; its measurements are then
  // multiplied by 2/3 to return to canvas units.
  const int pixelSize = Round(static_cast<float>(text.fontSize) * pixelsPerUnit);
  if (pixelSize < 1) return;
  TTF_Font* face = text.font->AtSize(pixelSize);
  if (!face) return;
  const float unitsPerPixel = 1.0f / pixelsPerUnit;
  const float lineSkip = static_cast<float>(TTF_FontLineSkip(face)) * unitsPerPixel;
  const float lineHeight = static_cast<float>(TTF_FontHeight(face)) * unitsPerPixel;
  const std::vector<std::string_view> lines = Lines(text.text);
  // The line skip applies between lines and the last adds its full height: three lines with skip
  // 24 and height 22 take 48 + 22 = 70 units.
  const float blockHeight = static_cast<float>(lines.size() - 1) * lineSkip + lineHeight;

  // The alignment value counts row by row, so 5 gives column 2 and row 1: right, middle.
  // Reordering the enum would break this.
  const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
  const Rect& r = placement.rect;
  float top = r.y + r.height;
  // The y axis runs up here, so this is the block's upper edge: a block of 40 in a height of 100
  // starts at 70 and ends at 30.
  if (row == 1) top = r.y + (r.height + blockHeight) * 0.5f;
  if (row == 2) top = r.y + blockHeight;

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float lineTop = top - static_cast<float>(i) * lineSkip;
    // An empty line draws nothing but keeps its place, because lineTop depends on the index.
    if (lines[i].empty()) continue;
    const TextureCache::TextLine line =
        cache.ForText(text.font.ptr, pixelSize, std::string(lines[i]));
    if (!line.texture) continue;
    const float w = static_cast<float>(line.width) * unitsPerPixel;
    const float h = static_cast<float>(line.height) * unitsPerPixel;
    float left = r.x;
    if (column == 1) left = r.x + (r.width - w) * 0.5f;
    if (column == 2) left = r.x + r.width - w;
    painter.Quad(line.texture, nullptr, placement.toScreen, {left, lineTop - h, w, h},
                 Tinted(text.color, placement));
  }
}

void DrawCanvases(Engine& engine, const Painter& painter) {
  for (const Canvas* canvas : CanvasesInDrawOrder(engine)) {
    VisitCanvas(
        *canvas,
        [&painter](GameObject& o, const UIPlacement& placement) {
          // The image is drawn before the text, so an object that has both shows its text on top.
          if (const UIImage* image = o.GetComponent<UIImage>();
              image && image->IsActiveAndEnabled())
            DrawImage(*image, placement, painter);
          if (const UIText* text = o.GetComponent<UIText>(); text && text->IsActiveAndEnabled())
            DrawText(*text, placement, painter);
        },
        true);
  }
}

void DrawFades(Engine& engine, TextureCache& cache, Vec2 screen, SDL_Surface* drawnInto) {
  const Rect whole{0.0f, 0.0f, screen.x, screen.y};
  for (const FadeMaskDrawer* fade : engine.FindComponents<FadeMaskDrawer>()) {
    if (!fade->IsDrawing()) continue;
    const int levels = fade->CoveredLevels();
    if (!fade->mask || levels >= 256) {
      Color c = fade->color;
      if (!fade->mask) c.a *= std::fmin(1.0f, fade->Range());
      FillScreenRect(cache.Renderer(), whole, c, drawnInto);
      continue;
    }
    // On a picture of the mask's size the cover is drawn by hand, without a texture (the
    // brightness is the mask's own, which the texture would be made of too).
    const Sprite& mask = *fade->mask.ptr;
    if (drawnInto && CoverInto(cache.Renderer(), *drawnInto, mask.Brightness()->data(),
                               mask.PixelWidth(), mask.PixelHeight(), levels,
                               {ColorByte(fade->color.r), ColorByte(fade->color.g),
                                ColorByte(fade->color.b), ColorByte(fade->color.a)}))
      continue;
    SDL_Texture* cover = cache.ForFadeCover(fade->Id(), fade->mask.ptr, levels, fade->color);
    if (!cover) continue;
    const SDL_FRect dest{0.0f, 0.0f, screen.x, screen.y};
    SDL_SetTextureColorMod(cover, 255, 255, 255);
    SDL_SetTextureAlphaMod(cover, 255);
    SDL_RenderCopyF(cache.Renderer(), cover, nullptr, &dest);
  }
}

}  // namespace

void DrawFrame(Engine& engine, TextureCache& cache, Vec2 screen, const FrameTarget& target) {
  SDL_Renderer* renderer = cache.Renderer();
  const Painter painter{cache, target};
  const Camera* camera = Camera::Main(engine);
  std::vector<SpriteRenderer*> sprites;
  if (camera) sprites = SpritesInDrawOrder(engine);
  // Black bars beside a letterboxed screen; the screen itself is opaque, whatever the
  // background's alpha.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  if (target.bars) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  if (!camera || !CoversScreen(sprites, *camera, screen)) {
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
    if (camera) background = camera->backgroundColor;
    SDL_SetRenderDrawColor(renderer, ColorByte(background.r), ColorByte(background.g),
                           ColorByte(background.b), 255);
    const SDL_FRect whole{0.0f, 0.0f, screen.x, screen.y};
    SDL_RenderFillRectF(renderer, &whole);
  }
  if (camera) DrawSprites(sprites, *camera, painter, screen);
  DrawCanvases(engine, painter);
  DrawFades(engine, cache, screen, target.surface);
  cache.EndDraw();
  if (target.turned) target.turned->EndDraw();
  if (target.scaled) target.scaled->EndDraw();
}

}  // namespace ts
