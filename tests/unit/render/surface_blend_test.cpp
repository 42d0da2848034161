// Blended fills done by hand must give SDL's own pixels to the byte, wherever the rectangle
// falls, and must leave to SDL every renderer state they do not reproduce.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "CopyCanvas.h"
#include "engine/render/QuadDrawing.h"
#include "engine/render/detail/SurfaceBlend.h"

namespace ts {
namespace {

// Both canvases get the same noise, alpha included, so every channel's arithmetic shows.
void Noise(CopyCanvas& a, CopyCanvas& b, unsigned seed) {
  // Seeded by the caller, so a failing case meets the same noise again on the next run.
  std::mt19937 random(seed);
  for (int y = 0; y < CopyCanvas::kH; ++y)
    for (int x = 0; x < CopyCanvas::kW; ++x) {
      // One value is drawn per pixel and stored in both canvases; drawing inside the inner loop
      // would give them different grounds and every comparison would fail. The pitch counts bytes,
      // so the row is found on a byte pointer before the cast lets x step by whole pixels.
      const Uint32 v = random();
      for (CopyCanvas* c : {&a, &b})
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(c->surface->pixels) +
                                  y * c->surface->pitch)[x] = v;
    }
}

// The reference the hand-made fills are compared with. The blend mode has to be set because a
// renderer's draw mode starts as no blending, which would overwrite the ground.
void SdlFill(SDL_Renderer* renderer, const SDL_FRect& r, SDL_Color c) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(renderer, &r);
}

TEST(SurfaceBlend, GivesSdlsPixelsForEveryRectangleAndAlpha) {
  struct Case {
    const char* what;
    SDL_FRect rect;
  };
  const Case cases[] = {
      {"whole canvas", {0, 0, CopyCanvas::kW, CopyCanvas::kH}},
      {"odd width (a pixel past the pairs)", {3, 5, 37, 11}},
      {"one pixel", {10, 10, 1, 1}},
      {"fractional edges", {2.6f, 3.4f, 20.7f, 9.9f}},
      {"thinner than a pixel", {40.2f, 7.0f, 0.3f, 0.6f}},
      {"hanging over the top left", {-15, -8, 40, 30}},
      {"hanging over the bottom right", {140, 100, 50, 50}},
      {"wholly outside", {200, 10, 20, 20}},
  };
  // Nothing, the least step, both sides of the middle, and just short of opaque: the places where
  // a different rounding would show. Opaque fills are compared in
  // FillScreenRectBlendsByHandOnlyWhereTranslucent.
  const Uint8 alphas[] = {0, 1, 127, 128, 200, 254};
  unsigned seed = 1;
  for (const Case& c : cases)
    for (Uint8 a : alphas) {
      // Fresh canvases for each pair, so a difference in one fill cannot carry over into the next.
      CopyCanvas bySdl, byHand;
      Noise(bySdl, byHand, seed);
      // The colour changes with every round and the casts wrap it into a byte: at seed 7 red is
      // 259, stored as 3.
      const SDL_Color color{static_cast<Uint8>(seed * 37), static_cast<Uint8>(seed * 91),
                            static_cast<Uint8>(255 - seed), a};
      ++seed;
      SdlFill(bySdl.renderer.get(), c.rect, color);
      ASSERT_TRUE(BlendFillInto(byHand.renderer.get(), *byHand.surface, c.rect, color)) << c.what;
      EXPECT_EQ(bySdl.Pixels(), byHand.Pixels()) << c.what << ", alpha " << int(a);
    }
}

TEST(SurfaceBlend, KeepsTheOrderOfWhatWasQueuedBefore) {
  // A copy queued before the fill must land under it, as it does when SDL fills.
  CopyCanvas bySdl, byHand;
  TextureLook look;
  // Half-clear, with x * 5 at most 145 for a 30-pixel width, so green never spills into red.
  const auto pattern = [](int x, int y) { return 0x80000000u | Uint32(x * 5) << 8 | Uint32(y); };
  TexturePtr a = bySdl.MakeTexture(30, 30, pattern, look);
  TexturePtr b = byHand.MakeTexture(30, 30, pattern, look);
  bySdl.Clear();
  byHand.Clear();
  const SDL_Rect at{10, 10, 30, 30};
  SDL_RenderCopy(bySdl.renderer.get(), a.get(), nullptr, &at);
  SDL_RenderCopy(byHand.renderer.get(), b.get(), nullptr, &at);
  // Covers the whole copy, which lies from 10 to 40 both ways, so a wrong order would show on all
  // of it.
  const SDL_FRect over{0, 0, 60, 60};
  SdlFill(bySdl.renderer.get(), over, {0, 0, 0, 100});
  // Nothing is flushed here by the test. BlendFillInto writes to the surface directly, so any copy
  // still waiting in the renderer has to reach the surface first, or it would later land on top of
  // the fill.
  ASSERT_TRUE(BlendFillInto(byHand.renderer.get(), *byHand.surface, over, {0, 0, 0, 100}));
  EXPECT_EQ(bySdl.Pixels(), byHand.Pixels());
}

