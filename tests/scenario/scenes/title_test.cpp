#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/scenes/Moveby.h"
#include "game/scenes/StartButton.h"
#include "game/scenes/TitleBlock.h"
#include "game/scenes/TitleKumo.h"
#include "tests/scenario/GameWorld.h"
#include "tests/scenario/scenes/TestPictures.h"

namespace ts::testing {
namespace {

constexpr float kQuarter = 0.25f;  // frames of a quarter second: exact sums

// A title screen of the objects a test writes, with tweens and sprites.
struct TitleWorld {
  GameWorld w{RegisterRenderComponents};
  explicit TitleWorld(const std::string& objects) {
    InstallTweens(w.E());
    RegisterSpriteLoader(*w.assets);
    for (int i = 0; i < 3; ++i)
      WritePicture(w.content.Path(), "png/Title/block_" + std::to_string(i), 16, 16);
    WritePicture(w.content.Path(), "png/Title/calm", 16, 16);
    w.Write("scenes/NewTitle.json", R"({"objects": [)" + objects + "]}");
    w.E().LoadScene("NewTitle", LoadMode::Single);
  }
  void Frames(int n, float dt = kQuarter) { w.Frames(n, dt); }
  GameObject& Find(const std::string& name) { return *w.E().FindObject(name); }
  // Time since the first frame.
  double Time() const { return w.engine->Time(); }
};

// ---------------------------------------------------------------- StartButton

const char* kLabel = R"({"name": "Label", "components": [{"type": "RectTransform"},
    {"type": "StartButton", "changeTime": 0.5}], "children": [
  {"name": "Tap", "components": [{"type": "RectTransform"}, {"type": "UIImage"}]},
  {"name": "Shadow"},
  {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}]},
  {"name": "Start", "components": [{"type": "RectTransform"}, {"type": "UIImage"}]}]})";

// "T" tap image shown, "S" start image shown, "-" blank.
std::string Shown(TitleWorld& t) {
  const bool tap = t.Find("Label").FindChild("Tap")->ActiveSelf();
  const bool start = t.Find("Label").FindChild("Start")->ActiveSelf();
  return tap && start ? "TS" : tap ? "T" : start ? "S" : "-";
}

TEST(StartButton, BlinksTapStartBlankEachForChangeTime) {
  TitleWorld t(kLabel);
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 13; ++frame) {
    t.Frames(1);
    seen.push_back(Shown(t));
  }
  // At 0.25 s a frame: two frames per phase of 0.5 s, the change in the frame that reaches it.
  const std::vector<std::string> expected{"T", "S", "S", "-", "-", "T", "T",
                                          "S", "S", "-", "-", "T", "T"};
  EXPECT_EQ(seen, expected);
  // The inactive UI object is no image of the label, and the one without a rectangle neither.
  EXPECT_FALSE(t.Find("Label").FindChild("Hidden")->ActiveSelf());
  EXPECT_TRUE(t.Find("Label").FindChild("Shadow")->ActiveSelf());
}

TEST(StartButton, LongFrameAdvancesOnePhaseOnly) {
  TitleWorld t(kLabel);
  t.Frames(1, 0.1f);
  EXPECT_EQ(Shown(t), "T");
  t.Frames(1, 0.6f);  // over changeTime; the excess is dropped
  EXPECT_EQ(Shown(t), "S");
  t.Frames(1, 0.4f);
  EXPECT_EQ(Shown(t), "S");
  t.Frames(1, 0.1f);
  EXPECT_EQ(Shown(t), "-");
}

TEST(StartButton, LabelWithOneImageBlinksIt) {
  TitleWorld t(
      R"({"name": "Label", "components": [{"type": "StartButton", "changeTime": 0.5}], "children": [
    {"name": "Tap", "components": [{"type": "RectTransform"}]}]})");
  std::vector<bool> shown;
  for (int frame = 1; frame <= 6; ++frame) {
    t.Frames(1);
    shown.push_back(t.Find("Label").FindChild("Tap")->ActiveSelf());
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, false, true}));
}

// ---------------------------------------------------------------- TitleBlock

std::string Block(const std::string& pictures, float waitTime = 1.0f) {
  return R"({"name": "Block", "position": [2, 3], "components": [
    {"type": "SpriteRenderer", "sprite": "png/Title/calm"},
    {"type": "TitleBlock", "waitTime": )" +
         std::to_string(waitTime) + R"(, "UnbalanceSprite": )" + pictures + "}]}";
}
const char* kThreePictures = R"(["png/Title/block_0", "png/Title/block_1", "png/Title/block_2"])";

std::string Picture(TitleWorld& t) {
  return t.Find("Block").GetComponent<SpriteRenderer>()->GetSprite()->Path();
}

TEST(TitleBlock, EachPictureStaysWaitTimeInListOrder) {
  TitleWorld t(Block(kThreePictures));
  // The picture shown in each quarter second of the first 4.5 s.
  std::string seen;
  for (int frame = 1; frame <= 18; ++frame) {
    t.Frames(1);
    seen += Picture(t).back();
  }
  EXPECT_EQ(seen, "000111122220000111");  // 0 s to 1 s, 1 s to 2 s, 2 s to 3 s, then 0 again at 3 s
}

