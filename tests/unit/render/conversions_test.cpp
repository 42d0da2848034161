// Screen, world and canvas conversions at several screen sizes, and the layout of UI rectangles.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIImage.h"
#include "tests/unit/render/RenderTestSupport.h"

namespace ts::testing {
namespace {

// Checks coordinate conversions and UI layout by loading small JSON scenes into a RenderWorld and
// comparing the results with values worked out by hand. ScreenSize feeds the AtScreenSize tests,
// which check fixed points as well as conversions there and back, so that two errors cancelling
// each other out still show at the fixed points. LayoutCase feeds RectLayout, which puts one
// item's JSON into a fixed parent and compares its screen rectangle. Screen y grows downward from
// the top-left corner, while world and canvas y grow upward, and the expected values depend on
// that flip.
struct ScreenSize {
  int width;
  int height;
};

// GoogleTest appends the result to the test's name, so it must be unique among the sizes and hold
// only letters, digits and underscores; 720 by 1280 gives "720x1280".
std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The three TEST_P bodies below run once for each of the four sizes in the Sizes instantiation, so
// expected values have to be computed from the size and not written for one screen.
class AtScreenSize : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(AtScreenSize, CameraShowsItsHeightAndConvertsBothWays) {
  const ScreenSize size = GetParam();
  RenderWorld w(size.width, size.height);
  w.LoadObjects(R"([{"name": "Cam", "position": [1.5, -2, -10],
                     "components": [{"type": "Camera", "orthographicSize": 5}]}])");
  Camera* cam = Camera::Main(w.E());
  ASSERT_NE(cam, nullptr);
  const float W = static_cast<float>(size.width), H = static_cast<float>(size.height);

  // The camera's position is the screen's centre; the top edge lies orthographicSize above it.
  ExpectNear(cam->ScreenToWorldPoint({W / 2, H / 2, 10}), {1.5f, -2.0f, 0.0f});
  // The top edge is at world y -2 + 5 = 3 and screen y 0. A screen z of 10 is the distance in
  // front of the camera, so -10 + 10 gives world z 0.
  ExpectNear(cam->ScreenToWorldPoint({W / 2, 0, 10}), {1.5f, 3.0f, 0.0f});
  // The opposite edge, the other way round: world y -7 is 5 below the camera and lands on screen y
  // H, and world z 0 comes back as distance 10.
  ExpectNear(cam->WorldToScreenPoint({1.5f, -7.0f, 0.0f}), {W / 2, H, 10.0f});
  // The view is twice orthographicSize high, 10 units, so a 1280 pixel high screen has 128 pixels
  // to the unit.
  EXPECT_NEAR(cam->PixelsPerUnit(), H / 10.0f, 1e-3f);

  // The points differ in z as well, because the screen point has to carry the distance for the way
  // back: world z 2 becomes 12, and z -1 becomes 9.
  for (const Vec3 world :
       {Vec3{0, 0, 0}, Vec3{-3.25f, 4.5f, 2}, Vec3{7, -9, -1}, Vec3{0.01f, 0.02f, 0}}) {
    const Vec3 screen = cam->WorldToScreenPoint(world);
    ExpectNear(cam->ScreenToWorldPoint(screen), world);
  }
  // The tolerance is doubled here because a rounding error made in world units is multiplied by
  // the pixels per unit on the way back to the screen, up to 192 at a height of 1920.
  for (const Vec3 screen : {Vec3{0, 0, 10}, Vec3{W, H, 0}, Vec3{W * 0.3f, H * 0.8f, 3}}) {
    ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen, 2e-3f);
  }
  // A screen point at z 0 lies on the camera's own plane.
  EXPECT_FLOAT_EQ(cam->ScreenToWorldPoint({0, 0, 0}).z, -10.0f);
  // The ray starts on the camera's own plane and points along +z, whatever z the screen point has
  // to offer beyond 0.
  const Ray ray = cam->ScreenPointToRay({W / 2, H / 2, 0});
  ExpectNear(ray.origin, {1.5f, -2.0f, -10.0f});
  ExpectNear(ray.direction, {0, 0, 1});
}

