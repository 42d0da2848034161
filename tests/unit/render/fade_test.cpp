// The fade mask drawer covers the screen through its mask as Range goes from 0 to 1.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/render/FrameDrawer.h"
#include "engine/render/IFade.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/TextureCache.h"
#include "engine/render/detail/FadeMaskDrawer.h"
#include "tests/unit/render/RenderTestSupport.h"

namespace ts::testing {
namespace {

// Draws a red cover over a white sheet and measures how much of a pixel row turns red for a given
// range. LoadFadeScene writes the pictures and builds the scene, a test sets the range and draws,
// and RedShareOfRow counts the result. The mask is a straight ramp from left to right, so the
// covered share of a row equals the range held to 0..1.
struct FadeCase {
  const char* what;
  float range;
  double coveredShare;  // of the screen's width, the mask being dark on the left
};

class FadeRange : public ::testing::TestWithParam<FadeCase> {};

// A white canvas under a red cover whose mask brightens from left (0) to right (252).
void LoadFadeScene(RenderWorld& w) {
  // Column x has brightness x * 4, so at range 0.25 the columns darker than about 64 are covered:
  // 16 of 64.
  WritePicture(w.Content() / "png/Wipe.png", 64, 1, [](int x, int) {
    return SDL_Color{Uint8(x * 4), Uint8(x * 4), Uint8(x * 4), 255};
  });
  WriteSolidPicture(w.Content() / "png/White.png", 4, 4);
  // The cover's canvas sorts at -10 and the sheet's at 10, so plain sorting would hide the cover
  // behind the sheet.
  w.LoadObjects(R"([
    {"name": "FadeCanvas", "components": [{"type": "Canvas", "sortingOrder": -10},
                                          {"type": "FadeMaskDrawer", "mask": "png/Wipe", "color": [1, 0, 0, 1]}]},
    {"name": "Front", "components": [{"type": "Canvas", "sortingOrder": 10}], "children": [
      {"name": "Sheet", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                        "sizeDelta": [0, 0]}, {"type": "UIImage", "sprite": "png/White"}]}]}])");
}

double RedShareOfRow(const SDL_Surface& s, int y) {
  int red = 0;
  for (int x = 0; x < s.w; ++x) {
    const SDL_Color c = PixelAt(s, x, y);
    // White is as red as the cover, so green tells them apart; at a soft edge a pixel counts once
    // the cover hides more than half of the white.
    if (c.r > 200 && c.g < 128) ++red;
  }
  return red / static_cast<double>(s.w);
}

TEST_P(FadeRange, CoversThePixelsDarkerThanTheRange) {
  const FadeCase& c = GetParam();
  RenderWorld w;
  LoadFadeScene(w);
  // The game reaches the drawer through its interface.
  IFade* fade = w.E().FindObject("FadeCanvas")->GetComponent<IFade>();
  ASSERT_NE(fade, nullptr);
  fade->SetRange(c.range);
  // The range is kept as given, even -0.05 or 1.05; only the drawing holds it to 0..1.
  EXPECT_EQ(fade->Range(), c.range);
  const SDL_Surface& s = w.Draw();
  // Over everything, even a canvas of a higher sorting order.
  for (const int y : {0, 640, 1279})
    EXPECT_NEAR(RedShareOfRow(s, y), c.coveredShare, 0.02) << "row " << y;
  EXPECT_EQ(w.E().FindObject("FadeCanvas")->GetComponent<FadeMaskDrawer>()->IsDrawing(),
            c.range > 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, FadeRange,
    ::testing::Values(FadeCase{"below_zero_draws_as_zero", -0.05f, 0.0},
                      FadeCase{"zero_is_off", 0.0f, 0.0}, FadeCase{"a_quarter", 0.25f, 0.25},
                      FadeCase{"a_half", 0.5f, 0.5}, FadeCase{"one_covers_all", 1.0f, 1.0},
                      FadeCase{"above_one_draws_as_one", 1.05f, 1.0}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.what); });

TEST(FadeRange, CoverFollowsEachChangeOfRange) {
  RenderWorld w;
  LoadFadeScene(w);
  IFade* fade = w.E().FindObject("FadeCanvas")->GetComponent<IFade>();
  // The range goes down, up, to zero and back within one world, so a cover kept from an earlier
  // draw would show.
  for (const float range : {0.5f, 0.25f, 0.75f, 0.0f, 0.5f}) {
    fade->SetRange(range);
    EXPECT_NEAR(RedShareOfRow(w.Draw(), 640), range, 0.02) << range;
  }
}

