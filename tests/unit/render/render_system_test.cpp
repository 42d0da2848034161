// The drawing module: screenshots of a frame, the screen positions of dumps, sprite drawing and
// a window that cannot open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/SceneDump.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/PictureCodec.h"
#include "tests/unit/render/RenderTestSupport.h"

namespace ts::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kUnderAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

SurfacePtr ReadPng(const std::filesystem::path& file) {
  SurfacePtr s(IMG_Load(file.string().c_str()));
  if (!s) return s;
  return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Paints the camera's background a colour that changes every frame.
class Blinker : public Component {
 public:
  static void Describe(TypeBuilder<Blinker>&) {}
  void OnFrame() override {
    auto* cam = Camera::Main(GetEngine());
    cam->backgroundColor = GetEngine().FrameCount() % 2 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
  }
};

TEST(Screenshot, IsTheFrameItWasAskedForAtTheLogicalSize) {
  RenderWorld w(480, 800, [](ComponentRegistry& r) { r.Add<Blinker>("Blinker"); });
  w.LoadObjects(
      R"([{"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera"}, {"type": "Blinker"}]}])");
  const auto odd = w.world.content.Path() / "odd.png";
  const auto even = w.world.content.Path() / "even.png";
  w.render->RequestScreenshot(odd.string());
  w.world.Frames(1);  // frame 1: red
  w.world.Frames(1);  // frame 2: nothing asked for, nothing written
  EXPECT_FALSE(std::filesystem::exists(even));
  w.world.Frames(2);  // frame 4 is blue: a screenshot taken after it shows that state
  ASSERT_TRUE(w.render->SaveScreenshotNow(even.string()));

  SurfacePtr first = ReadPng(odd), later = ReadPng(even);
  ASSERT_TRUE(first && later);
  EXPECT_EQ(first->w, 480);
  EXPECT_EQ(first->h, 800);
  const SDL_Color red = PixelAt(*first, 240, 400), blue = PixelAt(*later, 240, 400);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.b, 0);
  EXPECT_EQ(red.a, 255);
  EXPECT_EQ(blue.b, 255);
  EXPECT_EQ(blue.r, 0);
}

TEST(Screenshot, AnUnwritablePathIsLoggedNotThrown) {
  RenderWorld w;
  LogCapture log;
  EXPECT_FALSE(w.render->SaveScreenshotNow("/nonexistent-folder/shot.png"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].rfind("error: cannot write screenshot /nonexistent-folder/shot.png", 0),
            0u);
}

void ExpectScreen(const nlohmann::json& object, Vec2 expected) {
  ASSERT_TRUE(object.contains("screen")) << object.dump();
  EXPECT_NEAR(object["screen"][0].get<float>(), expected.x, 1e-3f);
  EXPECT_NEAR(object["screen"][1].get<float>(), expected.y, 1e-3f);
}

TEST(Dump, GivesTheScreenPositionOfWorldAndUIObjects) {
  RenderWorld w;
  w.LoadObjects(R"([
    {"name": "Cam", "position": [1, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Ball", "position": [2, 3]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Badge", "position": [100, -100], "components": [{"type": "RectTransform", "pivot": [0, 1],
                                                              "sizeDelta": [40, 20]}]}]}])");
  const nlohmann::json dump = DumpWorld(w.E());
  const auto& objects = dump["scenes"][0]["objects"];
  // 100 pixels per unit; the camera at x 1 puts world x 2 at 100 pixels right of the centre.
  ExpectScreen(objects[1], {460, 340});
  // The rectangle's centre: pivot at canvas (100, -100), the rectangle right of and below it.
  ExpectScreen(objects[2]["children"][0], {480, 750});
}

TEST(Sprites, AreDrawnAtTheirPivotAndNotOnceCleared) {
  RenderWorld w;
  WriteSolidPicture(w.Content() / "png/Red.png", 50, 50, {255, 0, 0, 255});
  w.Write("png/Red.sprite.json", R"({"pivot": [0, 0]})");
  w.LoadObjects(R"([{"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
                    {"name": "S", "position": [1, 1], "components": [{"type": "SpriteRenderer", "sprite": "png/Red"}]}])");
  // Pivot at the bottom-left: the square spans screen x 460..510, y 490..540.
  EXPECT_EQ(PixelAt(w.Draw(), 485, 515).r, 255);
  EXPECT_EQ(PixelAt(w.Draw(), 455, 515).r, 0);
  EXPECT_EQ(PixelAt(w.Draw(), 485, 545).r, 0);
  w.E().FindObject("S")->GetComponent<SpriteRenderer>()->SetSprite(nullptr);
  EXPECT_EQ(PixelAt(w.Draw(), 485, 515).r, 0);
}

