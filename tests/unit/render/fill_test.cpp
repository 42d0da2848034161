// A filled image draws the right share of its pixels, from the right side, for each fill method.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/UIImage.h"
#include "engine/render/detail/FillGeometry.h"
#include "tests/unit/render/RenderTestSupport.h"

namespace ts::testing {
namespace {

// Draws one 200x200 image per case and counts its lit pixels, to check how much of it a fill
// leaves and on which side. Each case row is turned into scene JSON, loaded into a fresh world and
// drawn twice, with a sprite and as a plain colour, and both pictures must meet the same
// expectations. Two smaller tests skip drawing: one checks the clamping of the amount on the image
// component itself, the other the exact polygon computed for a radial fill.
struct FillCase {
  const char* what;
  const char* method;
  // The meaning depends on the method: Horizontal takes 0 for left and 1 for right, Vertical 0 for
  // bottom and 1 for top, and Radial360 counts bottom, right, top, left from 0 to 3.
  int origin;
  float amount;  // authored, so values beyond 0..1 are tried too
  bool clockwise;
  // The amount clamped to 0..1, except for method None, where an amount of 0.3 still draws the
  // whole image.
  float share;   // of the image's pixels drawn
  Vec2 inside;   // a point (fractions of the image, y up) that must be drawn ...
  Vec2 outside;  // ... and one that must not (ignored when the share is 0 or 1)
};

class FillShare : public ::testing::TestWithParam<FillCase> {};

// The image is 200x200 screen pixels at 720x1280: screen x 260..460, y 540..740.
constexpr int kLeft = 260, kTop = 540, kSide = 200;

// Turns a y-up fraction into a y-down screen pixel, hence the subtraction from the last row. For
// {0.1, 0.5}, x is 260 + 20 = 280 and y is 540 + 199 - 100 = 639. Fractions must stay below 1,
// since 1 lands one pixel outside the image.
bool Drawn(const SDL_Surface& s, Vec2 fraction) {
  const int x = kLeft + static_cast<int>(fraction.x * kSide);
  const int y = kTop + kSide - 1 - static_cast<int>(fraction.y * kSide);
  return PixelAt(s, x, y).r > 127;
}

TEST_P(FillShare, DrawsTheShareFromTheOrigin) {
  const FillCase& c = GetParam();
  for (const bool withSprite : {true, false}) {
    SCOPED_TRACE(withSprite ? "sprite" : "plain colour");
    // Built inside the loop, so the image of the sprite turn cannot linger in the plain one.
    RenderWorld w;
    WriteSolidPicture(w.Content() / "png/White.png", 100, 100);
    // The text carries its own trailing comma, so leaving it empty still yields valid JSON around
    // it.
    const std::string sprite = withSprite ? R"("sprite": "png/White",)" : "";
    w.LoadObjects(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Image", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]},
          {"type": "UIImage", )" +
                  sprite + R"( "fillMethod": ")" + c.method + R"(", "fillOrigin": )" +
                  std::to_string(c.origin) + R"(, "fillAmount": )" + std::to_string(c.amount) +
                  R"(, "fillClockwise": )" + (c.clockwise ? "true" : "false") + "}]}]}]");
    const SDL_Surface& s = w.Draw();
    int drawn = 0, elsewhere = 0;
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) {
        // Halfway brightness splits white image from dark background, so a blended edge pixel
        // counts as drawn only when it is more than half lit.
        if (PixelAt(s, x, y).r <= 127) continue;
        const bool inImage = x >= kLeft && x < kLeft + kSide && y >= kTop && y < kTop + kSide;
        (inImage ? drawn : elsewhere)++;
      }
    // Counting the rest of the screen catches a fill that has the right area but spills past the
    // image's rectangle.
    EXPECT_EQ(elsewhere, 0);
    // The tolerance is 0.01 of 40000 pixels, that is 400 or two full columns, which leaves room
    // for rounding along slanted radial edges. A share of 0.3 expects 12000 pixels.
    EXPECT_NEAR(drawn / static_cast<double>(kSide * kSide), c.share, 0.01);
    // An empty or full image has no point on one of the two sides, and those rows leave both
    // points at {0, 0}, which could not be drawn and undrawn at once.
    if (c.share > 0.0f && c.share < 1.0f) {
      EXPECT_TRUE(Drawn(s, c.inside));
      EXPECT_FALSE(Drawn(s, c.outside));
    }
  }
}

// Radial shares are tried at multiples of 45 degrees, where the share of a square's area equals
// the share of the turn.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillShare,
    ::testing::Values(
        FillCase{"none_ignores_the_amount", "None", 0, 0.3f, true, 1.0f, {}, {}},
        FillCase{"horizontal_from_the_left",
                 "Horizontal",
                 0,
                 0.3f,
                 true,
                 0.3f,
                 {0.1f, 0.5f},
                 {0.5f, 0.5f}},
        FillCase{"horizontal_from_the_right",
                 "Horizontal",
                 1,
                 0.6f,
                 true,
                 0.6f,
                 {0.9f, 0.5f},
                 {0.2f, 0.5f}},
        FillCase{"vertical_from_the_bottom",
                 "Vertical",
                 0,
                 0.25f,
                 true,
                 0.25f,
                 {0.5f, 0.1f},
                 {0.5f, 0.5f}},
        FillCase{
            "vertical_from_the_top", "Vertical", 1, 0.5f, true, 0.5f, {0.5f, 0.9f}, {0.5f, 0.2f}},
        FillCase{"radial_from_the_bottom_clockwise",
                 "Radial360",
                 0,
                 0.25f,
                 true,
                 0.25f,
                 {0.25f, 0.25f},
                 {0.75f, 0.25f}},
        FillCase{"radial_from_the_top_clockwise",
                 "Radial360",
                 2,
                 0.5f,
                 true,
                 0.5f,
                 {0.75f, 0.5f},
                 {0.25f, 0.5f}},
        FillCase{"radial_from_the_right_anticlockwise",
                 "Radial360",
                 1,
                 0.75f,
                 false,
                 0.75f,
                 {0.25f, 0.25f},
                 {0.75f, 0.25f}},
        FillCase{"radial_eighth_from_the_left",
                 "Radial360",
                 3,
                 0.125f,
                 true,
                 0.125f,
                 {0.1f, 0.6f},
                 {0.4f, 0.9f}},
        FillCase{"radial_full_turn", "Radial360", 0, 1.0f, true, 1.0f, {}, {}},
        FillCase{"zero_draws_nothing", "Horizontal", 0, 0.0f, true, 0.0f, {}, {}},
        FillCase{"above_one_draws_all", "Vertical", 0, 1.7f, true, 1.0f, {}, {}},
        FillCase{"below_zero_draws_nothing", "Radial360", 0, -0.4f, true, 0.0f, {}, {}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.what); });

