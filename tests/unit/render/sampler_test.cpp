// The sampler scene drawn headless to a PNG matches the picture painted from plain shapes.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RectTransform.h"
#include "tests/unit/render/SamplerContent.h"

namespace ts::testing {
namespace {

// Edges of turned and fanned shapes may land a pixel either way; every element of the sampler
// covers several times this many pixels, so a missing or misplaced one still fails.
constexpr int kMismatchBudget = 1200;
constexpr int kChannelTolerance = 24;

SurfacePtr ScreenshotOfFrame(RenderWorld& w, const std::string& name) {
  const auto file = w.Content() / name;
  w.render->RequestScreenshot(file.string());
  w.world.Frames(1);
  SurfacePtr loaded(IMG_Load(file.string().c_str()));
  if (!loaded) return loaded;
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

class Sampler : public ::testing::Test {
 protected:
  void SetUp() override {
    sampler::WriteContent(w.Content());
    w.Load(sampler::kSceneName);
  }
  RenderWorld w{sampler::kWidth, sampler::kHeight};
};

TEST_F(Sampler, ScreenshotMatchesThePaintedPicture) {
  SurfacePtr shot = ScreenshotOfFrame(w, "sampler.png");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->w, sampler::kWidth);
  ASSERT_EQ(shot->h, sampler::kHeight);
  SurfacePtr expected = sampler::PaintExpected();
  const int mismatches =
      sampler::CountMismatches(*shot, *expected, sampler::kTextRegion, kChannelTolerance);
  EXPECT_LE(mismatches, kMismatchBudget);

  // A few pixels that name what went wrong when the count is off.
  struct Probe {
    const char* what;
    int x, y;
  };
  for (const Probe& probe :
       {Probe{"scaled sprite", 200, 140}, Probe{"turned bar", 545, 105},
        Probe{"front sprite over back", 185, 390}, Probe{"back sprite", 235, 390},
        Probe{"half-transparent tint", 460, 390}, Probe{"flipped left half", 585, 390},
        Probe{"pivot corner", 25, 555}, Probe{"radial fill", 600, 790},
        Probe{"radial gap", 675, 785}, Probe{"horizontal gap", 300, 740},
        Probe{"vertical gap", 450, 740}, Probe{"lock over button", 210, 1090},
        Probe{"button beside lock", 110, 1040}, Probe{"anchored corner", 700, 20}}) {
    const SDL_Color a = PixelAt(*shot, probe.x, probe.y), e = PixelAt(*expected, probe.x, probe.y);
    EXPECT_NEAR(a.r, e.r, kChannelTolerance) << probe.what;
    EXPECT_NEAR(a.g, e.g, kChannelTolerance) << probe.what;
    EXPECT_NEAR(a.b, e.b, kChannelTolerance) << probe.what;
  }
}

TEST_F(Sampler, TextIsDrawnCentredInItsRectangle) {
  SurfacePtr shot = ScreenshotOfFrame(w, "text.png");
  ASSERT_TRUE(shot);
  int inked = 0, left = sampler::kWidth, right = 0, top = sampler::kHeight, bottom = 0;
  const Rect& r = sampler::kTextRegion;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      const SDL_Color c = PixelAt(*shot, x, y);
      if (c.r < 200 || c.g < 200 || c.b < 200) continue;
      ++inked;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  ASSERT_GT(inked, 1500);
  // Capitals of a 60-pixel bold face: about 44 pixels tall, six letters well under 500 wide.
  EXPECT_NEAR(bottom - top + 1, 44, 6);
  EXPECT_GT(right - left + 1, 180);
  EXPECT_LT(right - left + 1, 400);
  EXPECT_NEAR((left + right) / 2.0, 360.0, 6.0);
  EXPECT_NEAR((top + bottom) / 2.0, 920.0, 8.0);
}

TEST_F(Sampler, TheLockTakesThePressAndTheOpenButtonResizes) {
  w.input.TouchBegan({210, 1090});  // on the lock over "Play"
  w.world.Frames(1);
  w.input.TouchEnded({210, 1090});
  w.world.Frames(1);
  w.input.TouchBegan({600, 1040});  // on "Open", outside where it will shrink to
  w.world.Frames(1);
  w.input.TouchEnded({600, 1040});  // a button acts on its release
  w.world.Frames(1);
  w.input.Clear();
  const Rect play = w.E().FindObject("Play")->GetComponent<RectTransform>()->ScreenRect();
  const Rect open = w.E().FindObject("Open")->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_EQ(play.Size(), (Vec2{240, 120}));
  EXPECT_EQ(open.Size(), (Vec2{100, 100}));  // the white sprite's pixel size

  SurfacePtr shot = ScreenshotOfFrame(w, "pressed.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(PixelAt(*shot, 400, 1040).g, 26);   // "Open" no longer reaches here
  EXPECT_EQ(PixelAt(*shot, 510, 1090).g, 153);  // but still covers its centre
  EXPECT_EQ(PixelAt(*shot, 100, 1040).g, 153);  // "Play" unchanged
}

}  // namespace
}  // namespace ts::testing