// Each state gets a canvas of its own, so a refusal can only come from the state set in that block
// and not from one left by the block before.
TEST(SurfaceBlend, LeavesToSdlWhatItDoesNotReproduce) {
  const SDL_FRect r{0, 0, 10, 10};
  const SDL_Color c{10, 20, 30, 128};
  {
    CopyCanvas canvas;
    SDL_RenderSetScale(canvas.renderer.get(), 2.0f, 2.0f);
    EXPECT_FALSE(BlendFillInto(canvas.renderer.get(), *canvas.surface, r, c)) << "scaled";
  }
  {
    CopyCanvas canvas;
    // SDL would paint only 25 of the fill's 100 pixels here.
    const SDL_Rect clip{0, 0, 5, 5};
    SDL_RenderSetClipRect(canvas.renderer.get(), &clip);
    EXPECT_FALSE(BlendFillInto(canvas.renderer.get(), *canvas.surface, r, c)) << "clipped";
  }
  {
    CopyCanvas canvas;
    // The viewport moves the origin, so SDL would start this fill at (4, 4) instead of the
    // canvas's corner.
    const SDL_Rect viewport{4, 4, 50, 50};
    SDL_RenderSetViewport(canvas.renderer.get(), &viewport);
    EXPECT_FALSE(BlendFillInto(canvas.renderer.get(), *canvas.surface, r, c)) << "viewport";
  }
  {
    CopyCanvas canvas;
    TexturePtr target(SDL_CreateTexture(canvas.renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, 20, 20));
    // Drawing now belongs to the texture, while the surface passed in is still the canvas's.
    SDL_SetRenderTarget(canvas.renderer.get(), target.get());
    EXPECT_FALSE(BlendFillInto(canvas.renderer.get(), *canvas.surface, r, c)) << "target";
    SDL_SetRenderTarget(canvas.renderer.get(), nullptr);
  }
}

TEST(SurfaceBlend, FillScreenRectBlendsByHandOnlyWhereTranslucent) {
  // Through the drawing call: translucent and opaque fills alike give SDL's pixels.
  for (const Color color : {Color{0.2f, 0.4f, 0.6f, 0.5f}, Color{0.2f, 0.4f, 0.6f, 1.0f}}) {
    CopyCanvas bySdl, byHand;
    Noise(bySdl, byHand, 7);
    const Rect r{5, 6, 70, 50};
    FillScreenRect(bySdl.renderer.get(), r, color);
    // Passing the surface is what allows blending by hand; the call above has none and goes
    // through the renderer. Only the resulting pixels are compared.
    FillScreenRect(byHand.renderer.get(), r, color, byHand.surface.get());
    EXPECT_EQ(bySdl.Pixels(), byHand.Pixels()) << "alpha " << color.a;
  }
}

