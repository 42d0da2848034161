// Turned copies kept between frames must draw what the software renderer's own rotated copy
// draws, to the byte, stay within their limits, and never outlive the texture they were made from.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/QuadDrawing.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/TurnedCopies.h"
#include "tests/unit/render/CopyCanvas.h"

namespace ts {
namespace {

constexpr int kW = CopyCanvas::kW, kH = CopyCanvas::kH;

// A soft-edged block with clear pixels around it, as blocks are drawn.
struct Canvas : CopyCanvas {
  TexturePtr MakeBlock(int w, int h, Uint8 shade, TextureLook& look) {
    return MakeTexture(
        w, h,
        [&](int x, int y) {
          const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
          const Uint8 a = edge ? static_cast<Uint8>(x == 0 || y == 0 ? 0 : 128) : 255;
          return Uint32(a) << 24 | Uint32(shade) << 16 | Uint32((x * 7) & 255) << 8 | Uint32(y * 5);
        },
        look);
  }
};

// A turned placement: centre, size in pixels, angle in degrees, mirrored or not, tint.
struct Turn {
  Vec2 centre;
  Vec2 size;
  float degrees;
  bool mirrored;
  Color tint;
};

Affine2 Placement(const Turn& t) {
  const float r = t.degrees * 3.14159265f / 180.0f;
  const float c = std::cos(r), s = std::sin(r), m = t.mirrored ? -1.0f : 1.0f;
  // In the y-up frame the screen map flips.
  return {c * m, -s * m, s, c, t.centre.x, -t.centre.y};
}

void DrawTurns(Canvas& canvas, SDL_Texture* texture, const std::vector<Turn>& turns,
               TurnedCopies* copies) {
  for (const Turn& t : turns)
    DrawTexturedRect(canvas.renderer.get(), texture, nullptr,
                     Affine2{1, 0, 0, -1, 0, 0} * Placement(t),
                     {-t.size.x * 0.5f, -t.size.y * 0.5f, t.size.x, t.size.y}, t.tint, copies);
}

const std::vector<Turn> kTurns = {
    {{40.3f, 50.7f}, {30, 30}, 17.0f, false, {1, 1, 1, 1}},
    {{100.5f, 40.0f}, {41.5f, 23.25f}, -63.5f, false, {1, 0.5f, 0.8f, 1}},
    {{80.0f, 90.2f}, {25, 35}, 135.0f, true, {1, 1, 1, 0.6f}},
    {{-3.7f, 10.4f}, {30, 30}, 28.0f, false, {1, 1, 1, 1}},        // partly off the left and top
    {{150.2f, 115.9f}, {30, 20}, 200.0f, false, {0.3f, 1, 1, 1}},  // off the right and bottom
    // Long and thin, as planks are: nearly upright, and stood on end.
    {{60.0f, 20.4f}, {70, 9}, 2.5f, false, {1, 1, 1, 1}},
    {{20.5f, 100.0f}, {70, 9}, -90.0f, false, {1, 1, 1, 1}},
    // Near quarter turns, mirrored (a half turn is an unturned copy flipped).
    {{130.0f, 30.5f}, {31, 17}, 90.0f, true, {1, 1, 1, 1}},
    {{75.5f, 60.0f}, {27, 23}, -270.0f, true, {1, 0.7f, 1, 0.9f}},
    {{40.0f, 120.0f}, {19, 33}, 270.0f, false, {1, 1, 1, 1}},
};

// The largest difference of one colour channel between two pictures.
int LargestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      largest = std::max(largest, std::abs(static_cast<int>(a[i] >> shift & 0xFF) -
                                           static_cast<int>(b[i] >> shift & 0xFF)));
  return largest;
}

TEST(TurnedCopies, DrawWhatTheRenderersRotatedCopyDraws) {
  Canvas direct, kept;
  TextureLook directLook, keptLook;
  TexturePtr a = direct.MakeBlock(24, 24, 200, directLook);
  TexturePtr b = kept.MakeBlock(24, 24, 200, keptLook);
  ASSERT_TRUE(TurnedCopies::Helps(kept.renderer.get()));
  TurnedCopies copies(kept.renderer.get());
  direct.Clear();
  DrawTurns(direct, a.get(), kTurns, nullptr);
  const std::vector<Uint32> expected = direct.Pixels();
  for (int frame = 0; frame < 4; ++frame) {
    kept.Clear();
    DrawTurns(kept, b.get(), kTurns, &copies);
    const std::vector<Uint32> got = kept.Pixels();
    copies.EndDraw();
    EXPECT_EQ(LargestDifference(got, expected), 0) << "frame " << frame;
  }
  EXPECT_EQ(copies.Count(), kTurns.size()) << "a copy per resting picture, made once";
}

// An angle of exactly a multiple of 90 degrees takes the renderer's plain reordering of pixels.
TEST(TurnedCopies, ExactQuarterTurnsAreCopiedAsTheRendererReordersThem) {
  for (const double degrees : {90.0, 180.0, 270.0, -90.0, 450.0})
    for (const SDL_RendererFlip flip : {SDL_FLIP_NONE, SDL_FLIP_VERTICAL, SDL_FLIP_HORIZONTAL}) {
      SCOPED_TRACE(testing::Message() << degrees << " degrees, flip " << flip);
      Canvas direct, kept;
      TextureLook directLook, keptLook;
      TexturePtr a = direct.MakeBlock(21, 13, 160, directLook);
      TexturePtr b = kept.MakeBlock(21, 13, 160, keptLook);
      TurnedCopies copies(kept.renderer.get());
      const SDL_Rect source{0, 0, 21, 13};
      const SDL_FRect dest{50.7f, 40.2f, 31.0f, 17.5f};
      direct.Clear();
      SDL_SetTextureBlendMode(a.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureAlphaMod(a.get(), 200);
      SDL_RenderCopyExF(direct.renderer.get(), a.get(), &source, &dest, degrees, nullptr, flip);
      const std::vector<Uint32> expected = direct.Pixels();
      SDL_SetTextureBlendMode(b.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureAlphaMod(b.get(), 200);
      for (int frame = 0; frame < 3; ++frame) {
        kept.Clear();
        if (!copies.Draw(b.get(), source, dest, degrees, flip))
          SDL_RenderCopyExF(kept.renderer.get(), b.get(), &source, &dest, degrees, nullptr, flip);
        EXPECT_EQ(LargestDifference(kept.Pixels(), expected), 0) << "frame " << frame;
        copies.EndDraw();
      }
      EXPECT_EQ(copies.Count(), 1u);
    }
}

TEST(TurnedCopies, MovingPicturesKeepNothing) {
  Canvas kept;
  TextureLook look;
  TexturePtr t = kept.MakeBlock(24, 24, 90, look);
  TurnedCopies copies(kept.renderer.get());
  for (int frame = 0; frame < 10; ++frame) {
    DrawTurns(kept, t.get(),
              {{{60, 60}, {30, 30}, 5.0f * static_cast<float>(frame), false, {1, 1, 1, 1}}},
              &copies);
    copies.EndDraw();
  }
  EXPECT_EQ(copies.Count(), 0u);
  // A settling block keeps each angle for two frames: still nothing; at rest, one copy.
  for (int frame = 0; frame < 9; ++frame) {
    const float degrees = frame < 6 ? 1.0f + static_cast<float>(frame / 2) : 4.0f;
    DrawTurns(kept, t.get(), {{{60, 60}, {30, 30}, degrees, false, {1, 1, 1, 1}}}, &copies);
    copies.EndDraw();
    EXPECT_EQ(copies.Count(), frame < 8 ? 0u : 1u) << "frame " << frame;
  }
}

// A resting block's angle creeps in its last digits: one copy serves while the renderer's turn
// is the same, a new one is made once it is not, and every frame draws what the renderer draws.
TEST(TurnedCopies, ACreepingAngleKeepsACopyWhileTheRenderersTurnIsTheSame) {
  struct Case {
    const char* name;
    Vec2 size;
    float degrees, step;      // the angle's change in each frame
    std::size_t least, most;  // copies made over the frames
  };
  // The block's fixed-point sine moves by half a step over its frames: one change at most.
  for (const Case& c : {Case{"plank at rest", {70, 9}, -0.0745f, 7e-6f, 1, 1},
                        Case{"block at rest", {30, 30}, 17.0f, 3e-5f, 1, 2},
                        Case{"still settling", {30, 30}, 3.0f, 0.05f, 0, 0}}) {
    SCOPED_TRACE(c.name);
    Canvas direct, kept;
    TextureLook directLook, keptLook;
    TexturePtr a = direct.MakeBlock(24, 24, 120, directLook);
    TexturePtr b = kept.MakeBlock(24, 24, 120, keptLook);
    TurnedCopies copies(kept.renderer.get());
    std::size_t made = 0;
    for (int frame = 0; frame < 12; ++frame) {
      const Turn t{{60.4f, 50.2f},
                   c.size,
                   c.degrees + c.step * static_cast<float>(frame),
                   false,
                   {1, 1, 1, 1}};
      direct.Clear();
      DrawTurns(direct, a.get(), {t}, nullptr);
      kept.Clear();
      const std::size_t before = copies.Count();
      DrawTurns(kept, b.get(), {t}, &copies);
      if (copies.Count() > before) ++made;
      EXPECT_EQ(LargestDifference(kept.Pixels(), direct.Pixels()), 0) << "frame " << frame;
      copies.EndDraw();
    }
    EXPECT_GE(made, c.least);
    EXPECT_LE(made, c.most);
  }
}

TEST(TurnedCopies, AReleasedTextureTakesItsCopiesAlong) {
  Canvas direct, kept;
  TurnedCopies copies(kept.renderer.get());
  const std::vector<Turn> one = {kTurns[0]};
  TextureLook oldLook;
  TexturePtr old = kept.MakeBlock(24, 24, 30, oldLook);
  for (int frame = 0; frame < 3; ++frame) {
    DrawTurns(kept, old.get(), one, &copies);
    copies.EndDraw();
  }
  ASSERT_EQ(copies.Count(), 1u);
  old.reset();
  oldLook = TextureLook{};  // the look goes with its texture, as in a texture cache
  // A new picture, quite possibly at the released one's address, at the same place and angle.
  TextureLook newLook, directLook;
  TexturePtr fresh = kept.MakeBlock(24, 24, 250, newLook);
  TexturePtr reference = direct.MakeBlock(24, 24, 250, directLook);
  direct.Clear();
  DrawTurns(direct, reference.get(), one, nullptr);
  kept.Clear();
  DrawTurns(kept, fresh.get(), one, &copies);
  EXPECT_EQ(LargestDifference(kept.Pixels(), direct.Pixels()), 0)
      << "the new picture, not the old one's copy";
  copies.EndDraw();
  copies.EndDraw();
  EXPECT_EQ(copies.Count(), 0u) << "the released texture's copy is let go";
}

TEST(TurnedCopies, StayWithinTheirLimitsAndMakeWayForNewOnes) {
  // Many small pictures run into the number of copies, a few large ones into their bytes.
  struct Case {
    const char* name;
    int side;
    std::size_t count;
  };
  for (const Case& c : {Case{"small", 30, TurnedCopies::kMaxCopies + 40}, Case{"large", 300, 20}}) {
    SCOPED_TRACE(c.name);
    Canvas kept;
    TextureLook look;
    TexturePtr t = kept.MakeBlock(24, 24, 90, look);
    TurnedCopies copies(kept.renderer.get());
    const auto turns = [&c](float first) {
      std::vector<Turn> out;
      const float side = static_cast<float>(c.side);
      for (std::size_t i = 0; i < c.count; ++i)
        out.push_back(
            {{60, 60}, {side, side}, first + static_cast<float>(i) * 0.7f, false, {1, 1, 1, 1}});
      return out;
    };
    std::size_t kept1 = 0;
    for (const float first : {0.5f, 0.8f}) {  // one set at rest, then another
      const std::vector<Turn> set = turns(first);
      for (int frame = 0; frame < 3; ++frame) {
        DrawTurns(kept, t.get(), set, &copies);
        copies.EndDraw();
        EXPECT_LE(copies.Count(), TurnedCopies::kMaxCopies);
        EXPECT_LE(copies.Bytes(), TurnedCopies::kMaxBytes);
        EXPECT_EQ(copies.MaxBytes(), TurnedCopies::kMaxBytes) << "a small screen's budget";
      }
      EXPECT_GT(copies.Count(), 0u);
      if (kept1 == 0) kept1 = copies.Count();
    }
    EXPECT_LT(kept1, c.count) << "more than the limits allow";
    EXPECT_EQ(copies.Count(), kept1) << "the second set's copies replace the first's";
    for (std::uint64_t frame = 0; frame <= TurnedCopies::kKeepUnusedFrames; ++frame)
      copies.EndDraw();
    EXPECT_EQ(copies.Count(), 0u) << "copies not drawn for a while are let go";
    EXPECT_EQ(copies.Bytes(), 0u);
  }
}

TEST(TurnedCopies, OnlyTheUnscaledSoftwareRendererUsesThem) {
  Canvas canvas;
  EXPECT_TRUE(TurnedCopies::Helps(canvas.renderer.get()));
  SDL_RenderSetScale(canvas.renderer.get(), 2.0f, 2.0f);
  EXPECT_FALSE(TurnedCopies::Helps(canvas.renderer.get()));
  EXPECT_FALSE(TurnedCopies::Helps(nullptr));
}

}  // namespace
}  // namespace ts
