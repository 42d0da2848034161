// The timer bomb on the shipped template: its count from the drop, the ticks, the explosion, and
// the display of the seconds left on the front canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/SceneFiles.h"
#include "engine/render/UIText.h"
#include "game/blocks/BombBlock_TimerAction.h"
#include "game/blocks/BombTimer.h"
#include "tests/scenario/play/PlayWorld.h"

namespace ts::testing {
namespace {

game::BombBlock_TimerAction& TimerOf(GameObject& bomb) {
  return *bomb.GetComponent<game::BombBlock_TimerAction>();
}

GameObject* Display(PlayWorld& p) {
  return p.Named("FrontCanvas").FindChild("BombTimerDisplay");
}
std::string Shown(GameObject& display) {
  return display.FindChild("Timer")->GetComponent<UIText>()->text;
}

std::size_t CountIn(const std::vector<std::uint64_t>& frames, std::uint64_t from,
                    std::uint64_t to) {
  std::size_t n = 0;
  for (std::uint64_t f : frames) n += (f >= from && f <= to) ? 1 : 0;
  return n;
}

struct CountCase {
  const char* name;
  float dt;
  int ticks;           // "count_SE" before the explosion
  int explosionFrame;  // counted from the bomb's first frame in play, which is frame 1
  friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class TimerCount : public ::testing::TestWithParam<CountCase> {};

// Frames whose lengths are exact in binary, so the counted time has no rounding.
TEST_P(TimerCount, TicksEachWholeSecondExplodesAfterTwentyAndLeavesASecondLater) {
  const CountCase& c = GetParam();
  PlayWorld p({WidePlatform(), FailRegion()},
              {BlockOf("TimerBomb", "00_Bomb"), BlockOf("Square", "01_Square")});
  p.StartPlay(c.dt);
  p.DropAt({0.0f, 0.0f});  // the drop is counted in the release frame
  const std::uint64_t dropped = p.FrameNo();
  GameObject& bomb = p.Block(0);
  game::BombBlock_TimerAction& timer = TimerOf(bomb);
  GameObject& effect = *bomb.FindChild("Effect");
  GameObject& explosion = *bomb.FindChild("Explosion");

  std::vector<std::string> shown;
  Ref<GameObject> display;
  int k = 0;
  while (!timer.isExplosioned && k < 1000) {
    p.Frame(c.dt);
    ++k;
    if (k == 1) display = Display(p);
    if (!timer.isExplosioned) {
      ASSERT_NE(display.Get(), nullptr)
          << "made in the bomb's first frame and kept while it counts, frame " << k;
      const std::string text = Shown(*display.Get());
      if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
  }
  ASSERT_TRUE(timer.isExplosioned);
  EXPECT_EQ(k, c.explosionFrame);
  EXPECT_EQ(CountIn(p.PlayedFrames("count_SE"), dropped + 1, p.FrameNo()),
            static_cast<std::size_t>(c.ticks));
  EXPECT_TRUE(p.PlayedFrames("count_SE").empty() || p.PlayedFrames("count_SE").back() < p.FrameNo())
      << "no tick in the explosion's frame";
  EXPECT_EQ(p.PlayedFrames("EXPLOSION1_SE"), (std::vector<std::uint64_t>{p.FrameNo()}));
  EXPECT_EQ(display.Get(), nullptr) << "the display goes in the frame it finds the explosion";
  // 21 as made (its own frames start in the next frame), then the seconds left from 20 down to 1.
  std::vector<std::string> expected{"21"};
  for (int n = 20; n >= 1; --n) expected.push_back(std::to_string(n));
  EXPECT_EQ(shown, expected);

  EXPECT_EQ(p.SpriteOf(bomb), nullptr);
  EXPECT_FALSE(bomb.FindChild("Shadow")->ActiveSelf());
  EXPECT_FALSE(effect.ActiveSelf());
  EXPECT_TRUE(explosion.ActiveInHierarchy());

  const int second = static_cast<int>(std::ceil(1.0f / c.dt));
  p.Frames(second - 1, c.dt);
  EXPECT_TRUE(bomb.ActiveSelf()) << "still showing its explosion";
  p.Frames(2, c.dt);
  EXPECT_FALSE(bomb.ActiveSelf());
  EXPECT_FALSE(bomb.IsDestroyed());
  EXPECT_EQ(p.PlayedFrames("EXPLOSION1_SE").size(), 1u) << "one explosion sound";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TimerCount,
    ::testing::Values(
        // 3/64 s: no frame ends on 20.0 s; the explosion comes in the frame that passes it.
        CountCase{"FramesMissingTheLimit", 3.0f / 64.0f, 19, 427},
        // 1/32 s: a frame ends on exactly 20.0 s and ticks; the explosion comes a frame later.
        CountCase{"AFrameEndingOnTheLimit", kExactFrame, 20, 641}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimerCount, AStallOfSeveralSecondsTicksOnce) {
  PlayWorld p({WidePlatform(), FailRegion()},
              {BlockOf("TimerBomb", "00_Bomb"), BlockOf("Square", "01_Square")});
  p.StartPlay(kExactFrame);
  p.DropAt({0.0f, -1.5f});
  p.Frames(40, kExactFrame);
  const auto before = p.PlayedFrames("count_SE").size();
  p.Frame(2.5f);
  EXPECT_EQ(p.PlayedFrames("count_SE").size(), before + 1);
  EXPECT_EQ(p.PlayedFrames("count_SE").back(), p.FrameNo());
  EXPECT_FALSE(TimerOf(p.Block(0)).isExplosioned);
}

// The display made for a bomb that has not counted yet reads 21: the seconds left, rounded down,
// plus one.
TEST(TimerDisplay, ReadsTwentyOneWhenMadeForAFreshBomb) {
  PlayWorld p({WidePlatform(), FailRegion()},
              {BlockOf("TimerBomb", "00_Bomb"), BlockOf("Square", "01_Square")});
  p.StartPlay();
  GameObject& bomb = p.Block(0);  // in the list, not in play: its count has not started
  auto tmpl = p.w.assets->Load<ObjectTemplate>("templates/Blocks/BombTimerDisplay");
  GameObject& display = Instantiate(p.E(), *tmpl, &p.Named("FrontCanvas"), false);
  display.GetComponent<game::BombTimer>()->Init(bomb);
  EXPECT_EQ(Shown(display), "21");
  // It stands over the bomb: the canvas point of the bomb's position.
  const Vec2 s = p.ScreenOf(bomb.Position().XY());
  EXPECT_NEAR(display.LocalPosition().x, s.x - 360.0f, 0.01f);
  EXPECT_NEAR(display.LocalPosition().y, 640.0f - s.y, 0.01f);
}

// A bomb under an object named like the pick-and-drop controller is a picture: it never counts.
TEST(TimerCount, ABombUnderAnObjectNamedPredicateAndDropNeverStarts) {
  for (const char* parent : {"Predicate_and_Drop", "Holder"}) {
    SCOPED_TRACE(parent);
    const std::string children =
        R"(, "children": [{"template": "templates/Blocks/TimerBomb", "name": "Held", "position": [0, 0]}])";
    PlayWorld p({WidePlatform(), FailRegion(), {"", parent, {3.0f, 2.0f}, children}},
                {BlockOf("Square", "00_Square")});
    GameObject& held = p.Named("Held");
    ASSERT_EQ(held.Parent()->Name(), parent);
    p.Frames(100);
    const bool counts = std::string(parent) == "Holder";
    EXPECT_EQ(TimerOf(held).time > 1.9f, counts);
    EXPECT_EQ(Display(p) != nullptr, counts);
    EXPECT_EQ(p.PlayedFrames("count_SE").empty(), !counts);
  }
}

// A bomb that falls into the water stops counting; its display stays, frozen at its number.
TEST(TimerDisplay, StaysFrozenWhenTheBombLeavesPlayBeforeItsTime) {
  PlayWorld p({WidePlatform(), FailRegion()},
              {BlockOf("TimerBomb", "00_Bomb"), BlockOf("Square", "01_Square")});
  p.StartPlay();
  p.DropAt({3.3f, 1.0f});  // beyond the platform's right end
  GameObject& bomb = p.Block(0);
  for (int i = 0; i < 200 && bomb.ActiveSelf(); ++i) p.Frame();
  ASSERT_FALSE(bomb.ActiveSelf()) << "the fail region took the bomb";
  EXPECT_TRUE(p.Data().isDead);
  GameObject* display = Display(p);
  ASSERT_NE(display, nullptr);
  const std::string frozen = Shown(*display);
  const Vec3 at = display->LocalPosition();
  const float time = TimerOf(bomb).time;
  p.Frames(150);
  EXPECT_EQ(Shown(*display), frozen);
  EXPECT_EQ(display->LocalPosition(), at);
  EXPECT_EQ(TimerOf(bomb).time, time);
  EXPECT_FALSE(TimerOf(bomb).isExplosioned);
  EXPECT_TRUE(p.PlayedFrames("EXPLOSION1_SE").empty());
}

}  // namespace
}  // namespace ts::testing
