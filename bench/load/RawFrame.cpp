/*
 * Turns the engine's current state into a flat list of ready-made textures and replays that list
 * with plain copies. The constructor does the costly work: it takes the world sprites by sorting
 * order and then the canvases, finds each item's pixel box, renders it into a texture of its own
 * and appends that with its tint and blend mode. Draw walks the list from front to back, so the
 * order of appending is the order of drawing. Later changes in the engine do not show, and the
 * renderer must outlive the last Draw.
 */
#include "bench/load/RawFrame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "engine/render/detail/UITree.h"

namespace ts {
namespace {

SDL_Color ToSdl(Color c) {
  return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
}

// Recovers the matrix from three transformed points: the origin gives the translation, and the
// unit points minus the origin give the axes. A transform that scales by 2 and moves by (5, 2)
// sends (1, 0) to (7, 2), so ex is (2, 0).
Affine2 LocalToWorld(const GameObject& o) {
  const Vec2 origin = o.TransformPoint({0.0f, 0.0f});
  const Vec2 ex = o.TransformPoint({1.0f, 0.0f}) - origin;
  const Vec2 ey = o.TransformPoint({0.0f, 1.0f}) - origin;
  return {ex.x, ex.y, ey.x, ey.y, origin.x, origin.y};
}

// `texture` (a part of it) drawn once into a clear picture of `size` by `draw`.
template <class Draw>
TexturePtr MakePicture(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h, Draw draw) {
  TexturePtr picture(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  // A null picture is skipped by the caller's add, so a failed texture leaves a gap in the frame
  // and does not stop the rest.
  if (!picture) return nullptr;
  SDL_SetRenderTarget(renderer, picture.get());
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_RenderClear(renderer);
  // The source texture comes from a shared cache, so its modulation is reset first. The tint is
  // not baked in here; Draw applies it.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  draw();
  SDL_SetRenderTarget(renderer, nullptr);
  return picture;
}

SDL_Rect Whole(const Rect& r) {
  const int left = static_cast<int>(std::lround(r.x)), top = static_cast<int>(std::lround(r.y));
  return {left, top, std::max(1, static_cast<int>(std::lround(r.x + r.width)) - left),
          std::max(1, static_cast<int>(std::lround(r.y + r.height)) - top)};
}

}  // namespace

RawFrame::RawFrame(Engine& engine, SDL_Renderer* renderer, Vec2 screen) : renderer_(renderer) {
  // The cache can end with the constructor, because each stored picture is a separate texture
  // drawn from the cached one.
  TextureCache cache(renderer);
  const auto add = [this](TexturePtr texture, SDL_Rect at, Color tint, bool opaque) {
    if (!texture) return;
    const SDL_Color c = ToSdl(tint);
    // Copying without blending is right only when both the picture and its tint are fully opaque;
    // a tint alpha of 254 already needs blending.
    pictures_.push_back({std::move(texture), at, c,
                         opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND});
  };
  const int sw = static_cast<int>(screen.x), sh = static_cast<int>(screen.y);

  if (const Camera* camera = Camera::Main(engine)) {
    std::vector<SpriteRenderer*> sprites = engine.FindComponents<SpriteRenderer>();
    std::erase_if(sprites, [](const SpriteRenderer* r) { return !r->sprite; });
    // The stable sort keeps sprites of equal sortingOrder in the order FindComponents gave them.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    for (const SpriteRenderer* r : sprites) {
      const Affine2 toScreen = camera->WorldToScreen() * LocalToWorld(r->Object());
      const Rect local = r->LocalPicture();
      const SDL_Rect box = Whole(toScreen.Bounds(local));
      SDL_Texture* texture = cache.ForSprite(r->sprite.ptr, r->extendX || r->extendY);
      if (!texture) continue;
      const bool opaque = r->sprite->Look().opaque;
      const Vec2 ex = toScreen.XAxis();
      const double degrees = std::atan2(ex.y, ex.x) * 180.0 / 3.14159265358979323846;
      // A turned sprite leaves clear corners in its box, so it must be blended even when its own
      // pixels are opaque.
      const bool turned = std::fabs(degrees) > 1e-3;
      // Stretched edges: one opaque picture per band beside the sprite, as far as the screen.
      if (r->extendX || r->extendY) {
        // On a 720 by 1280 screen, a box at (100, 200) of 520 by 600 has its right edge at 620 and
        // its bottom at 800. The bands are then 200 high above, 480 high below and 100 wide on
        // each side. A band with no room gets a zero or negative size, which the intersection
        // below rejects.
        const int l = box.x, t = box.y, rr = box.x + box.w, b = box.y + box.h;
        std::vector<SDL_Rect> bands;
        if (r->extendY) bands.insert(bands.end(), {{l, 0, box.w, t}, {l, b, box.w, sh - b}});
        if (r->extendX) bands.insert(bands.end(), {{0, t, l, box.h}, {rr, t, sw - rr, box.h}});
        for (SDL_Rect band : bands) {
          SDL_Rect shown;
          const SDL_Rect all{0, 0, sw, sh};
          if (!SDL_IntersectRect(&band, &all, &shown)) continue;
          // Row 0 of the texture, one pixel high, is scaled up to fill the whole band.
          const SDL_Rect edge{0, 0, r->sprite->PixelWidth(), 1};
          add(MakePicture(renderer, texture, shown.w, shown.h,
                          [&] { SDL_RenderCopy(renderer, texture, &edge, nullptr); }),
              shown, r->color, true);
        }
      }
      // Tested only after the bands, since a sprite wholly off screen can still have a visible
      // band: a box from -600 to -100 has a right band that crosses the screen.
      if (box.x >= sw || box.y >= sh || box.x + box.w <= 0 || box.y + box.h <= 0) continue;
      // These are the sizes before turning, while box bounds the turned sprite. A 100 by 50 sprite
      // at 90 degrees has a 50 by 100 box, so it is placed at (-25, 25) and turned about its
      // centre, which fills the box exactly.
      const float w = toScreen.XAxis().Length() * local.width;
      const float h = toScreen.YAxis().Length() * local.height;
      add(MakePicture(renderer, texture, box.w, box.h,
                      [&] {
                        const SDL_FRect at{(static_cast<float>(box.w) - w) * 0.5f,
                                           (static_cast<float>(box.h) - h) * 0.5f, w, h};
                        SDL_RenderCopyExF(renderer, texture, nullptr, &at, degrees, nullptr,
                                          SDL_FLIP_NONE);
                      }),
          box, r->color, opaque && !turned);
    }
  }