TEST(Sprites, AreDrawnAheadOnlyWhereTheRunDraws) {
  RenderWorld w;
  WriteSolidPicture(w.Content() / "png/A.png", 8, 8);
  WriteSolidPicture(w.Content() / "png/B.png", 8, 8);
  w.Write("templates/T.json", R"({"name": "T"})");
  w.LoadObjects("[]");
  AssetStore& assets = *w.E().Module<AssetStore>();
  // A picture its sidecar keeps for its first draw (a fade's mask is never drawn as a picture).
  const std::vector<std::uint32_t> grey(16, 0xFF808080u);
  w.Write("png/Mask.pix", EncodePictureFile(grey.data(), 4, 4));
  w.Write("png/Mask.sprite.json", R"({"ahead": false})");
  const AssetStore::Held held = assets.Capture([&] {
    assets.Load<Sprite>("png/A");
    assets.Load<Sprite>("png/B");
    assets.Load<Sprite>("png/Mask");
    assets.Load<ObjectTemplate>("templates/T");  // not a picture: nothing to draw ahead
  });
  w.render->PrepareSprites(held);
  EXPECT_EQ(w.render->PreparingCount(), 0u) << "a headless run without a picture drew ahead";

  w.Draw();  // from now on the run draws offscreen
  w.render->PrepareSprites(held);
  EXPECT_EQ(w.render->PreparingCount(), 2u) << "the mask is left for its first draw";
  w.world.Frames(1);
  EXPECT_EQ(w.render->PreparingCount(), 0u) << "two small pictures take the next frame";
}

// Sets an environment variable (SDL reads its hints from them) for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) saved_ = before;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(Window, WithoutADisplayFailsWithAClearMessage) {
  // A video driver that does not exist stands for a machine without a display.
  ScopedEnv driver("SDL_VIDEODRIVER", "no-such-display");
  TestWorld world(RegisterRenderComponents);
  try {
    InstallRender(world.E(), RenderSettings{true, 720, 1280, "test"});
    FAIL() << "a window opened";
  } catch (const RenderError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot open a window"), std::string::npos) << e.what();
  }
  EXPECT_EQ(world.E().Module<RenderSystem>(), nullptr);
}

TEST(Window, ShowsTheLogicalScreenAndScreenshotsMatchHeadless) {
  // SDL's video subsystem leaves allocations of the modules it loads and unloads, which the leak
  // checker reports at exit; the drawing code itself is covered by the offscreen tests.
  if (kUnderAddressSanitizer) GTEST_SKIP() << "SDL's video subsystem under the leak checker";
  // SDL's offscreen video driver gives a real window without a display; its software renderer
  // is the one a bare X server gets too.
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  ScopedEnv renderer("SDL_RENDER_DRIVER", "software");
  TestWorld world(RegisterRenderComponents);
  RenderSystem* render = nullptr;
  try {
    render = &InstallRender(world.E(), RenderSettings{true, 480, 800, "test"});
  } catch (const RenderError& e) {
    GTEST_SKIP() << "no offscreen video driver here: " << e.what();
  }
  ASSERT_TRUE(render->HasWindow());
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(SDL_GetRenderer(render->Window()), &w, &h);
  EXPECT_EQ(w, 480);
  EXPECT_EQ(h, 800);
  world.Write("scenes/S.json", R"({"objects": [{"name": "Cam", "position": [0, 0, -10],
      "components": [{"type": "Camera", "backgroundColor": [0, 1, 0, 1]}]}]})");
  world.E().LoadScene("S", LoadMode::Single);
  const auto file = world.content.Path() / "window.png";
  render->RequestScreenshot(file.string());
  world.Frames(2);
  SurfacePtr shot = ReadPng(file);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 480);
  EXPECT_EQ(PixelAt(*shot, 10, 10).g, 255);
}

}  // namespace
}  // namespace ts::testing