TEST_P(AtScreenSize, CanvasPointsRoundTripThroughTheScreen) {
  const ScreenSize size = GetParam();
  RenderWorld w(size.width, size.height);
  // Panel is turned and scaled unevenly, and Knob stretches over its left half, so a conversion
  // that drops a parent's rotation, scale, pivot or anchors fails for Knob. Knob's size is 300 *
  // 0.5 + 10 = 160 by 120 - 20 = 100.
  w.LoadObjects(
      R"([{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
    "children": [{"name": "Panel", "position": [-20, -30], "rotation": 30, "scale": [0.5, 2],
                  "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                  "pivot": [1, 1], "sizeDelta": [300, 120]}],
      "children": [{"name": "Knob", "position": [15, 5],
                    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
                                    "sizeDelta": [10, -20]}]}]}]}])");
  auto* canvasRect = w.E().FindObject("Canvas")->GetComponent<RectTransform>();
  auto* knob = w.E().FindObject("Knob")->GetComponent<RectTransform>();
  const Camera* noCamera = nullptr;

  // The canvas's frame: its centre is the screen's centre, one unit is ScaleFactor pixels.
  const float scale = w.E().FindObject("Canvas")->GetComponent<Canvas>()->ScaleFactor();
  EXPECT_NEAR(scale, size.width / 720.0f, 1e-5f);  // matches the reference width
  Vec2 local;
  // ASSERT stops the test when the conversion reports failure, so that local is not compared while
  // it holds no result.
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(
      *canvasRect, {size.width / 2.0f, size.height / 2.0f}, noCamera, local));
  EXPECT_NEAR(local.x, 0.0f, 1e-3f);
  EXPECT_NEAR(local.y, 0.0f, 1e-3f);
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*canvasRect, {0, 0}, noCamera, local));
  // The screen's top-left corner is left of and above the canvas's centre, so x is negative and y
  // positive. At 1080x1920 the scale is 1.5 and the corner is (-360, 640).
  EXPECT_NEAR(local.x, -size.width / 2.0f / scale, 1e-2f);
  EXPECT_NEAR(local.y, size.height / 2.0f / scale, 1e-2f);

  // LocalToScreen and ScreenPointToLocalPointInRectangle must be inverses of each other. The point
  // (-300, 220) lies far outside Knob, so the call has to succeed for points beyond the rectangle
  // too.
  for (const RectTransform* rt : {canvasRect, knob}) {
    const Affine2 toScreen = rt->LocalToScreen();
    for (const Vec2 p : {Vec2{0, 0}, Vec2{12.5f, -40}, Vec2{-300, 220}}) {
      const Vec2 screen = toScreen.Apply(p);
      ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*rt, screen, noCamera, local));
      EXPECT_NEAR(local.x, p.x, 1e-2f) << rt->Object().Name();
      EXPECT_NEAR(local.y, p.y, 1e-2f) << rt->Object().Name();
    }
  }
}

TEST_P(AtScreenSize, TopRightAnchorsHoldToTheScreensCorner) {
  const ScreenSize size = GetParam();
  RenderWorld w(size.width, size.height);
  w.LoadObjects(R"([{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
                  "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 50]}]}]}])");
  // ScreenRect has its origin at the top left, so touching the top-right corner means a y of 0 and
  // a right edge equal to the screen's width. At 1080 wide the 100x50 item becomes 150x75 and
  // starts at x 930.
  const Rect r = w.E().FindObject("Corner")->GetComponent<RectTransform>()->ScreenRect();
  const float scale = size.width / 720.0f;
  EXPECT_NEAR(r.x + r.width, static_cast<float>(size.width), 1e-2f);
  EXPECT_NEAR(r.y, 0.0f, 1e-2f);
  EXPECT_NEAR(r.width, 100.0f * scale, 1e-2f);
  EXPECT_NEAR(r.height, 50.0f * scale, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AtScreenSize,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1080, 1920},
                                           ScreenSize{480, 800}, ScreenSize{1280, 720}),
                         SizeName);

TEST(CanvasScale, BlendsWidthAndHeightMatchInLogSpace) {
  RenderWorld w(1280, 720);
  w.LoadObjects(R"([{"name": "Canvas", "components": [{"type": "Canvas"}]}])");
  auto* canvas = w.E().FindObject("Canvas")->GetComponent<Canvas>();
  // With no match value authored the width alone decides: 1280 over the reference width of 720.
  EXPECT_NEAR(canvas->ScaleFactor(), 1280.0f / 720.0f, 1e-5f);
  canvas->matchWidthOrHeight = 1.0f;
  EXPECT_NEAR(canvas->ScaleFactor(), 720.0f / 1280.0f, 1e-5f);
  // An arithmetic mean of the two ratios would give about 1.17 here; only the mean of their
  // logarithms gives exactly 1.
  canvas->matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(canvas->ScaleFactor(), 1.0f, 1e-5f);  // the geometric mean of 16/9 and 9/16
}