TEST(FillAmount, IsHeldWithinZeroAndOne) {
  UIImage image;
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.FillAmount(), 1.0f);
  image.SetFillAmount(-2.0f);
  EXPECT_EQ(image.FillAmount(), 0.0f);
  // Writing the field directly bypasses the setter, as authored data may, so the getter has to
  // clamp as well.
  image.fillAmount = 7.0f;  // authored beyond the range
  EXPECT_EQ(image.FillAmount(), 1.0f);
}

// The fan starts at the centre, goes to the middle of the bottom edge, then follows the outline.
// Clockwise with y up means left first, and 0.75 of a turn ends at the middle of the right edge,
// {1, 0.5}. A skipped corner would cut a triangle off the drawn area.
TEST(RadialFill, FanPassesEveryCornerItSweeps) {
  // Three quarters clockwise from the bottom: bottom-left, top-left and top-right corners.
  const FillShape shape = ComputeFill(ImageFillMethod::Radial360, 0, 0.75f, true);
  ASSERT_EQ(shape.kind, FillShape::Kind::Polygon);
  const std::vector<Vec2> expected{{0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f},
                                   {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}};
  // Stops the test on a wrong count, because the loop below indexes both lists by the expected
  // length.
  ASSERT_EQ(shape.polygon.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(shape.polygon[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(shape.polygon[i].y, expected[i].y, 1e-5f) << i;
  }
}

}  // namespace
}  // namespace ts::testing
