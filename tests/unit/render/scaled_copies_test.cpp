// Scaled copies kept between frames must draw exactly what the software renderer's own scaled
// copy draws, follow their picture about the screen, stay within their budget, and never outlive
// the texture they were made from.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/render/QuadDrawing.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/SdlHandles.h"
#include "tests/unit/render/CopyCanvas.h"

namespace ts {
namespace {

constexpr int kW = CopyCanvas::kW, kH = CopyCanvas::kH;

// A picture with clear and half-clear edges, or an opaque one.
struct Canvas : CopyCanvas {
  TexturePtr MakePicture(int w, int h, bool opaque, TextureLook& look) {
    return MakeTexture(
        w, h,
        [&](int x, int y) {
          const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
          const Uint8 a = opaque || !edge ? 255 : static_cast<Uint8>(x == 0 || y == 0 ? 0 : 128);
          return Uint32(a) << 24 | Uint32((x * 11) & 255) << 16 | Uint32((y * 7) & 255) << 8 |
                 0x80u;
        },
        look);
  }
};

// An unturned placement: the top-left corner and size on screen, a part of the picture, a tint.
struct Place {
  Vec2 corner;
  Vec2 size;
  std::optional<SDL_Rect> part;
  Color tint;
};

void Draw(Canvas& canvas, SDL_Texture* texture, const std::vector<Place>& places,
          ScaledCopies* copies, bool byHand = false) {
  for (const Place& p : places) {
    // The y-up frame DrawTexturedRect takes, mapped onto the y-down screen.
    const Affine2 toScreen{1, 0, 0, -1, 0, 0};
    const Rect local{p.corner.x, -(p.corner.y + p.size.y), p.size.x, p.size.y};
    DrawTexturedRect(canvas.renderer.get(), texture, p.part ? &*p.part : nullptr, toScreen, local,
                     p.tint, nullptr, copies, byHand ? canvas.surface.get() : nullptr);
  }
}

// One frame drawn on both canvases, from kept copies and the usual way: what each shows.
struct Frame {
  std::vector<Uint32> kept, plain;
};
// The same picture on two canvases, one drawn from kept copies and one the usual way.
struct TwoCanvases {
  TwoCanvases(int w, int h, bool opaque)
      : keptPicture(kept.MakePicture(w, h, opaque, keptLook)),
        plainPicture(plain.MakePicture(w, h, opaque, plainLook)) {}
  // One frame on both. `byHand`: the kept canvas's drawing is given its surface, where tints at a
  // picture's own size are done by hand and their copies taken from what was drawn.
  Frame DrawBoth(const std::vector<Place>& places, ScaledCopies& copies, bool byHand = false) {
    kept.Clear();
    plain.Clear();
    Draw(kept, keptPicture.get(), places, &copies, byHand);
    Draw(plain, plainPicture.get(), places, nullptr);
    copies.EndDraw();
    return {kept.Pixels(), plain.Pixels()};
  }

