/*
 * Checks that a shake moves an object in x and y within its amplitude, returns it to its place at
 * the end of every shake, and leaves room for other tweens on the same object. The path is the
 * same from run to run but differs between objects in one world. The tests count in frames: a
 * shake lasts a whole number of them, so the last sample of each shake falls exactly on its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/unit/tween/TweenWorld.h"

namespace ts::testing {
namespace {

constexpr Vec3 kStart{2.0f, 3.0f, 0.5f};
constexpr Vec2 kAmplitude{0.5f, 0.25f};
constexpr float kShake = 0.25f;      // seconds per shake
// Sixteen steps of 1/64 add up to 0.25 without rounding. Change this, kShake and kFramesPerShake
// together, or the samples miss the ends of the shakes.
constexpr float kDt = 1.0f / 64.0f;  // 16 frames per shake
constexpr int kFramesPerShake = 16;

// Every call builds its own world, so two calls are independent runs. The first entry is the
// position after one frame, not the starting place.
std::vector<Vec3> ShakePath(bool endless, int frames) {
  TweenWorld w;
  GameObject& o = w.E().CreateObject("TitleBlock");
  o.SetLocalPosition(kStart);
  w.tweens.ShakeLocalPosition(o, kAmplitude, kShake, endless);
  std::vector<Vec3> path;
  for (int i = 0; i < frames; ++i) {
    w.Frames(1, kDt);
    path.push_back(o.LocalPosition());
  }
  return path;
}

TEST(ShakeTween, StaysWithinTheAmplitudeAndIsBackAtTheStartAtTheEndOfEveryShake) {
  const int shakes = 5;
  const std::vector<Vec3> path = ShakePath(true, shakes * kFramesPerShake);
  for (int shake = 0; shake < shakes; ++shake) {
    float reachX = 0.0f, reachY = 0.0f;
    for (int f = 0; f < kFramesPerShake; ++f) {
      const Vec3 p = path[static_cast<std::size_t>(shake * kFramesPerShake + f)];
      const float dx = std::abs(p.x - kStart.x), dy = std::abs(p.y - kStart.y);
      EXPECT_LE(dx, kAmplitude.x + 1e-5f);
      EXPECT_LE(dy, kAmplitude.y + 1e-5f);
      EXPECT_EQ(p.z, kStart.z);  // only x and y shake
      // Keeps the largest distance seen in this shake, since a path that never left the start
      // would pass the two limits above.
      reachX = std::max(reachX, dx);
      reachY = std::max(reachY, dy);
    }
    // Every shake visibly moves on both axes, endless ones included.
    EXPECT_GT(reachX, 0.3f * kAmplitude.x) << "shake " << shake;
    EXPECT_GT(reachY, 0.3f * kAmplitude.y) << "shake " << shake;
    // The last sample of the shake: index 15 for the first and 79 for the fifth, which is the end
    // of the path.
    const Vec3 end = path[static_cast<std::size_t>((shake + 1) * kFramesPerShake - 1)];
    EXPECT_NEAR(end.x, kStart.x, 1e-5f) << "shake " << shake;
    EXPECT_NEAR(end.y, kStart.y, 1e-5f) << "shake " << shake;
  }
}

TEST(ShakeTween, RepeatsExactlyFromRunToRun) {
  const std::vector<Vec3> first = ShakePath(true, 3 * kFramesPerShake);
  const std::vector<Vec3> second = ShakePath(true, 3 * kFramesPerShake);
  // Compared without a tolerance: whatever varies the shake must start from the same state in
  // every new world.
  EXPECT_EQ(first, second);
}

TEST(ShakeTween, ASingleShakeEndsAtTheStart) {
  TweenWorld w;
  GameObject& o = w.E().CreateObject("O");
  o.SetLocalPosition(kStart);
  TweenHandle h = w.tweens.ShakeLocalPosition(o, kAmplitude, kShake, false);
  w.Frames(kFramesPerShake, kDt);
  EXPECT_FALSE(h.IsActive());
  const Vec3 end = o.LocalPosition();
  w.Frames(kFramesPerShake, kDt);
  // Another sixteen frames must not move the object at all, so this is an exact comparison. Only
  // the return to the start is allowed a rounding error.
  EXPECT_EQ(o.LocalPosition(), end);
  EXPECT_NEAR(end.x, kStart.x, 1e-5f);
  EXPECT_NEAR(end.y, kStart.y, 1e-5f);
}

TEST(ShakeTween, TwoShakingObjectsDoNotMoveInStep) {
  TweenWorld w;
  GameObject& a = w.E().CreateObject("A");
  GameObject& b = w.E().CreateObject("B");
  w.tweens.ShakeLocalPosition(a, kAmplitude, kShake);
  w.tweens.ShakeLocalPosition(b, kAmplitude, kShake);
  // Three frames lie inside the first shake. At a multiple of sixteen both objects would be back
  // at their starts and nearly equal.
  w.Frames(3, kDt);
  EXPECT_NE(a.LocalPosition(), b.LocalPosition());
}

TEST(ShakeTween, RunsSideBySideWithAMoveOnTheSameObject) {
  TweenWorld w;
  GameObject& o = w.E().CreateObject("O");
  o.SetLocalPosition(kStart);
  w.tweens.ShakeLocalPosition(o, kAmplitude, kShake);
  w.tweens.MoveLocalBy(o, {1.0f, -1.0f, 0.0f}, 0.5f);
  // 32 frames are 0.5 s, the length of the move and of two shakes. The shake adds nothing at that
  // moment, so what remains is the full offset of the move.
  w.Frames(2 * kFramesPerShake, kDt);  // the move has ended and a shake has just come round
  EXPECT_NEAR(o.LocalPosition().x, kStart.x + 1.0f, 1e-5f);
  EXPECT_NEAR(o.LocalPosition().y, kStart.y - 1.0f, 1e-5f);
  // The move is gone and the shake is still running, as it is endless when the last argument is
  // left out.
  EXPECT_EQ(w.tweens.Count(), 1u);
}

}  // namespace
}  // namespace ts::testing
