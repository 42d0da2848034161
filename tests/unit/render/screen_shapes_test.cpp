// Screens of any shape: a camera that keeps its design area whole, canvases that expand to the
// same fit, world objects anchored to the screen's edges, sprites fitted into a box and
// backgrounds stretched out to the edges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/ScreenAnchor.h"
#include "tests/unit/render/RenderTestSupport.h"

namespace ts::testing {
namespace {

struct Shape {
  int width;
  int height;
  float pixelsPerUnit;  // of a camera fitting 7.2 x 12.8 inside
};

class ScreenShape : public ::testing::TestWithParam<Shape> {};

constexpr const char* kScene = R"([
  {"name": "Cam", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 6.4, "fitMode": "Inside", "designWidth": 7.2}]},
  {"name": "Corner", "components": [{"type": "ScreenAnchor", "anchor": [1, 1], "offset": [-0.5, -0.5]}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "screenMatchMode": "Expand"}], "children": [
    {"name": "Design", "components": [{"type": "RectTransform", "sizeDelta": [720, 1280]}]},
    {"name": "TopLeft", "position": [10, -10], "components": [
       {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 50]}]}]}
])";

TEST_P(ScreenShape, DesignAreaIsWholeAndUiAndWorldShareOneFit) {
  const Shape s = GetParam();
  RenderWorld w(s.width, s.height);
  w.LoadObjects(kScene);
  w.world.Frames(1);
  const Camera& cam = *Camera::Main(w.E());
  EXPECT_NEAR(cam.PixelsPerUnit(), s.pixelsPerUnit, 1e-3f);
  const Rect visible = cam.VisibleWorldRect();
  EXPECT_LE(visible.x, -3.6f + 1e-4f);
  EXPECT_LE(visible.y, -6.4f + 1e-4f);
  EXPECT_GE(visible.x + visible.width, 3.6f - 1e-4f);
  EXPECT_GE(visible.y + visible.height, 6.4f - 1e-4f);
  // One side fits exactly: nothing is wasted on both axes at once.
  EXPECT_TRUE(std::fabs(visible.width - 7.2f) < 1e-3f || std::fabs(visible.height - 12.8f) < 1e-3f);

  // The canvas's 720x1280 reference rectangle lands exactly on the camera's design area.
  const Rect design = w.E().FindObject("Design")->GetComponent<RectTransform>()->ScreenRect();
  const Vec3 topLeft = cam.WorldToScreenPoint({-3.6f, 6.4f, 0.0f});
  EXPECT_NEAR(design.x, topLeft.x, 0.5f);
  EXPECT_NEAR(design.y, topLeft.y, 0.5f);
  EXPECT_NEAR(design.width, 7.2f * s.pixelsPerUnit, 0.5f);
  EXPECT_NEAR(design.height, 12.8f * s.pixelsPerUnit, 0.5f);

  // Anchored things keep to the screen's corners.
  const float k = w.E().FindObject("Canvas")->GetComponent<Canvas>()->ScaleFactor();
  const Rect corner = w.E().FindObject("TopLeft")->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(corner.x, 10.0f * k, 0.5f);
  EXPECT_NEAR(corner.y, 10.0f * k, 0.5f);
  const Vec3 anchored = cam.WorldToScreenPoint(w.E().FindObject("Corner")->Position());
  EXPECT_NEAR(anchored.x, s.width - 0.5f * s.pixelsPerUnit, 0.5f);
  EXPECT_NEAR(anchored.y, 0.5f * s.pixelsPerUnit, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShape,
                         ::testing::Values(Shape{720, 1280, 100.0f}, Shape{720, 1560, 100.0f},
                                           Shape{1080, 2340, 150.0f}, Shape{480, 854, 66.6667f},
                                           Shape{1536, 2048, 160.0f}, Shape{1280, 720, 56.25f}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST(ScreenShape, HeightFitIsStillTheDefault) {
  RenderWorld w(1280, 720);
  w.LoadObjects(
      R"([{"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera"}]}])");
  EXPECT_NEAR(Camera::Main(w.E())->PixelsPerUnit(), 720.0f / 12.8f, 1e-3f);
  RenderWorld tall(720, 1560);
  tall.LoadObjects(
      R"([{"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera"}]}])");
  EXPECT_NEAR(Camera::Main(tall.E())->PixelsPerUnit(), 1560.0f / 12.8f, 1e-3f)
      << "the sides are cut";
}

TEST(SpriteFit, APictureIsScaledIntoItsBoxAndCentredWhateverItsPivot) {
  RenderWorld w(720, 1280);
  // 300x100 px with its pivot at the bottom-left corner.
  WriteSolidPicture(w.Content() / "png/wide.png", 300, 100);
  w.Write("png/wide.sprite.json", R"({"ppu": 100, "pivot": [0, 0]})");
  w.LoadObjects(R"([{"name": "Icon", "components": [
      {"type": "SpriteRenderer", "sprite": "png/wide", "fitSize": [1.2, 0.9]}]}])");
  const Rect fitted = w.E().FindObject("Icon")->GetComponent<SpriteRenderer>()->LocalPicture();
  EXPECT_NEAR(fitted.width, 1.2f, 1e-5f) << "the width decides for a wide picture";
  EXPECT_NEAR(fitted.height, 0.4f, 1e-5f);
  EXPECT_NEAR(fitted.Center().x, 0.0f, 1e-5f);
  EXPECT_NEAR(fitted.Center().y, 0.0f, 1e-5f);
}