  // Canvases come after the sprites, so the UI is copied over the world.
  for (const Canvas* canvas : CanvasesInDrawOrder(engine)) {
    VisitCanvas(
        *canvas,
        [&](GameObject& o, const UIPlacement& placement) {
          const Color tint = placement.tint;
          const auto times = [&tint](Color c) {
            return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
          };
          const SDL_Rect box = Whole(placement.toScreen.Bounds(placement.rect));
          if (const UIImage* image = o.GetComponent<UIImage>();
              image && image->IsActiveAndEnabled()) {
            // An image without a sprite uses the cache's white texture, coloured by the tint, and
            // is always blended.
            SDL_Texture* texture =
                image->sprite ? cache.ForSprite(image->sprite.ptr) : cache.White();
            add(MakePicture(renderer, texture, box.w, box.h,
                            [&] { SDL_RenderCopy(renderer, texture, nullptr, nullptr); }),
                box, times(image->color), image->sprite && image->sprite->Look().opaque);
          }
          if (const UIText* text = o.GetComponent<UIText>();
              text && text->IsActiveAndEnabled() && text->font && !text->text.empty()) {
            // The font size follows the vertical scale on screen: size 32 at scale 1.5 is made at
            // 48 pixels.
            const int pixelSize = static_cast<int>(std::lround(
                static_cast<float>(text->fontSize) * placement.toScreen.YAxis().Length()));
            std::size_t start = 0;
            int y = box.y;
            // For "ab\ncd" the lines span 0 to 2 and 3 to 5; start then becomes 6, past the size
            // of 5, and the loop ends. The min turns find's npos into the end of the text for the
            // last line.
            while (start <= text->text.size()) {
              const std::size_t end = std::min(text->text.find('\n', start), text->text.size());
              const std::string line = text->text.substr(start, end - start);
              start = end + 1;
              if (line.empty()) continue;
              const TextureCache::TextLine made = cache.ForText(text->font.ptr, pixelSize, line);
              if (!made.texture) continue;
              add(MakePicture(renderer, made.texture, made.width, made.height,
                              [&] { SDL_RenderCopy(renderer, made.texture, nullptr, nullptr); }),
                  {box.x, y, made.width, made.height}, times(text->color), false);
              y += made.height;
            }
          }
        },
        true);
  }
}

void RawFrame::Draw() const {
  for (const Picture& p : pictures_) {
    SDL_SetTextureColorMod(p.texture.get(), p.tint.r, p.tint.g, p.tint.b);
    SDL_SetTextureAlphaMod(p.texture.get(), p.tint.a);
    SDL_SetTextureBlendMode(p.texture.get(), p.blend);
    SDL_RenderCopy(renderer_, p.texture.get(), nullptr, &p.at);
  }
  // SDL may queue the copies, so the flush makes their pixel work happen inside Draw, where a
  // timer around the call sees it.
  SDL_RenderFlush(renderer_);
}

}  // namespace ts
