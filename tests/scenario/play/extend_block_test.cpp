// The extending block on the shipped template: when it starts (two drops after its own), how its
// head rises segment by segment, the screw handle and the screw sound.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/scenario/play/PlayWorld.h"

namespace ts::testing {
namespace {

// Frames of one physics step each (0.02 s).
constexpr Vec2 kExtendAt{0.0f, -1.8f};
constexpr Vec2 kLeft{-2.2f, -1.5f};
constexpr Vec2 kRight{2.2f, -1.5f};

Component& ActionOf(GameObject& block) {
  for (auto& c : block.Components())
    if (c->TypeName() == "ExtendBlockAction") return *c;
  throw std::runtime_error("no ExtendBlockAction on " + block.Name());
}
bool Flag(GameObject& block, const char* field) {
  return StateOf(ActionOf(block), field).get<bool>();
}
float RotateZ(GameObject& block) {
  return StateOf(ActionOf(block), "rotateZ").get<float>();
}

// Two angles in degrees that point the same way.
bool SameTurn(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return d < 1e-3f || d > 360.0f - 1e-3f;
}

std::string CountSet(int count, const std::string& more = "") {
  return R"(, "set": {"ExtendBlockAction": {"Count": )" + std::to_string(count) + more + "}}";
}

const char* ScrewSound(int count) {
  static const char* names[] = {"", "SCREW_SE_0.4", "SCREW_SE_0.8", "SCREW_SE_1.2", "SCREW_SE_1.6"};
  return names[count];
}

std::vector<std::uint64_t> AllScrewSounds(PlayWorld& p) {
  std::vector<std::uint64_t> all;
  for (int n = 1; n <= 4; ++n)
    for (auto f : p.PlayedFrames(ScrewSound(n))) all.push_back(f);
  return all;
}

// Drops the extending block and lets it settle, then two squares beside it.
void DropExtendThenTwo(PlayWorld& p) {
  p.StartPlay();
  p.DropAt(kExtendAt);
  p.Frames(60);
  p.DropAt(kLeft);
  p.Frames(10);
  p.DropAt(kRight);
}

// ---- Growing ----

class ExtendGrowth : public ::testing::TestWithParam<int> {};

// Count segments, one every 0.4 s; the head rises 0.4 units with each; one screw sound as long as
// the whole; the handle turns 2 degrees a physics step while it goes on.
TEST_P(ExtendGrowth, RisesCountSegmentsWithOneScrewSoundAndATurningHandle) {
  const int count = GetParam();
  PlayWorld p({WidePlatform(), FailRegion()},
              {BlockOf("ExtendBlock", "00_Extend", CountSet(count)), BlockOf("Square", "01_Square"),
               BlockOf("Square", "02_Square"), BlockOf("Square", "03_Square")});
  DropExtendThenTwo(p);
  GameObject& block = p.Block(0);
  GameObject& head = *block.FindChild("Head");
  GameObject& handle = *block.FindChild("Screw");
  const float startY = head.LocalPosition().y;
  ASSERT_FALSE(Flag(block, "isExcute")) << "the second drop is counted in its release frame";

  p.Frame();  // its physics step sees the second drop
  ASSERT_TRUE(Flag(block, "isExcute"));
  const std::uint64_t started = p.FrameNo();
  EXPECT_EQ(p.SpriteOf(block), nullptr) << "the closed picture gives way to the parts";
  std::vector<std::uint64_t> shownAt(4, 0);
  float lastRotation = RotateZ(block);
  EXPECT_EQ(lastRotation, 0.0f) << "the handle starts turning from the next physics step";
  int turningSteps = 0;
  for (int i = 0; i < 150; ++i) {
    for (int s = 0; s < 4; ++s)
      if (!shownAt[static_cast<std::size_t>(s)] &&
          block.FindChild("Negi" + std::to_string(s))->ActiveSelf())
        shownAt[static_cast<std::size_t>(s)] = p.FrameNo();
    const bool ended = Flag(block, "isEnd");
    p.Frame();
    if (!ended) ++turningSteps;
    ASSERT_TRUE(SameTurn(handle.Rotation(), RotateZ(block)))
        << "the handle's world turn is rotateZ, not " << handle.Rotation();
  }
  EXPECT_TRUE(Flag(block, "isEnd"));
  EXPECT_NEAR(head.LocalPosition().y - startY, 0.4f * static_cast<float>(count), 1e-4f);
  for (int s = 0; s < 4; ++s) {
    const auto at = shownAt[static_cast<std::size_t>(s)];
    if (s < count) {
      // About 0.4 s a segment: a float sum of 0.02 s frames may take one frame more to reach it.
      EXPECT_NEAR(static_cast<double>(at - started) * 0.02, 0.4 * s, 0.021 * (s + 1))
          << "segment " << s;
    } else {
      EXPECT_EQ(at, 0u) << "segment " << s << " stays hidden";
    }
  }
  if (count == 0) {
    EXPECT_TRUE(AllScrewSounds(p).empty());
    EXPECT_EQ(RotateZ(block), 0.0f) << "nothing to turn for";
  } else {
    EXPECT_EQ(p.PlayedFrames(ScrewSound(count)), (std::vector<std::uint64_t>{started}));
    EXPECT_EQ(AllScrewSounds(p).size(), 1u);
    // 20 moves a segment, and the handle turns in every step until the frame after the last.
    EXPECT_EQ(RotateZ(block), 2.0f * static_cast<float>(turningSteps));
    EXPECT_NEAR(turningSteps, 20 * count, count + 1);
  }
  EXPECT_FALSE(p.Data().isDead);
}

INSTANTIATE_TEST_SUITE_P(Counts, ExtendGrowth, ::testing::Values(0, 1, 3, 4),
                         [](const auto& info) { return "Count" + std::to_string(info.param); });

// A square resting on the head is carried up with it.
TEST(ExtendGrowth, CarriesWhatRestsOnItsHead) {
  PlayWorld p({WidePlatform(), FailRegion()},
              {BlockOf("ExtendBlock", "00_Extend", CountSet(3)), BlockOf("Square", "01_Square"),
               BlockOf("Square", "02_Square"), BlockOf("Square", "03_Square")});
  p.StartPlay();
  p.DropAt(kExtendAt);
  p.Frames(60);
  p.DropAt({kExtendAt.x, 0.0f});  // onto the head
  p.Frames(90);
  GameObject& rider = p.Block(1);
  const float before = rider.Position().y;
  p.DropAt(kRight);
  p.Frames(150);
  EXPECT_NEAR(rider.Position().y - before, 1.2f, 0.12f);
  EXPECT_NEAR(rider.Position().x, kExtendAt.x, 0.2f);
  EXPECT_FALSE(p.Data().isDead);
}

// ---- When it starts ----

struct StartCase {
  const char* name;
  std::vector<Placed> fixed;   // besides the platform and the water
  std::vector<Placed> blocks;  // the drop list
  int extendsAfterDrop;        // the drop after which it grows; 0: never
  friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class ExtendStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ExtendStart, GrowsOnceTwoBlocksHaveBeenDroppedAfterIt) {
  const StartCase& c = GetParam();
  std::vector<Placed> fixed{WidePlatform(), FailRegion()};
  fixed.insert(fixed.end(), c.fixed.begin(), c.fixed.end());
  PlayWorld p(fixed, c.blocks, {.withoutClearChecker = true});
  p.StartPlay();
  const std::vector<Vec2> spots{{-2.2f, -1.0f}, {0.0f, 0.5f}, {2.2f, -1.0f}};
  GameObject* block = p.E().FindObject("Extend");  // placed in the stage
  for (std::size_t i = 0; i < c.blocks.size(); ++i)
    if (p.Block(static_cast<int>(i)).Name() == "Extend") block = &p.Block(static_cast<int>(i));
  ASSERT_NE(block, nullptr);
  for (std::size_t i = 0; i < c.blocks.size(); ++i) {
    p.DropAt(spots[i]);
    p.Frame();
    const bool expected = c.extendsAfterDrop != 0 && static_cast<int>(i) + 1 >= c.extendsAfterDrop;
    EXPECT_EQ(Flag(*block, "isExcute"), expected) << "after drop " << i + 1;
    p.Frames(40);
  }
  p.Frames(100);
  EXPECT_EQ(AllScrewSounds(p).size(), c.extendsAfterDrop ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendStart,
    ::testing::Values(StartCase{"PlacedInTheStage",
                                {{"Blocks/ExtendBlock", "Extend", {0.0f, -2.2f}, ""}},
                                {BlockOf("Square", "00_Square"), BlockOf("Square", "01_Square"),
                                 BlockOf("Square", "02_Square")},
                                2},
                      StartCase{"DroppedFirstOfThree",
                                {},
                                {BlockOf("ExtendBlock", "Extend"), BlockOf("Square", "01_Square"),
                                 BlockOf("Square", "02_Square")},
                                3},
                      StartCase{"DroppedNextToLast",
                                {},
                                {BlockOf("Square", "00_Square"), BlockOf("ExtendBlock", "Extend"),
                                 BlockOf("Square", "02_Square")},
                                0},
                      StartCase{"DroppedLast",
                                {},
                                {BlockOf("Square", "00_Square"), BlockOf("Square", "01_Square"),
                                 BlockOf("ExtendBlock", "Extend")},
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Content that does not match ----

// Fewer segments than Count: it grows by the segments it has, the sound follows that number,
// and one warning names the object.
TEST(ExtendContent, FewerSegmentsThanCountGrowByTheSegmentsThere) {
  PlayWorld p(
      {WidePlatform(), FailRegion()},
      {BlockOf("ExtendBlock", "00_Extend", CountSet(3, R"(, "Negis": ["Blocks/00_Extend/Negi0"])")),
       BlockOf("Square", "01_Square"), BlockOf("Square", "02_Square")});
  DropExtendThenTwo(p);
  GameObject& block = p.Block(0);
  const float startY = block.FindChild("Head")->LocalPosition().y;
  p.Frames(120);
  EXPECT_TRUE(Flag(block, "isEnd"));
  EXPECT_NEAR(block.FindChild("Head")->LocalPosition().y - startY, 0.4f, 1e-4f);
  EXPECT_EQ(p.PlayedFrames("SCREW_SE_0.4").size(), 1u);
  EXPECT_EQ(AllScrewSounds(p).size(), 1u);
  EXPECT_FALSE(block.FindChild("Negi1")->ActiveSelf());
  EXPECT_EQ(
      p.log.Count(
          "warning: ExtendBlockAction on \"Blocks/00_Extend\": Count 3 but 1 segments in Negis; "
          "extending by 1"),
      1);
}

// A head without a rigid body is moved all the same.
TEST(ExtendContent, AHeadWithoutABodyStillRises) {
  PlayWorld p({WidePlatform(), FailRegion()},
              {BlockOf("ExtendBlock", "00_Extend",
                       CountSet(2, R"(, "HeadObject": "Blocks/00_Extend/Base")")),
               BlockOf("Square", "01_Square"), BlockOf("Square", "02_Square")});
  DropExtendThenTwo(p);
  GameObject& plain = *p.Block(0).FindChild("Base");
  ASSERT_EQ(plain.GetComponent<RigidBody>(), nullptr);
  const float startY = plain.LocalPosition().y;
  p.Frames(120);
  EXPECT_NEAR(plain.LocalPosition().y - startY, 0.8f, 1e-4f);
  EXPECT_TRUE(Flag(p.Block(0), "isEnd"));
}

}  // namespace
}  // namespace ts::testing
