// The textures of sprites gone are kept as spares for new sprites of their size: a new sprite
// taking one draws its own pixels (never the old sprite's, nor a kept copy made of them), and
// what is kept stays within its budget.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/QuadDrawing.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/unit/render/CopyCanvas.h"

namespace ts {
namespace {

using Pixels = std::vector<std::uint32_t>;

constexpr int kW = 64, kH = 48;

std::shared_ptr<const Sprite> SpriteOf(int w, int h, std::uint32_t seed) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, Sprite::kPixelFormat));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
          0xFF000000u | ((static_cast<std::uint32_t>(x * 7 + y * 13) * seed) & 0xFFFFFFu);
  return std::make_shared<const Sprite>("sprite", std::move(s));
}

struct Screen {
  SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)};
  RendererPtr renderer{SDL_CreateSoftwareRenderer(target.get())};

  // What a picture copied over the whole screen, unblended, shows.
  Pixels Drawn(SDL_Texture* texture, ScaledCopies* scaled = nullptr) {
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, kW, kH};
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const SDL_Rect source{0, 0, w, h};
    if (!scaled || !scaled->Draw(texture, source, whole))
      SDL_RenderCopy(renderer.get(), texture, &source, &whole);
    SDL_RenderFlush(renderer.get());
    Pixels out(static_cast<std::size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
      std::memcpy(&out[static_cast<std::size_t>(y) * kW],
                  static_cast<const Uint8*>(target->pixels) + y * target->pitch, kW * 4);
    return out;
  }
};

Pixels Expected(const std::shared_ptr<const Sprite>& sprite) {
  Screen screen;
  TextureCache cache(screen.renderer.get());
  return screen.Drawn(cache.ForSprite(sprite, true));
}

TEST(SpareTextures, ANewSpriteOfTheSizeTakesAGoneOnesTextureAndDrawsItsOwnPixels) {
  Screen screen;
  TextureCache cache(screen.renderer.get());
  cache.Spares().SetBudget(std::size_t{1} << 20);
  ScaledCopies scaled(screen.renderer.get());
  // Drawn enlarged in frames running, the old picture has a kept copy too.
  auto old = SpriteOf(32, 24, 3);
  SDL_Texture* texture = cache.ForSprite(old);
  for (int frame = 0; frame < 3; ++frame) {
    screen.Drawn(texture, &scaled);
    scaled.EndDraw();
    cache.EndDraw();
  }
  ASSERT_EQ(scaled.Count(), 1u);
  old.reset();
  cache.EndDraw();
  EXPECT_EQ(cache.Spares().Count(), 1u);

  // Made ahead in bands and made at its first draw: both take the spare.
  for (const bool ahead : {true, false}) {
    SCOPED_TRACE(ahead ? "made ahead" : "made when drawn");
    auto next = SpriteOf(32, 24, ahead ? 5 : 11);
    if (ahead)
      while (!cache.PrepareSprite(next, true, 200)) {
      }
    SDL_Texture* taken = cache.ForSprite(next, true);
    EXPECT_EQ(taken, texture) << "the spare, not a new texture";
    EXPECT_EQ(cache.Spares().Count(), 0u);
    // The old picture's kept copy is keyed on the same texture: its pixels must not show.
    EXPECT_EQ(screen.Drawn(taken, &scaled), Expected(next)) << "its own pixels, enlarged";
    scaled.EndDraw();
    next.reset();
    cache.EndDraw();
  }
}

TEST(SpareTextures, AreKeptOnlyWithinTheirBudgetAndOnlyForTheirSizeAndLeastSize) {
  Screen screen;
  TextureCache cache(screen.renderer.get());
  const auto goneAfterDrawing = [&](int w, int h) {
    auto s = SpriteOf(w, h, 7);
    cache.ForSprite(s);
    s.reset();
    cache.EndDraw();
  };
  goneAfterDrawing(32, 24);
  EXPECT_EQ(cache.Spares().Count(), 0u) << "none kept unless asked";

  cache.Spares().SetBudget(2 * 32 * 24 * 4);
  goneAfterDrawing(32, 24);
  goneAfterDrawing(40, 24);  // too many bytes together: the first goes
  EXPECT_EQ(cache.Spares().Count(), 1u);
  goneAfterDrawing(100, 100);  // more than the whole budget: not kept
  EXPECT_EQ(cache.Spares().Count(), 1u);
  auto other = SpriteOf(32, 24, 9);
  cache.ForSprite(other);
  EXPECT_EQ(cache.Spares().Count(), 1u) << "a spare of another size stays";
  cache.Spares().SetBudget(0);
  EXPECT_EQ(cache.Spares().Count(), 0u);

  // With a least size, small textures go at once: however many of them come and go, they never
  // push a large spare out of the budget.
  cache.Spares().SetBudget(2 * 64 * 48 * 4, 64 * 48 * 4);
  goneAfterDrawing(64, 48);
  for (int i = 0; i < 20; ++i) goneAfterDrawing(32, 24 + i % 3);
  EXPECT_EQ(cache.Spares().Count(), 1u);
  auto large = SpriteOf(64, 48, 3);
  cache.ForSprite(large);
  EXPECT_EQ(cache.Spares().Count(), 0u) << "the large spare was still there to take";
  cache.Spares().SetBudget(2 * 64 * 48 * 4);
  goneAfterDrawing(32, 24);
  cache.Spares().SetBudget(2 * 64 * 48 * 4, 64 * 48 * 4);
  EXPECT_EQ(cache.Spares().Count(), 0u) << "a raised least size lets the small ones go";
}

TEST(SpareTextures, ATintedCopyTakesASpareAndGivesItBackWhenLetGo) {
  CopyCanvas canvas;
  SpareTextures spares;
  spares.SetBudget(std::size_t{1} << 20);
  spares.Keep(TexturePtr(SDL_CreateTexture(canvas.renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, 40, 30)));
  spares.Keep(TexturePtr(SDL_CreateTexture(canvas.renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, 40, 30)));
  ASSERT_EQ(spares.Count(), 1u) << "only static textures are kept";
  ScaledCopies copies(canvas.renderer.get(), &spares);
  auto look = std::make_unique<TextureLook>();
  TexturePtr picture = canvas.MakeTexture(
      40, 30, [](int x, int y) { return 0xFF000000u | Uint32(x * 6) << 8 | Uint32(y); }, *look);
  // A tinted background at its own size, drawn into the picture in frames running.
  const Affine2 toScreen{1, 0, 0, -1, 0, 0};
  for (int frame = 0; frame < 3; ++frame) {
    DrawTexturedRect(canvas.renderer.get(), picture.get(), nullptr, toScreen, {10, -40, 40, 30},
                     {0.5f, 0.7f, 0.9f, 1}, nullptr, &copies, canvas.surface.get());
    copies.EndDraw();
  }
  EXPECT_EQ(copies.Count(), 1u);
  EXPECT_EQ(spares.Count(), 0u) << "the copy took the spare";
  picture.reset();
  look.reset();
  copies.EndDraw();
  EXPECT_EQ(copies.Count(), 0u);
  EXPECT_EQ(spares.Count(), 1u) << "and gave it back with its picture gone";
}

}  // namespace
}  // namespace ts