TEST(TitleBlock, PictureIndexStaysInTheListAtTheEndOfACycle) {
  // 3.29999995 / 1.1 rounds up to 3 in single precision, one past the last picture.
  EXPECT_EQ(static_cast<int>(std::floor(std::fmod(3.29999995f, 1.1f * 3.0f) / 1.1f)), 3);
  EXPECT_EQ(game::TitleBlock::PictureIndex(3.29999995f, 1.1f, 3), 2);
  TitleWorld t(Block(kThreePictures, 1.1f));
  t.Frames(1, 3.29999995f);
  EXPECT_EQ(Picture(t), "png/Title/block_2");
}

TEST(TitleBlock, ShakesAboutItsPlaceWithinItsAmplitudeWithoutEnd) {
  for (const char* pictures : {kThreePictures, "[]"}) {
    TitleWorld t(Block(pictures));
    bool moved = false;
    for (int frame = 1; frame <= 200; ++frame) {
      t.Frames(1, 1.0f / 60.0f);
      const Vec3 p = t.Find("Block").LocalPosition();
      EXPECT_LE(std::abs(p.x - 2.0f), 0.01f + 1e-6f);
      EXPECT_LE(std::abs(p.y - 3.0f), 0.01f + 1e-6f);
      if (frame > 150 && (p.x != 2.0f || p.y != 3.0f)) moved = true;  // still shaking after 2.5 s
    }
    EXPECT_TRUE(moved) << pictures;
    EXPECT_EQ(Tweens::Of(t.w.E()).Count(), 1u);
  }
}

TEST(TitleBlock, EmptyPictureListNeverChangesThePicture) {
  TitleWorld t(Block("[]"));
  for (int frame = 1; frame <= 20; ++frame) {
    t.Frames(1);
    EXPECT_EQ(Picture(t), "png/Title/calm");
  }
}

// ---------------------------------------------------------------- TitleKumo

TEST(TitleKumo, WaitsThenSwingsAboutItsStartEverySixSeconds) {
  TitleWorld t(R"({"name": "Cloud", "position": [5, 3, 1], "components": [
    {"type": "TitleKumo", "x": 2, "delayTime": 1.5}]})");
  struct Mark {
    double time;  // seconds since the first frame
    float x;
  };
  // The swing starts at 1.5 s: 2 left of the start 1.5 s later, back 3 s after the start of the
  // swing, 2 right at 4.5 s of swing, back at 6 s, and around again.
  const std::vector<Mark> marks{{0.25, 5}, {1.25, 5}, {1.5, 5}, {3.0, 3}, {4.5, 5},
                                {6.0, 7},  {7.5, 5},  {9.0, 3}, {10.5, 5}};
  GameObject& cloud = t.Find("Cloud");
  std::size_t next = 0;
  for (int frame = 1; frame <= 42 && next < marks.size(); ++frame) {
    t.Frames(1);
    if (frame == 8)
      cloud.SetLocalPosition({cloud.LocalPosition().x, 9.0f, cloud.LocalPosition().z});
    if (t.Time() < 1.5 - 1e-9) {
      EXPECT_EQ(cloud.LocalPosition().x, 5.0f) << t.Time();
    }
    if (std::abs(t.Time() - marks[next].time) < 1e-9) {
      EXPECT_NEAR(cloud.LocalPosition().x, marks[next].x, 1e-4f) << t.Time();
      ++next;
    }
  }
  EXPECT_EQ(next, marks.size());
  // Its y is left to whatever else moves it; its depth stays.
  EXPECT_EQ(cloud.LocalPosition().y, 9.0f);
  EXPECT_EQ(cloud.LocalPosition().z, 1.0f);
}

TEST(TitleKumo, StartsTowardsNegativeXForAPositiveAmplitude) {
  TitleWorld t(R"({"name": "Cloud", "components": [{"type": "TitleKumo", "x": 1}]})");
  t.Frames(7);  // 1.75 s: a quarter second into the swing
  EXPECT_LT(t.Find("Cloud").LocalPosition().x, 0.0f);
}

// ---------------------------------------------------------------- Moveby

struct MoveCase {
  const char* name;
  const char* loopType;
  std::vector<float> x;  // local x at 0.5 s steps from the frame the move was started
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class Moveby : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Moveby, MovesByItsOffsetAfterItsDelayInTheLoopMode) {
  const MoveCase& c = GetParam();
  TitleWorld t(R"({"name": "Deco", "position": [0, 4], "components": [
    {"type": "Moveby", "x": 1, "y": -2, "delay": 0.5, "loopType": ")" +
               std::string(c.loopType) + R"("}]})");
  t.Frames(1);  // started here
  GameObject& deco = t.Find("Deco");
  for (std::size_t i = 0; i < c.x.size(); ++i) {
    const float x = deco.LocalPosition().x;
    EXPECT_NEAR(x, c.x[i], 1e-5f) << "at " << 0.5 * static_cast<double>(i) << " s";
    EXPECT_NEAR(deco.LocalPosition().y, 4.0f - 2.0f * x, 1e-5f);  // y moves with x, by -2 per unit
    t.Frames(2);
  }
}

// The default second with an exponential ease-out: halfway through time, 1 - 2^-5 of the way; the
// way back of a ping-pong mirrors the way out.
constexpr float kHalf = 1.0f - 0.03125f;

INSTANTIATE_TEST_SUITE_P(
    Cases, Moveby,
    ::testing::Values(MoveCase{"Once", "none", {0, 0, kHalf, 1, 1, 1, 1}},
                      MoveCase{"Loop", "loop", {0, 0, kHalf, 0, kHalf, 0, kHalf}},
                      MoveCase{"PingPong", "pingPong", {0, 0, kHalf, 1, kHalf, 0, kHalf, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ts::testing