struct LayoutCase {
  // Used as the test's name, so it must be unique in the table and hold only letters, digits and
  // underscores.
  const char* what;
  const char* rect;  // the "Item" object's JSON under a 200x200 "Parent" centred on the canvas
  Rect screen;       // expected on a 720x1280 screen
};

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, LaysOutInTheParentsRectangle) {
  const LayoutCase& c = GetParam();
  // On the default screen the canvas scale is 1, so the units in the JSON are also screen pixels.
  RenderWorld w;
  w.LoadObjects(std::string(R"([{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "Parent", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}],
                  "children": [)") +
                c.rect + "]}]}]");
  // ScreenRect is the upright box around the item, so 60x20 turned by 90 degrees reads as 20x60.
  // For position [30, 40] the pivot moves from the parent's centre (360, 640) to (390, 600), and a
  // 50x20 item then starts at (365, 590).
  const Rect r = w.E().FindObject("Item")->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(r.x, c.screen.x, 1e-2f);
  EXPECT_NEAR(r.y, c.screen.y, 1e-2f);
  EXPECT_NEAR(r.width, c.screen.width, 1e-2f);
  EXPECT_NEAR(r.height, c.screen.height, 1e-2f);
}

// The parent covers screen x 260..460, y 540..740.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        LayoutCase{
            "centred",
            R"({"name": "Item", "components": [{"type": "RectTransform", "sizeDelta": [50, 20]}]})",
            {335, 630, 50, 20}},
        LayoutCase{
            "anchored_position_moves_the_pivot",
            R"({"name": "Item", "position": [30, 40], "components": [{"type": "RectTransform", "sizeDelta": [50, 20]}]})",
            {365, 590, 50, 20}},
        LayoutCase{
            "bottom_left_anchor_and_pivot",
            R"({"name": "Item", "position": [10, 10], "components": [{"type": "RectTransform",
                       "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [50, 50]}]})",
            {270, 680, 50, 50}},
        LayoutCase{"stretched_along_the_bottom",
                   R"({"name": "Item", "position": [0, 20], "components": [{"type": "RectTransform",
                       "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [-40, 30]}]})",
                   {280, 690, 160, 30}},
        LayoutCase{
            "scaled_about_its_pivot",
            R"({"name": "Item", "scale": [2, 3], "components": [{"type": "RectTransform", "pivot": [0, 1],
                       "sizeDelta": [10, 10]}]})",
            {360, 640, 20, 30}},
        LayoutCase{
            "a_quarter_turn_swaps_the_sides",
            R"({"name": "Item", "rotation": 90, "components": [{"type": "RectTransform", "sizeDelta": [60, 20]}]})",
            {350, 610, 20, 60}},
        LayoutCase{
            "below_a_plain_object_takes_the_parents_rectangle",
            R"({"name": "Group", "position": [99, 99], "children": [{"name": "Item", "components": [
                       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]})",
            {260, 540, 200, 200}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.what); });

// Shares only its name with the fixture above: a plain TEST takes no parameter and runs once.
TEST(RectLayout, NativeSizeIsTheSpritesPixelSize) {
  RenderWorld w;
  WriteSolidPicture(w.Content() / "png/Wide.png", 64, 32);
  w.LoadObjects(R"([{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "Image", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                                  {"type": "UIImage", "sprite": "png/Wide"}]}]}])");
  GameObject* image = w.E().FindObject("Image");
  // The image starts out stretched over the canvas, where a size delta of 64x32 would be added to
  // the canvas's size. The anchors therefore have to be brought together for the delta to be the
  // size itself.
  image->GetComponent<UIImage>()->SetNativeSize();
  auto* rt = image->GetComponent<RectTransform>();
  EXPECT_EQ(rt->Size(), (Vec2{64, 32}));
  EXPECT_EQ(rt->anchorMax, rt->anchorMin);
}

}  // namespace
}  // namespace ts::testing