TEST(SurfaceBlend, TintedCopyGivesSdlsModulatedCopy) {
  struct Case {
    const char* what;
    SDL_Rect source, dest;
  };
  // Source and destination have the same size in every case, as scaled copies are refused. The odd
  // width of 51 leaves a pixel over when pixels are taken in pairs.
  const Case cases[] = {
      {"whole picture inside", {0, 0, 51, 40}, {7, 9, 51, 40}},
      {"a part of it", {10, 4, 21, 17}, {60, 30, 21, 17}},
      {"hanging over the top left", {0, 0, 51, 40}, {-20, -13, 51, 40}},
      {"hanging over the bottom right", {0, 0, 51, 40}, {130, 100, 51, 40}},
      {"wholly outside", {0, 0, 51, 40}, {170, 10, 51, 40}},
  };
  // A 255 leaves its channel alone and a 0 clears it; 1, 2, 3 and 254 sit next to those ends,
  // where rounding matters.
  const SDL_Color tints[] = {{255, 128, 0, 255}, {1, 2, 3, 255}, {254, 255, 255, 255}};
  unsigned seed = 3;
  for (const Case& c : cases)
    for (const SDL_Color tint : tints) {
      CopyCanvas bySdl, byHand;
      Noise(bySdl, byHand, seed);
      // The increment comes after use: the picture shares this round's seed with the noise, and
      // the next round gets a new one.
      std::mt19937 random(seed++);
      std::vector<Uint32> picture(51 * 40);
      for (Uint32& p : picture) p = random();  // alpha too: it must come through unchanged
      TextureLook look;
      const auto at = [&](int x, int y) { return picture[static_cast<std::size_t>(y) * 51 + x]; };
      TexturePtr a = bySdl.MakeTexture(51, 40, at, look);
      TexturePtr b = byHand.MakeTexture(51, 40, at, look);
      // Without blending the picture's alpha replaces the canvas's, so the comparison covers it
      // too. It is also a mode TintedCopyInto accepts.
      for (SDL_Texture* t : {a.get(), b.get()}) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
      // Only SDL's texture carries the tint as its own state; the other copy gets it as an
      // argument.
      SDL_SetTextureColorMod(a.get(), tint.r, tint.g, tint.b);
      SDL_RenderCopy(bySdl.renderer.get(), a.get(), &c.source, &c.dest);
      ASSERT_TRUE(
          TintedCopyInto(byHand.renderer.get(), *byHand.surface, b.get(), c.source, c.dest, tint))
          << c.what;
      EXPECT_EQ(bySdl.Pixels(), byHand.Pixels())
          << c.what << ", tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b);
    }
}

TEST(SurfaceBlend, TintedCopyLeavesScalingAndBlendingToSdl) {
  CopyCanvas canvas;
  TextureLook look;
  TexturePtr t = canvas.MakeTexture(
      8, 8, [](int, int) { return 0xFF336699u; }, look);
  // With blending off, the doubled size is the only ground for the first refusal. The second check
  // restores the size and changes only the blend mode.
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_NONE);
  const SDL_Rect source{0, 0, 8, 8};
  const SDL_Color tint{100, 150, 200, 255};
  EXPECT_FALSE(
      TintedCopyInto(canvas.renderer.get(), *canvas.surface, t.get(), source, {0, 0, 16, 16}, tint))
      << "scaled";
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  EXPECT_FALSE(
      TintedCopyInto(canvas.renderer.get(), *canvas.surface, t.get(), source, {0, 0, 8, 8}, tint))
      << "blended";
}

TEST(SurfaceBlend, CoverGivesTheCoverTexturesPixels) {
  // The cover as a texture: the colour where a level is below the covered levels, clear (alpha
  // 0, the colour kept) elsewhere, copied over the whole picture with blending.
  constexpr int kW = CopyCanvas::kW, kH = CopyCanvas::kH;
  std::vector<Uint8> levels(static_cast<std::size_t>(kW) * kH);
  std::mt19937 random(5);
  for (Uint8& l : levels) l = static_cast<Uint8>(random());
  const SDL_Color color{30, 60, 90, 255};
  // A level is covered when it is below this number: 0 covers none, 1 only level 0, 255 all but
  // level 255, and 256 every level, which is why it is an int and not a byte.
  for (int covered : {0, 1, 100, 255, 256}) {
    CopyCanvas bySdl, byHand;
    Noise(bySdl, byHand, static_cast<unsigned>(covered) + 11);
    TextureLook look;
    const Uint32 rgb = Uint32(color.r) << 16 | Uint32(color.g) << 8 | color.b;
    TexturePtr cover = bySdl.MakeTexture(
        kW, kH,
        [&](int x, int y) {
          // With 100 covered, level 99 gives an opaque pixel and level 100 a clear one, which
          // blending leaves as the canvas was.
          return levels[static_cast<std::size_t>(y) * kW + x] < covered ? 0xFF000000u | rgb : rgb;
        },
        look);
    SDL_SetTextureBlendMode(cover.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(bySdl.renderer.get(), cover.get(), nullptr, nullptr);
    ASSERT_TRUE(
        CoverInto(byHand.renderer.get(), *byHand.surface, levels.data(), kW, kH, covered, color));
    EXPECT_EQ(bySdl.Pixels(), byHand.Pixels()) << "covered below " << covered;
  }
  CopyCanvas canvas;
  EXPECT_FALSE(
      CoverInto(canvas.renderer.get(), *canvas.surface, levels.data(), kW - 1, kH, 10, color))
      << "levels of another size";
  EXPECT_FALSE(CoverInto(canvas.renderer.get(), *canvas.surface, levels.data(), kW, kH, 10,
                         {30, 60, 90, 200}))
      << "a translucent colour";
}

}  // namespace
}  // namespace ts