  Canvas kept, plain;
  TextureLook keptLook, plainLook;
  TexturePtr keptPicture, plainPicture;
};

const std::vector<Place> kPlaces = {
    {{10, 12}, {50, 30}, {}, {1, 1, 1, 1}},                      // enlarged
    {{70.4f, 8.6f}, {13, 9}, {}, {1, 0.5f, 0.8f, 1}},            // shrunk, tinted
    {{90, 50}, {44, 44}, {}, {1, 1, 1, 0.6f}},                   // translucent
    {{-12, -7}, {40, 30}, {}, {1, 1, 1, 1}},                     // off the left and top
    {{140, 100}, {36, 31}, {}, {0.3f, 1, 1, 1}},                 // off the right and bottom
    {{20, 60}, {48, 40}, SDL_Rect{3, 2, 12, 10}, {1, 1, 1, 1}},  // a part of it
    {{60, 70}, {24, 18}, {}, {1, 1, 1, 1}},                      // its own size: not scaled
    {{100, 8}, {24, 18}, {}, {0.9f, 0.8f, 1, 1}},                // its own size, tinted
};

TEST(ScaledCopies, DrawExactlyWhatTheRenderersScaledCopyDraws) {
  for (const bool opaque : {false, true})
    for (const bool byHand : {false, true}) {
      SCOPED_TRACE(opaque ? "opaque" : "with clear edges");
      SCOPED_TRACE(byHand ? "tinting by hand into the picture" : "through the renderer");
      TwoCanvases two(24, 18, opaque);
      ScaledCopies copies(two.kept.renderer.get());
      // The first frame draws the usual way, the second makes the copies, later ones use them.
      for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const Frame f = two.DrawBoth(kPlaces, copies, byHand);
        ASSERT_EQ(f.kept, f.plain);
      }
      // Every scaled placement has its copy, and an opaque picture its tinted one at its own size.
      EXPECT_EQ(copies.Count(), kPlaces.size() - (opaque ? 1 : 2));
    }
}

TEST(ScaledCopies, FollowTheirPictureAboutTheScreenButNotAChangingSize) {
  TwoCanvases two(20, 20, false);
  ScaledCopies copies(two.kept.renderer.get());
  for (int frame = 0; frame < 6; ++frame) {
    const std::vector<Place> places = {
        {{5.0f + 9.0f * frame, 20}, {40, 40}, {}, {1, 1, 1, 1}},     // moving
        {{100, 30}, {20.0f + 3.0f * frame, 30}, {}, {1, 1, 1, 1}}};  // growing
    const Frame f = two.DrawBoth(places, copies);
    ASSERT_EQ(f.kept, f.plain) << "frame " << frame;
  }
  EXPECT_EQ(copies.Count(), 1u) << "only the moving picture keeps one copy";
}

TEST(ScaledCopies, AReleasedTextureTakesItsCopiesAlong) {
  Canvas canvas;
  ScaledCopies copies(canvas.renderer.get());
  TextureLook look;
  TexturePtr picture = canvas.MakePicture(20, 20, false, look);
  const std::vector<Place> places = {{{10, 10}, {50, 50}, {}, {1, 1, 1, 1}}};
  for (int frame = 0; frame < 3; ++frame) {
    Draw(canvas, picture.get(), places, &copies);
    copies.EndDraw();
  }
  ASSERT_EQ(copies.Count(), 1u);
  picture.reset();
  look = {};  // the look's token goes with the texture it was given to
  copies.EndDraw();
  EXPECT_EQ(copies.Count(), 0u);
  EXPECT_EQ(copies.Bytes(), 0u);
  // A texture without a look is never kept: it could be mistaken for a new one at its address.
  TexturePtr bare(SDL_CreateTexture(canvas.renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STATIC, 8, 8));
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_FALSE(copies.Draw(bare.get(), {0, 0, 8, 8}, {0, 0, 30, 30}));
}

TEST(ScaledCopies, AClearTintDrawsNothingAndKeepsNoCopy) {
  for (const bool byHand : {false, true}) {
    SCOPED_TRACE(byHand ? "tinting by hand into the picture" : "through the renderer");
    Canvas canvas;
    ScaledCopies copies(canvas.renderer.get());
    TextureLook look;
    TexturePtr picture = canvas.MakePicture(24, 18, true, look);
    const std::vector<Place> places = {{{10, 12}, {50, 30}, {}, {1, 1, 1, 0}},      // enlarged
                                       {{60, 70}, {24, 18}, {}, {0.9f, 1, 1, 0}}};  // own size
    canvas.Clear();
    const std::vector<Uint32> ground = canvas.Pixels();
    for (int frame = 0; frame < 3; ++frame) {
      Draw(canvas, picture.get(), places, &copies, byHand);
      copies.EndDraw();
    }
    EXPECT_EQ(canvas.Pixels(), ground);
    EXPECT_EQ(copies.Count(), 0u);
  }
}

TEST(ScaledCopies, StayWithinTheirBudgetOfScreens) {
  Canvas canvas;
  ScaledCopies copies(canvas.renderer.get());
  EXPECT_EQ(copies.MaxBytes(), ScaledCopies::kScreensKept * kW * kH * 4);
  TextureLook look;
  TexturePtr picture = canvas.MakePicture(10, 10, false, look);
  // Whole screens of it, a new size each: at most the budget is held, the latest copies kept.
  for (int frame = 0; frame < 8; ++frame) {
    const std::vector<Place> places = {{{0, 0}, {kW + 1.0f * frame, kH}, {}, {1, 1, 1, 1}}};
    for (int again = 0; again < 2; ++again) {
      Draw(canvas, picture.get(), places, &copies);
      copies.EndDraw();
      EXPECT_LE(copies.Bytes(), copies.MaxBytes());
    }
  }
  EXPECT_EQ(copies.Count(), ScaledCopies::kScreensKept);
}

}  // namespace
}  // namespace ts
