// Sprites and fonts loaded by asset path, with no renderer and no display.
#include <gtest/gtest.h>

#include "engine/assets/ContentError.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/unit/render/RenderTestSupport.h"

namespace ts::testing {
namespace {

// Only the asset store and the loaders: nothing of the drawing module.
class Loading : public ::testing::Test {
 protected:
  Loading() : world(RegisterRenderComponents) {
    // Both loaders are registered before a test body runs, and the fixture is built anew for each
    // test, so no sprite or font held by one test's store can satisfy a load in another.
    RegisterSpriteLoader(*world.assets);
    RegisterFontLoader(*world.assets);
  }
  TestWorld world;
};

// With no sidecar written, the loader's defaults apply. World size is pixels divided by pixels per
// unit, 150 / 100 = 1.5 and 50 / 100 = 0.5, and the bounds start at minus pivot times size, so x
// is -0.5 * 1.5 = -0.75.
TEST_F(Loading, SpriteWithoutSidecarHasCentrePivotAndHundredPixelsPerUnit) {
  WriteSolidPicture(world.content.Path() / "png/Box.png", 150, 50, {10, 20, 30, 255});
  auto sprite = world.assets->Load<Sprite>("png/Box");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Path(), "png/Box");
  EXPECT_EQ(sprite->PixelWidth(), 150);
  EXPECT_EQ(sprite->PixelHeight(), 50);
  EXPECT_EQ(sprite->Pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(sprite->PixelsPerUnit(), 100.0f);
  EXPECT_EQ(sprite->WorldSize(), (Vec2{1.5f, 0.5f}));
  EXPECT_EQ(sprite->LocalBounds(), (Rect{-0.75f, -0.25f, 1.5f, 0.5f}));
  EXPECT_EQ(sprite->Surface().format->format, SDL_PIXELFORMAT_ARGB8888);
  // The green channel of the written colour is 20, unlike red and blue, so a mix-up of channels on
  // the way to ARGB8888 that moves green would show here.
  EXPECT_EQ(PixelAt(sprite->Surface(), 3, 3).g, 20);
  // One object per path.
  EXPECT_EQ(world.assets->Load<Sprite>("png/Box"), sprite);
}

TEST_F(Loading, SidecarSetsPixelsPerUnitAndPivotFromTheBottomLeft) {
  WriteSolidPicture(world.content.Path() / "png/Post.png", 40, 200);
  world.Write("png/Post.sprite.json", R"({"ppu": 50, "pivot": [0.25, 0]})");
  auto sprite = world.assets->Load<Sprite>("png/Post");
  ASSERT_NE(sprite, nullptr);
  // 40 / 50 = 0.8 wide and 200 / 50 = 4 high. The pivot then shifts the bounds left by 0.25 * 0.8
  // = 0.2, while its y of 0 leaves the bottom edge on the origin.
  EXPECT_EQ(sprite->WorldSize(), (Vec2{0.8f, 4.0f}));
  EXPECT_EQ(sprite->LocalBounds(), (Rect{-0.2f, 0.0f, 0.8f, 4.0f}));
}

// One way to break a sprite, with the file and field its error must name. An empty field means
// that the file as a whole could not be read, so no single key is to blame.
struct BrokenSprite {
  const char* what;
  const char* sidecar;  // null: the picture itself is broken
  const char* file;
  const char* field;
};

class BrokenSprites : public Loading, public ::testing::WithParamInterface<BrokenSprite> {};

TEST_P(BrokenSprites, AreContentErrorsNamingTheFile) {
  const BrokenSprite& c = GetParam();
  // A sidecar case gets a valid picture beside it, so the sidecar is the one thing that can be
  // refused. Without a sidecar, plain text stands under the png name.
  if (c.sidecar) {
    WriteSolidPicture(world.content.Path() / "png/Bad.png", 4, 4);
    world.Write("png/Bad.sprite.json", c.sidecar);
  } else {
    world.Write("png/Bad.png", "not a picture at all");
  }
  try {
    world.assets->Load<Sprite>("png/Bad");
    // Reached when the load returns at all, even with null, so a broken file reported as merely
    // missing also fails the test.
    FAIL() << c.what << " was accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.File(), c.file);
    EXPECT_EQ(e.Field(), c.field);
  }
}

// Besides unreadable files and bad values, the rows cover a number where "ahead" is set, a pivot
// of one coordinate instead of two, and an unknown key, which must be refused by its own name
// rather than ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSprites,
    ::testing::Values(BrokenSprite{"picture", nullptr, "png/Bad.png", ""},
                      BrokenSprite{"json", "{", "png/Bad.sprite.json", ""},
                      BrokenSprite{"ppu", R"({"ppu": 0})", "png/Bad.sprite.json", "ppu"},
                      BrokenSprite{"pivot", R"({"pivot": [0.5]})", "png/Bad.sprite.json", "pivot"},
                      BrokenSprite{"ahead", R"({"ahead": 1})", "png/Bad.sprite.json", "ahead"},
                      BrokenSprite{"key", R"({"pixelsPerUnit": 100})", "png/Bad.sprite.json",
                                   "pixelsPerUnit"}),
    [](const ::testing::TestParamInfo<BrokenSprite>& info) {
      return std::string(info.param.what);
    });

TEST_F(Loading, MissingSpriteIsNoAssetAndASceneNamingItIsRefused) {
  // A direct load reports an absent picture with null and does not throw. It is the scene load
  // below that turns the same absence into an error.
  EXPECT_EQ(world.assets->Load<Sprite>("png/Nothing"), nullptr);
  world.Write("scenes/S.json", R"({"objects": [{"name": "A", "components": [
      {"type": "SpriteRenderer", "sprite": "png/Nothing"}]}]})");
  try {
    world.E().LoadScene("S", LoadMode::Single);
    FAIL() << "a dangling sprite was accepted";
  } catch (const ContentError& e) {
    // The error points at the place that holds the reference: the object's path, then component
    // type and field joined by a dot.
    EXPECT_EQ(e.ObjectPath(), "A");
    EXPECT_EQ(e.Field(), "SpriteRenderer.sprite");
  }
}