TEST(SpriteExtend, TheEdgesOfABackgroundReachTheScreensEdges) {
  // A 720x1280 background of four colour bands on a wide screen: the top row (red) above, the
  // bottom row (blue) below, the side columns beside it; without extension the sides stay black.
  for (const bool extend : {false, true}) {
    RenderWorld w(1280, 720);
    WritePicture(w.Content() / "png/bg.png", 720, 1280, [](int x, int y) {
      if (y == 0) return SDL_Color{255, 0, 0, 255};
      if (y == 1279) return SDL_Color{0, 0, 255, 255};
      if (x == 0 || x == 719) return SDL_Color{0, 255, 0, 255};
      return SDL_Color{128, 128, 128, 255};
    });
    const std::string flags = extend ? R"(, "extendX": true, "extendY": true)" : "";
    w.LoadObjects(
        R"([{"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "fitMode": "Inside"}]},
        {"name": "BG", "components": [{"type": "SpriteRenderer", "sprite": "png/bg")" +
        flags + R"(}]}])");
    const SDL_Surface& shot = w.Draw();
    const SDL_Color side = PixelAt(shot, 100, 360), middle = PixelAt(shot, 640, 360);
    EXPECT_EQ(middle.r, 128);
    EXPECT_EQ(side.g, extend ? 255 : 0)
        << (extend ? "the left column, stretched" : "black beside it");
  }
}

TEST(SpriteExtend, ClearFlatAndShadedEdgesEachStretchAsTheyLook) {
  // A half-size background on a wide screen over a green camera background: its clear top row
  // leaves the green above, its one-colour bottom row fills below (tinted), and its shaded side
  // columns (darker downwards) stretch sideways keeping each row's shade.
  RenderWorld w(1280, 720);
  WritePicture(w.Content() / "png/bg.png", 360, 640, [](int x, int y) {
    if (y == 0) return SDL_Color{static_cast<Uint8>(x), 0, 0, 0};
    if (y == 639) return SDL_Color{200, 100, 50, 255};
    if (x == 0 || x == 359) return SDL_Color{0, static_cast<Uint8>(255 - y * 255 / 639), 90, 255};
    return SDL_Color{128, 128, 128, 255};
  });
  w.LoadObjects(R"([{"name": "Cam", "position": [0, 0, -10], "components": [
      {"type": "Camera", "fitMode": "Inside", "backgroundColor": [0, 1, 0, 1]}]},
    {"name": "BG", "components": [{"type": "SpriteRenderer", "sprite": "png/bg",
      "color": [1, 0.5, 1, 1], "extendX": true, "extendY": true}]}])");
  const SDL_Surface& shot = w.Draw();
  // The picture is 202.5x360 pixels on screen at the centre: x 539..741, y 180..540.
  const SDL_Color above = PixelAt(shot, 640, 100), below = PixelAt(shot, 640, 640);
  EXPECT_EQ(above.g, 255) << "a clear row draws nothing";
  EXPECT_EQ(above.r, 0);
  EXPECT_EQ(below.r, 200) << "a row of one colour, tinted";
  EXPECT_EQ(below.g, 50);
  EXPECT_EQ(below.b, 50);
  for (const int y : {190, 300, 420, 530}) {
    const float row = (static_cast<float>(y) + 0.5f - 180.0f) * 640.0f / 360.0f;
    const float shade = (255.0f - row * 255.0f / 639.0f) * 0.5f;
    const SDL_Color far = PixelAt(shot, 20, y), near = PixelAt(shot, 530, y),
                    right = PixelAt(shot, 1270, y);
    EXPECT_NEAR(far.g, shade, 2.0f) << "the left column's shade at row " << y;
    EXPECT_EQ(far.g, near.g) << "one shade all along row " << y;
    EXPECT_EQ(right.g, far.g) << "the right column's shade at row " << y;
    EXPECT_EQ(far.b, 90);
  }
}

TEST(SpriteExtend, ABackgroundThatStopsCoveringTheScreenShowsTheCameraColourAgain) {
  // While an opaque background covers the screen nothing is drawn below it; once it moves, the
  // uncovered part is the camera's colour, not what an earlier frame left there.
  RenderWorld w(720, 1280);
  WriteSolidPicture(w.Content() / "png/bg.png", 720, 1280, {250, 10, 10, 255});
  w.LoadObjects(R"([{"name": "Cam", "position": [0, 0, -10], "components": [
      {"type": "Camera", "backgroundColor": [0, 0, 1, 1]}]},
    {"name": "BG", "components": [{"type": "SpriteRenderer", "sprite": "png/bg"}]}])");
  EXPECT_EQ(PixelAt(w.Draw(), 10, 10).r, 250);
  w.E().FindObject("BG")->SetLocalPosition({3.0f, 0.0f, 0.0f});
  const SDL_Color uncovered = PixelAt(w.Draw(), 10, 10);
  EXPECT_EQ(uncovered.b, 255);
  EXPECT_EQ(uncovered.r, 0);
}

}  // namespace
}  // namespace ts::testing
