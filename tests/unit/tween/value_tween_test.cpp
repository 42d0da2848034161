/*
 * Checks the tween that passes a changing number to a callback. Each test binds tweens to an
 * object, steps frames and compares the recorded calls, often with their frame numbers. The object
 * governs the tween: it pauses while the object is inactive and ends when the object is destroyed.
 * Within a frame, tweens update in the order in which they were started, and several tests depend
 * on that. The last test covers how the tweens are installed in an engine and found there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/unit/tween/TweenWorld.h"

namespace ts::testing {
namespace {

TEST(ValueTween, DeliversTheEasedValueAtEveryFrameAndStopsAtTheEnd) {
  TweenWorld w;
  GameObject& o = w.E().CreateObject("Gauge");
  std::vector<float> linear, byDefault;
  w.tweens.Value(o, 0.0f, 10.0f, 1.0f, [&](float v) { linear.push_back(v); }).SetEase(Ease::Linear);
  w.tweens.Value(o, 0.0f, 10.0f, 1.0f, [&](float v) { byDefault.push_back(v); });
  // Twice as many frames as the tweens need, so that a call after the end would show up as an
  // extra value.
  w.Frames(8, kQuarter);

  EXPECT_EQ(linear, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
  ASSERT_EQ(byDefault.size(), 4u);  // the default curve is the exponential ease-out
  for (int i = 0; i < 3; ++i) {
    const float t = kQuarter * static_cast<float>(i + 1);
    // For the first frame t is 0.25: 10 * (1 - 2^-2.5) is about 8.23, so most of the change comes
    // early.
    EXPECT_NEAR(byDefault[static_cast<std::size_t>(i)], 10.0f * (1.0f - std::exp2(-10.0f * t)),
                1e-5f);
  }
  EXPECT_EQ(byDefault.back(), 10.0f);
  EXPECT_EQ(w.tweens.Count(), 0u);
}

TEST(ValueTween, LastUpdateIsExactlyTheEndValueWhateverTheFrameTimes) {
  TweenWorld w;
  GameObject& o = w.E().CreateObject("Gauge");
  std::vector<float> values;
  // 0.7 + (0.1 - 0.7) * 1 rounds to a float just off 0.1: the end must be the given value.
  TweenHandle h = w.tweens.Value(o, 0.7f, 0.1f, 0.3f, [&](float v) { values.push_back(v); });
  // 30 frames are 0.5 s, well past the end. The 0.3 s are used up in frame 18, and the other
  // twelve must bring no calls.
  w.Frames(30, 1.0f / 60.0f);
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back(), 0.1f);
  EXPECT_EQ(values.size(), 18u);  // 0.3 s at 60 frames a second
  EXPECT_FALSE(h.IsActive());
}

TEST(ValueTween, TwoOnOneObjectRunSideBySideEachToItsOwnEnd) {
  // A quick fill and a slower reset started in the same frame on one gauge: neither stops the
  // other, both write the bar at every update, and the longer one leaves it empty.
  TweenWorld w;
  GameObject& gauge = w.E().CreateObject("Gauge");
  float fill = 0.5f;
  std::vector<std::string> updates;
  auto record = [&](const char* who) {
    // The name is captured by value because it is a parameter that is gone once record returns.
    // The other captures refer to locals of the test, which outlive the frames.
    return [&, who](float v) {
      fill = v;
      updates.push_back(std::string(who) + "@" + std::to_string(w.E().FrameCount()));
    };
  };
  // At 32 frames a second the reset lasts 0.375 * 32 = 12 frames and the fill 0.125 * 32 = 4. Both
  // begin at 0.5, the value of fill when they are created.
  TweenHandle reset = w.tweens.Value(gauge, fill, 0.0f, 0.375f, record("reset"));
  TweenHandle grow = w.tweens.Value(gauge, fill, 1.0f, 0.125f, record("fill"));
  const float dt = 1.0f / 32.0f;

  w.Frames(4, dt);
  EXPECT_EQ(fill, 1.0f);  // the fill ended last in this frame
  EXPECT_FALSE(grow.IsActive());
  EXPECT_TRUE(reset.IsActive());
  w.Frames(8, dt);
  EXPECT_EQ(fill, 0.0f);
  EXPECT_FALSE(reset.IsActive());

  std::vector<std::string> expected;
  // Both write in frames 1 to 4, the reset first because it was started first. From frame 5 the
  // reset is alone.
  for (int f = 1; f <= 12; ++f) {
    expected.push_back("reset@" + std::to_string(f));
    if (f <= 4) expected.push_back("fill@" + std::to_string(f));
  }
  EXPECT_EQ(updates, expected);  // start order within a frame
}

TEST(ValueTween, WaitsOutItsDelayWithoutUpdates) {
  TweenWorld w;
  GameObject& o = w.E().CreateObject("O");
  std::vector<std::pair<std::uint64_t, float>> seen;
  w.tweens.Value(o, 0.0f, 1.0f, 0.5f, [&](float v) { seen.emplace_back(w.E().FrameCount(), v); })
      .SetEase(Ease::Linear)
      .SetDelay(0.75f);
  // Frame 4 is 0.25 s into a tween of 0.5 s, hence 0.5, and frame 5 is its end. The last three
  // frames add nothing.
  w.Frames(8, kQuarter);
  // Frames 1 and 2 are inside the delay; frame 3 is its very end (progress 0).
  const std::vector<std::pair<std::uint64_t, float>> expected{{3, 0.0f}, {4, 0.5f}, {5, 1.0f}};
  EXPECT_EQ(seen, expected);
}

// Starts its tween from OnStart, that is, while a frame is already being processed, and records
// each update with its frame number.
struct StartsTweenInItsFirstFrame : Component {
  std::vector<std::pair<std::uint64_t, float>> seen;
  static void Describe(TypeBuilder<StartsTweenInItsFirstFrame>&) {}
  void OnStart() override {
    Tweens::Of(GetEngine())
        .Value(Object(), 0.0f, 1.0f, 0.5f,
               [this](float v) { seen.emplace_back(GetEngine().FrameCount(), v); })
        .SetEase(Ease::Linear);
  }
};

TEST(ValueTween, StartedDuringAFrameItsClockStartsWithTheNextFrame) {
  TweenWorld w;
  auto& c = w.E().CreateObject("O").AddComponent<StartsTweenInItsFirstFrame>();
  w.Frames(4, kQuarter);
  // OnStart runs in frame 1, which brings no update. Half the time has passed in frame 2 and all
  // of it in frame 3. Had frame 1 counted, the end would have come in frame 2.
  const std::vector<std::pair<std::uint64_t, float>> expected{{2, 0.5f}, {3, 1.0f}};
  EXPECT_EQ(c.seen, expected);
}

TEST(ValueTween, EndsWithItsObjectAndNeverCallsBackAfterTheDestroy) {
  TweenWorld w;
  GameObject& o = w.E().CreateObject("Gauge");
  int calls = 0;
  TweenHandle h = w.tweens.Value(o, 0.0f, 1.0f, 1.0f, [&](float) { ++calls; });
  w.Frames(3, 0.1f);
  EXPECT_EQ(calls, 3);
  w.E().Destroy(o);
  // Holds straight after Destroy, before another frame has run: the tween does not wait for the
  // object to be freed.
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(w.tweens.Count(), 0u);
  w.Frames(20, 0.1f);
  EXPECT_EQ(calls, 3);
  h.Kill();  // harmless on an ended tween
  // The setters still return a handle that can be chained after the tween has ended, so callers
  // need not check IsActive first.
  h.SetDelay(1.0f).SetEase(Ease::Linear);
}

TEST(ValueTween, AnObjectDestroyedByAnEarlierUpdateOfTheSameFrameGetsNoUpdate) {
  TweenWorld w;
  GameObject& killer = w.E().CreateObject("Killer");
  GameObject& victim = w.E().CreateObject("Victim");
  int victimCalls = 0;
  // The callback runs in every frame but must destroy only once. Get returns null when the victim
  // is gone, which makes the later calls do nothing.
  Ref<GameObject> target = victim;
  w.tweens.Value(killer, 0.0f, 1.0f, 1.0f, [&](float) {
    if (GameObject* v = target.Get()) w.E().Destroy(*v);
  });
  // Started second, so it is updated after the killer. In the opposite order the victim would get
  // one update before it was destroyed.
  w.tweens.Value(victim, 0.0f, 1.0f, 1.0f, [&](float) { ++victimCalls; });
  w.Frames(3, 0.1f);
  EXPECT_EQ(victimCalls, 0);
}

TEST(ValueTween, ACallbackThatThrowsEndsOnlyItsOwnTweenWithAnErrorLine) {
  TweenWorld w;
  GameObject& o = w.E().CreateObject("O");
  int calls = 0, others = 0;
  w.tweens.Value(o, 0.0f, 1.0f, 1.0f, [&](float) {
    ++calls;
    throw std::runtime_error("no gauge");
  });
  w.tweens.Value(o, 0.0f, 1.0f, 1.0f, [&](float) { ++others; });
  // Begins only after the set-up, so the comparison below sees nothing but lines from the three
  // frames.
  LogCapture log;
  Log::SetStderrEnabled(false);
  w.Frames(3, kQuarter);
  Log::SetStderrEnabled(true);
  EXPECT_EQ(calls, 1);
  // The second tween sits on the same object and comes after the throwing one, yet misses no
  // frame.
  EXPECT_EQ(others, 3);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"error: tween update failed: no gauge"});
}

TEST(ValueTween, KillEndsItWhereItStands) {
  TweenWorld w;
  GameObject& o = w.E().CreateObject("O");
  std::vector<float> values;
  TweenHandle h = w.tweens.Value(o, 0.0f, 1.0f, 1.0f, [&](float v) { values.push_back(v); })
                      .SetEase(Ease::Linear);
  w.Frames(2, kQuarter);
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  w.Frames(4, kQuarter);
  // The value stays at 0.5: killing a tween does not jump to its end value.
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f}));
}

TEST(ValueTween, PausesWhileItsObjectIsInactiveAndGoesOnWhereItStopped) {
  TweenWorld w;
  GameObject& parent = w.E().CreateObject("Canvas");
  GameObject& gauge = w.E().CreateObject("Gauge", &parent);
  std::vector<float> values;
  TweenHandle h = w.tweens.Value(gauge, 0.0f, 1.0f, 1.0f, [&](float v) { values.push_back(v); })
                      .SetEase(Ease::Linear);
  w.Frames(1, kQuarter);
  parent.SetActive(false);  // inactive in the hierarchy through its parent
  // Five frames are 1.25 s, longer than the whole tween. If its clock ran on during the pause, it
  // would have ended by now.
  w.Frames(5, kQuarter);
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(values, std::vector<float>{0.25f});
  parent.SetActive(true);
  // Three frames finish the tween, with 0.5 following directly on 0.25. The other two check that
  // it then stops.
  w.Frames(5, kQuarter);
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST(ValueTween, LoopsAndPingPongsLikeMoves) {
  TweenWorld w;
  GameObject& o = w.E().CreateObject("O");
  std::vector<float> loop, pingPong;
  w.tweens.Value(o, 0.0f, 1.0f, 0.5f, [&](float v) { loop.push_back(v); })
      .SetEase(Ease::Linear)
      .SetLoops(LoopMode::Loop);
  w.tweens.Value(o, 0.0f, 1.0f, 0.5f, [&](float v) { pingPong.push_back(v); })
      .SetEase(Ease::Linear)
      .SetLoops(LoopMode::PingPong);
  w.Frames(6, kQuarter);
  // A pass takes two frames. Loop is back at 0 on every second frame and so never delivers the end
  // value 1, while PingPong delivers 1 in frame 2 and 0 in frame 4.
  EXPECT_EQ(loop, (std::vector<float>{0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f}));
  EXPECT_EQ(pingPong, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}));
  EXPECT_EQ(w.tweens.Count(), 2u);
}

TEST(Tweens, AreReachedThroughTheEngineOnceInstalled) {
  TestWorld bare;
  // Asking before the installation is a programming error and throws, so callers get a reference
  // and have no null to check.
  EXPECT_THROW(Tweens::Of(bare.E()), std::logic_error);
  Tweens& installed = InstallTweens(bare.E());
  EXPECT_EQ(&Tweens::Of(bare.E()), &installed);
  // A second installation returns the tweens already there, so running tweens and references held
  // elsewhere stay valid.
  EXPECT_EQ(&InstallTweens(bare.E()), &installed);
}

}  // namespace
}  // namespace ts::testing