TEST_F(Loading, SpriteFieldsCopyWithTheirObject) {
  WriteSolidPicture(world.content.Path() / "png/Dot.png", 2, 2);
  world.Write("scenes/S.json", R"({"objects": [{"name": "A", "components": [
      {"type": "SpriteRenderer", "sprite": "png/Dot", "sortingOrder": 3, "flipX": true}]}]})");
  world.E().LoadScene("S", LoadMode::Single);
  GameObject& copy = world.E().Instantiate(*world.E().FindObject("A"));
  auto* r = copy.GetComponent<SpriteRenderer>();
  // Compares addresses, not contents: the copy must share the one sprite object that the store
  // gives for this path.
  EXPECT_EQ(r->sprite.get(), world.assets->Load<Sprite>("png/Dot").get());
  EXPECT_EQ(r->sortingOrder, 3);
  EXPECT_TRUE(r->flipX);
  // A sprite set by code keeps its path, so a copy still finds it.
  r->SetSprite(world.assets->Load<Sprite>("png/Dot"));
  EXPECT_EQ(r->sprite.path, "png/Dot");
  r->SetSprite(nullptr);
  EXPECT_EQ(r->GetSprite(), nullptr);
}

TEST_F(Loading, FontOpensAtEachPixelSize) {
  CopyTestFont(world.content.Path());
  auto font = world.assets->Load<Font>("fonts/DejaVuSans-Bold.ttf");
  ASSERT_NE(font, nullptr);
  TTF_Font* small = font->AtSize(12);
  TTF_Font* large = font->AtSize(48);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  // Comparing heights shows that the two handles really differ in size. Asking for 12 again after
  // 48 must give back the first handle, so opening another size may not replace or close an
  // earlier one.
  EXPECT_LT(TTF_FontHeight(small), TTF_FontHeight(large));
  EXPECT_EQ(font->AtSize(12), small);
  // The extension may be left out.
  EXPECT_NE(world.assets->Load<Font>("fonts/DejaVuSans-Bold"), nullptr);
}

TEST_F(Loading, AFileThatIsNoFontIsAContentError) {
  // The file exists but cannot be parsed, which throws, while a path with no file gives null.
  // Callers have to handle the two outcomes separately.
  world.Write("fonts/Fake.ttf", "definitely not TrueType");
  EXPECT_THROW(world.assets->Load<Font>("fonts/Fake.ttf"), ContentError);
  EXPECT_EQ(world.assets->Load<Font>("fonts/Missing.ttf"), nullptr);
}

}  // namespace
}  // namespace ts::testing