TEST(FadeRange, ACoverKeptThroughAPauseAndTakenOverByTheNextDrawerOfItsMask) {
  RenderWorld w;
  LoadFadeScene(w);
  IFade* fade = w.E().FindObject("FadeCanvas")->GetComponent<IFade>();
  fade->SetRange(0.5f);
  EXPECT_NEAR(RedShareOfRow(w.Draw(), 640), 0.5, 0.02);
  fade->SetRange(0.0f);
  for (int frame = 0; frame < 150; ++frame) w.Draw();  // a while of play between two fades
  fade->SetRange(0.25f);
  EXPECT_NEAR(RedShareOfRow(w.Draw(), 640), 0.25, 0.02);
  // The scene again: a new drawer of the same mask, with the old one's cover.
  LoadFadeScene(w);
  fade = w.E().FindObject("FadeCanvas")->GetComponent<IFade>();
  fade->SetRange(0.75f);
  EXPECT_NEAR(RedShareOfRow(w.Draw(), 640), 0.75, 0.02);
  fade->SetRange(0.25f);
  EXPECT_NEAR(RedShareOfRow(w.Draw(), 640), 0.25, 0.02);
}

TEST(FadeRange, ACoverMadeAheadInStepsIsTheOneItsFadeDraws) {
  RenderWorld w;
  LoadFadeScene(w);
  auto* drawer = w.E().FindObject("FadeCanvas")->GetComponent<FadeMaskDrawer>();
  ASSERT_TRUE(drawer && drawer->mask);
  SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(picture.get()));
  TextureCache cache(renderer.get());
  // The mask's brightness in one step, the texture in the next: then it is made.
  EXPECT_FALSE(cache.PrepareFadeCover(drawer->Id(), drawer->mask.ptr));
  EXPECT_TRUE(drawer->mask->HasBrightness());
  EXPECT_FALSE(cache.PrepareFadeCover(drawer->Id(), drawer->mask.ptr));
  EXPECT_TRUE(cache.PrepareFadeCover(drawer->Id(), drawer->mask.ptr));
  for (const float range : {0.5f, 0.25f}) {
    drawer->SetRange(range);
    DrawFrame(w.E(), cache, {720, 1280}, FrameTarget{});
    SDL_RenderFlush(renderer.get());
    EXPECT_NEAR(RedShareOfRow(*picture, 640), range, 0.02);
  }
}

TEST(FadeRange, AScreenSizedMaskCoveredByHandGivesTheCoverTexturesPixels) {
  // The offscreen picture covers by hand when the mask is the screen's size; a renderer drawing
  // elsewhere copies the cover texture. Both must give the same pixels, through a whole fade.
  RenderWorld w;
  WritePicture(w.Content() / "png/Wipe.png", 720, 1280, [](int x, int y) {
    const auto v = static_cast<Uint8>((x * 7 + y * 3) & 255);
    return SDL_Color{v, v, v, 255};
  });
  WriteSolidPicture(w.Content() / "png/White.png", 4, 4);
  w.LoadObjects(R"([
    {"name": "FadeCanvas", "components": [{"type": "Canvas"},
                                          {"type": "FadeMaskDrawer", "mask": "png/Wipe", "color": [0.1, 0.2, 0.3, 1]}]},
    {"name": "Front", "components": [{"type": "Canvas"}], "children": [
      {"name": "Sheet", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                        "sizeDelta": [0, 0]}, {"type": "UIImage", "sprite": "png/White"}]}]}])");
  SurfacePtr elsewhere(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(elsewhere.get()));
  TextureCache cache(renderer.get());
  IFade* fade = w.E().FindObject("FadeCanvas")->GetComponent<IFade>();
  for (const float range : {0.1f, 0.5f, 0.9f}) {
    fade->SetRange(range);
    const SDL_Surface& byHand = w.Draw();
    DrawFrame(w.E(), cache, {720, 1280}, FrameTarget{});
    SDL_RenderFlush(renderer.get());
    ASSERT_EQ(byHand.pitch, elsewhere->pitch);
    EXPECT_EQ(std::memcmp(byHand.pixels, elsewhere->pixels,
                          static_cast<std::size_t>(byHand.pitch) * 1280),
              0)
        << "range " << range;
    const SDL_Color darkest = PixelAt(byHand, 0, 0);  // level 0: covered at any range
    EXPECT_EQ(darkest.r, 26);
    EXPECT_EQ(darkest.b, 77);
  }
}

TEST(FadeRange, WithoutAMaskTheColourFadesIn) {
  RenderWorld w;
  w.LoadObjects(
      R"([{"name": "F", "components": [{"type": "FadeMaskDrawer", "color": [1, 1, 1, 1]}]}])");
  auto* fade = w.E().FindObject("F")->GetComponent<FadeMaskDrawer>();
  fade->SetRange(0.5f);
  // Without a mask the range acts as opacity over the whole screen: 0.5 * 255 is about 128.
  EXPECT_NEAR(PixelAt(w.Draw(), 100, 100).r, 128, 2);
  fade->SetRange(2.0f);
  EXPECT_EQ(PixelAt(w.Draw(), 100, 100).r, 255);
}

}  // namespace
}  // namespace ts::testing
