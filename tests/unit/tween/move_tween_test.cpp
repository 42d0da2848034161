/*
 * Checks that a relative move adds its offset to an object's local position over time, whether it
 * loops, waits, runs beside other moves or loses its object. Each test starts moves in a fresh
 * world, steps the frames by hand and reads the position afterwards. The linear tests use step
 * lengths and distances that are exact in binary, so they compare with equality, while the
 * exponential curve gets a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/unit/tween/TweenWorld.h"

namespace ts::testing {
namespace {

// Entry i is the position after i + 1 more quarter seconds. The world is stepped on from where it
// stands, so call this straight after starting the tween.
std::vector<float> XOverFrames(TweenWorld& w, GameObject& o, int frames) {
  std::vector<float> xs;
  for (int i = 0; i < frames; ++i) {
    w.Frames(1, kQuarter);
    xs.push_back(o.LocalPosition().x);
  }
  return xs;
}

struct LoopCase {
  LoopMode mode;
  std::vector<float> x;  // local x after each quarter second, starting from 2
};

TEST(MoveTween, EachLoopModeAtChosenTimes) {
  // All three agree until the fourth sample, at 1 s. Loop has already jumped back to 2 there and
  // never shows 3, while PingPong shows 3 and is back at 2 in the eighth sample, at 2 s.
  const std::vector<LoopCase> cases{
      {LoopMode::None, {2.25f, 2.5f, 2.75f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f}},
      {LoopMode::Loop, {2.25f, 2.5f, 2.75f, 2.0f, 2.25f, 2.5f, 2.75f, 2.0f, 2.25f, 2.5f}},
      {LoopMode::PingPong, {2.25f, 2.5f, 2.75f, 3.0f, 2.75f, 2.5f, 2.25f, 2.0f, 2.25f, 2.5f}},
  };
  for (const LoopCase& c : cases) {
    TweenWorld w;
    GameObject& o = w.E().CreateObject("Cloud");
    o.SetLocalPosition({2.0f, 5.0f, 1.0f});
    TweenHandle h = w.tweens.MoveLocalBy(o, {1.0f, 0.0f, 0.0f}, 1.0f, c.mode).SetEase(Ease::Linear);
    EXPECT_EQ(XOverFrames(w, o, 10), c.x) << "mode " << static_cast<int>(c.mode);
    EXPECT_EQ(o.LocalPosition().y, 5.0f);
    EXPECT_EQ(o.LocalPosition().z, 1.0f);
    EXPECT_EQ(h.IsActive(), c.mode != LoopMode::None);
  }
}

TEST(MoveTween, DefaultsToOneSecondWithTheExponentialEaseOut) {
  TweenWorld w;
  GameObject& o = w.E().CreateObject("O");
  w.tweens.MoveLocalBy(o, {0.0f, 2.0f, 0.0f});
  const float dt = 1.0f / 8.0f;
  // Four eighths are half the time: 1 - 2^-5 = 31/32 of the way, so y is 1.9375.
  w.Frames(4, dt);
  EXPECT_NEAR(o.LocalPosition().y, 2.0f * (31.0f / 32.0f), 1e-5f);
  w.Frames(3, dt);
  EXPECT_NEAR(o.LocalPosition().y, 2.0f * (1.0f - std::exp2(-8.75f)), 1e-5f);
  // At the very end the bare formula would give 2 * (1 - 2^-10), about 1.998. The move has to land
  // on exactly 2.
  w.Frames(1, dt);
  EXPECT_EQ(o.LocalPosition().y, 2.0f);
  EXPECT_EQ(w.tweens.Count(), 0u);
}

TEST(MoveTween, DelayedPingPongWaitsThenGoesForwardAndBack) {
  TweenWorld w;
  GameObject& o = w.E().CreateObject("O");
  w.tweens.MoveLocalBy(o, {1.0f, 0.0f, 0.0f}, 1.0f, LoopMode::PingPong)
      .SetDelay(0.5f)
      .SetEase(Ease::Linear);
  // The second sample is the end of the delay, with no progress yet. The top is reached at 0.5 + 1
  // = 1.5 s, the sixth sample, and the start again at 2.5 s, the tenth.
  EXPECT_EQ(XOverFrames(w, o, 11), (std::vector<float>{0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f,
                                                       0.5f, 0.25f, 0.0f, 0.25f}));
}

TEST(MoveTween, MovesAddUpWithOtherMovesAndWithCodeThatPlacesTheObject) {
  TweenWorld w;
  GameObject& o = w.E().CreateObject("O");
  w.tweens.MoveLocalBy(o, {1.0f, 0.0f, 0.0f}).SetEase(Ease::Linear);
  w.tweens.MoveLocalBy(o, {0.0f, -2.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
  // After half a second the first move is half done and the shorter one complete, which gives
  // (0.5, -2).
  w.Frames(2, kQuarter);
  EXPECT_EQ(o.LocalPosition(), (Vec3{0.5f, -2.0f, 0.0f}));
  o.SetLocalPosition({10.0f, 10.0f, 0.0f});  // code moves it mid-way; the move goes on from there
  // Only the outstanding half of the first move is added to the new place: 10 + 0.5. The second
  // move is over, so y stays at 10.
  w.Frames(2, kQuarter);
  EXPECT_EQ(o.LocalPosition(), (Vec3{10.5f, 10.0f, 0.0f}));
}

TEST(MoveTween, InLocalCoordinatesOfAMovedParent) {
  TweenWorld w;
  GameObject& parent = w.E().CreateObject("Parent");
  parent.SetLocalPosition({100.0f, 0.0f, 0.0f});
  parent.SetLocalScale({2.0f, 2.0f, 1.0f});
  GameObject& child = w.E().CreateObject("Child", &parent);
  w.tweens.MoveLocalBy(child, {1.0f, 0.0f, 0.0f}).SetEase(Ease::Linear);
  w.Frames(4, kQuarter);
  EXPECT_EQ(child.LocalPosition(), (Vec3{1.0f, 0.0f, 0.0f}));
  // The offset is scaled by the parent: 100 + 2 * 1 = 102.
  EXPECT_EQ(child.Position(), (Vec3{102.0f, 0.0f, 0.0f}));
}

TEST(MoveTween, EndsWithItsObjectMidWay) {
  TweenWorld w;
  GameObject& o = w.E().CreateObject("O");
  // A looping move has no end of its own, so only the destruction of the object can finish it.
  TweenHandle h = w.tweens.MoveLocalBy(o, {1.0f, 0.0f, 0.0f}, 1.0f, LoopMode::Loop);
  w.Frames(2, kQuarter);
  w.E().Destroy(o);
  w.Frames(4, kQuarter);  // the dead object is freed at the end of the first of these frames
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(w.tweens.Count(), 0u);
}

}  // namespace
}  // namespace ts::testing
