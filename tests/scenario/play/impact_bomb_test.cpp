// The impact bomb on the shipped template: the blows it reacts to, its explosion and the push
// the explosion gives, and its gauge on the front canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/render/UIImage.h"
#include "game/blocks/BombBlockAction.h"
#include "tests/scenario/play/PlayWorld.h"

namespace ts::testing {
namespace {

// The bomb resting on the wide platform (top at y -2.7; the bomb's circle has radius 0.4).
constexpr Vec2 kBombRest{0.0f, -2.3f};

Placed BombAt(Vec2 at, const std::string& name = "Bomb") {
  return {"Blocks/ImpactBomb", name, at, ""};
}

game::BombBlockAction& BombOf(PlayWorld& p, const std::string& name = "Bomb") {
  return *p.Named(name).GetComponent<game::BombBlockAction>();
}

float Magnitude(const game::BombBlockAction& b) {
  return b.GetMagnitude();
}

// A contact as the physics hands it over, from an object of the given tag meeting the bomb at
// `speed`.
void Blow(PlayWorld& p, game::BombBlockAction& bomb, float speed,
          const std::string& tag = "Block") {
  GameObject& hitter = p.E().CreateObject("Hitter");
  hitter.SetTag(tag);
  Collision c;
  c.otherObject = &hitter;
  c.relativeVelocity = {0.6f * speed, -0.8f * speed};
  bomb.OnContactBegin(c);
}

GameObject& Gauge(PlayWorld& p) {
  return *p.Named("FrontCanvas").FindChild("BombGauge");
}
float Fill(PlayWorld& p) {
  return Gauge(p).FindChild("gauge")->GetComponent<UIImage>()->FillAmount();
}

// ---- Which blows count ----

struct BlowCase {
  const char* name;
  std::string tag;
  float speed;
  bool explodes;
  float magnitudeAfter;
  friend void PrintTo(const BlowCase& c, std::ostream* os) { *os << c.name; }
};

class ImpactBlows : public ::testing::TestWithParam<BlowCase> {};

TEST_P(ImpactBlows, OnlyABlockFasterThanTheLimitExplodesTheBomb) {
  const BlowCase& c = GetParam();
  PlayWorld p({WidePlatform(), FailRegion(), BombAt(kBombRest)}, {BlockOf("Square", "00_Square")});
  p.StartPlay();
  game::BombBlockAction& bomb = BombOf(p);
  Blow(p, bomb, c.speed, c.tag);
  p.Frame();
  EXPECT_EQ(bomb.isExplosioned, c.explodes);
  EXPECT_FLOAT_EQ(Magnitude(bomb), c.magnitudeAfter);
  EXPECT_EQ(p.PlayedFrames("EXPLOSION1_SE").size(), c.explodes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImpactBlows,
    ::testing::Values(BlowCase{"BlockExactlyAtTheLimit", "Block", 5.0f, false, 5.0f},
                      BlowCase{"BlockJustAboveTheLimit", "Block", std::nextafter(5.0f, 6.0f), true,
                               std::nextafter(5.0f, 6.0f)},
                      BlowCase{"SlowBlock", "Block", 1.5f, false, 1.5f},
                      BlowCase{"FastBalloon", "Balloon", 9.0f, false, 0.0f},
                      BlowCase{"FastUntagged", "Untagged", 9.0f, false, 0.0f},
                      BlowCase{"FastOtherTag", "block", 9.0f, false, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Real contacts, measured by the physics: a block landing from low down is a soft blow, from
// high up a hard one; the platform and a balloon under a falling bomb never count.
TEST(ImpactBlows, TheSpeedOfARealLandingDecides) {
  struct Landing {
    float dropHeight;  // of the square's bottom above the bomb's top
    bool explodes;
  };
  for (const Landing& l : {Landing{0.3f, false}, Landing{2.5f, true}}) {
    SCOPED_TRACE(l.dropHeight);
    const Vec2 squareAt{kBombRest.x, kBombRest.y + 0.4f + 0.5f + l.dropHeight};
    PlayWorld p({WidePlatform(),
                 FailRegion(),
                 BombAt(kBombRest),
                 {"Blocks/Square", "Falling", squareAt, ""}},
                {BlockOf("Square", "00_Square")});
    p.Frames(60);
    const float expected = std::sqrt(2.0f * 9.81f * l.dropHeight);
    EXPECT_EQ(BombOf(p).isExplosioned, l.explodes);
    if (!l.explodes) {
      EXPECT_NEAR(Magnitude(BombOf(p)), expected, 0.25f);
    }
  }
  // A bomb falling hard onto the platform and onto a balloon.
  PlayWorld p({WidePlatform(),
               FailRegion(),
               {"Stage/Balloon", "Balloon", {1.5f, -2.25f}, ""},
               BombAt({0.0f, 2.0f}, "OntoFloor"),
               BombAt({1.5f, 2.0f}, "OntoBalloon")},
              {BlockOf("Square", "00_Square")});
  p.Frames(90);
  for (const char* name : {"OntoFloor", "OntoBalloon"}) {
    EXPECT_FALSE(BombOf(p, name).isExplosioned) << name;
    EXPECT_EQ(Magnitude(BombOf(p, name)), 0.0f) << name;
  }
  EXPECT_FALSE(p.PlayedFrames("BALLOON_SE").empty()) << "the bomb did land on the balloon";
}

// The preview is an "Untagged" trigger: dragged through the bomb it is no blow at all.
TEST(ImpactBlows, ThePreviewPassingThroughIsNoBlow) {
  PlayWorld p({WidePlatform(), FailRegion(), BombAt(kBombRest)}, {BlockOf("Square", "00_Square")});
  p.StartPlay();
  p.Down({-2.0f, kBombRest.y});
  p.DragTo({-2.0f, kBombRest.y}, kBombRest, 10);
  p.Frames(5);
  EXPECT_EQ(p.PreviewColor(), (Color{1.0f, 0.2f, 0.2f, 0.6f}))
      << "the bomb is an obstacle for the preview";
  EXPECT_FALSE(BombOf(p).isExplosioned);
  EXPECT_EQ(Magnitude(BombOf(p)), 0.0f);
}

// ---- The explosion ----

TEST(ImpactExplosion, ShowsForASecondPushesItsNeighboursAndTakesBombEffectAndGaugeOutOfPlay) {
  // A square resting beside the bomb, another about to fall on it hard.
  PlayWorld p({WidePlatform(),
               FailRegion(),
               BombAt(kBombRest),
               {"Blocks/Square", "Neighbour", {1.2f, -2.2f}, ""},
               {"Blocks/Square", "Hammer", {0.0f, 1.5f}, ""}},
              {BlockOf("Square", "00_Square")});
  game::BombBlockAction& bomb = BombOf(p);
  GameObject& bombObject = p.Named("Bomb");
  GameObject& shadow = *bombObject.FindChild("Shadow");
  GameObject& explosion = *bombObject.FindChild("Explosion");
  GameObject& neighbour = p.Named("Neighbour");
  ASSERT_FALSE(explosion.ActiveSelf());
  int frames = 0;
  while (!bomb.isExplosioned && frames < 120) {
    p.Frame();
    ++frames;
  }
  ASSERT_TRUE(bomb.isExplosioned) << "the falling square set it off";
  const std::uint64_t blast = p.FrameNo();
  EXPECT_GT(Magnitude(bomb), 5.0f);
  EXPECT_EQ(p.SpriteOf(bombObject), nullptr) << "the bomb's picture is gone";
  EXPECT_FALSE(shadow.ActiveSelf());
  EXPECT_TRUE(explosion.ActiveInHierarchy());
  EXPECT_TRUE(bombObject.ActiveSelf()) << "its body stays for the second of the explosion";
  EXPECT_GT(p.BodyOf(neighbour).Velocity().x, 1.0f)
      << "the blast pushes the neighbour away from the bomb";
  const Vec3 gaugeAt = Gauge(p).LocalPosition();

  // Further blows change nothing; the gauge no longer follows.
  Blow(p, bomb, 9.0f);
  p.Frames(10);
  EXPECT_EQ(p.PlayedFrames("EXPLOSION1_SE"), (std::vector<std::uint64_t>{blast}));
  EXPECT_EQ(Gauge(p).LocalPosition(), gaugeAt);

  // One second after the explosion's frame: bomb, explosion and gauge are out of play.
  while (p.FrameNo() < blast + 49) p.Frame();
  EXPECT_TRUE(bombObject.ActiveSelf()) << "0.98 s after";
  p.Frame();
  EXPECT_FALSE(bombObject.ActiveSelf());
  EXPECT_FALSE(explosion.ActiveSelf());
  EXPECT_FALSE(Gauge(p).ActiveSelf());
  EXPECT_FALSE(bombObject.IsDestroyed());
  // The neighbour was shaken, not thrown out of the stage.
  p.Frames(150);
  EXPECT_FALSE(p.Data().isDead);
  EXPECT_LT(std::abs(neighbour.Position().x), 3.6f);
}

// ---- The gauge ----

// The gauge stands at the bomb's position plus (0.3, 0.3) world units, on the front canvas
// (720x1280 reference: one canvas unit a pixel, origin at the screen's centre, y up).
TEST(ImpactGauge, IsMadeWhenTheBombComesIntoPlayAndFollowsItWhileWhole) {
  PlayWorld p({WidePlatform(), FailRegion()},
              {BlockOf("ImpactBomb", "00_Bomb"), BlockOf("Square", "01_Square")});
  p.StartPlay();
  EXPECT_EQ(p.Named("FrontCanvas").FindChild("BombGauge"), nullptr) << "no gauge before the drop";
  p.DropAt({-1.0f, 1.0f});
  p.Frame();
  ASSERT_NE(p.Named("FrontCanvas").FindChild("BombGauge"), nullptr);
  for (int i = 0; i < 30; ++i) {
    p.Frame();
    const Vec2 s = p.ScreenOf(p.Block(0).Position().XY() + Vec2{0.3f, 0.3f});
    const Vec3 at = Gauge(p).LocalPosition();
    ASSERT_NEAR(at.x, s.x - 360.0f, 0.01f);
    ASSERT_NEAR(at.y, 640.0f - s.y, 0.01f);
  }
  EXPECT_EQ(Fill(p), 0.0f) << "a bomb falling onto the platform is struck by nothing";
}

// Only a destroyed bomb takes its gauge along; an exploded one leaves it in place until it is
// put away with the bomb.
TEST(ImpactGauge, GoesWhenItsBombIsDestroyed) {
  PlayWorld p({WidePlatform(), FailRegion(), BombAt(kBombRest)}, {BlockOf("Square", "00_Square")});
  p.StartPlay();
  Ref<GameObject> gauge = Gauge(p);
  p.E().Destroy(p.Named("Bomb"));
  p.Frame();
  EXPECT_EQ(gauge.Get(), nullptr);
}

struct BarCase {
  const char* name;
  std::vector<float> blows;  // a quarter of a second apart
  float shown;               // the fill a quarter of a second after the last blow
  friend void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }
};

class ImpactGaugeBar : public ::testing::TestWithParam<BarCase> {};

// Frames of 1/32 s. The bar fills within 0.1 s towards speed / 5, keeps the strongest blow of the
// second, and falls back to empty within 0.3 s once a second has passed since the last fill.
TEST_P(ImpactGaugeBar, ShowsTheStrongestRecentBlowAndFallsBackToEmpty) {
  const BarCase& c = GetParam();
  PlayWorld p({WidePlatform(), FailRegion(), BombAt(kBombRest)}, {BlockOf("Square", "00_Square")});
  p.StartPlay(kExactFrame);
  p.Frames(40, kExactFrame);  // past the first idle reset
  game::BombBlockAction& bomb = BombOf(p);
  for (std::size_t i = 0; i < c.blows.size(); ++i) {
    Blow(p, bomb, c.blows[i]);
    p.Frames(5, kExactFrame);  // the gauge reads the blow in the first; the fill takes 0.1 s
    if (i == 0) {
      EXPECT_FLOAT_EQ(Fill(p), c.blows[0] / 5.0f) << "filled within 0.1 s";
    }
    p.Frames(3, kExactFrame);
  }
  EXPECT_FLOAT_EQ(Fill(p), c.shown);
  p.Frames(12, kExactFrame);
  EXPECT_FLOAT_EQ(Fill(p), c.shown) << "still shown 0.625 s after the last blow";
  // Just over a second after the last fill the reset starts; 0.3 s later the bar is empty.
  p.Frames(26, kExactFrame);
  EXPECT_FLOAT_EQ(Fill(p), 0.0f);
  EXPECT_EQ(Magnitude(bomb), 0.0f) << "the reset cleared the bomb's record";
  EXPECT_FALSE(bomb.isExplosioned);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImpactGaugeBar,
    ::testing::Values(BarCase{"HalfSpeedFillsHalf", {2.5f}, 0.5f},
                      BarCase{"WeakerSecondBlowKeepsTheFirst", {3.0f, 2.0f}, 0.6f},
                      BarCase{"StrongerSecondBlowRaisesTheBar", {2.0f, 4.0f}, 0.8f},
                      BarCase{"AtTheLimitTheBarIsFull", {5.0f}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ts::testing
