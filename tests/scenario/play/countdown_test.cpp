// The settle countdown after the last drop (ClearChecker) on the shipped common stage scene.
// Every frame lasts 1/32 s unless a case says otherwise, so counted times reach whole seconds
// exactly: the n-th step of the countdown (its first runs in the frame of the last drop) has
// counted n/32 s.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/frame/ClearChecker.h"
#include "game/frame/StageEnd.h"
#include "tests/scenario/play/PlayWorld.h"

namespace ts::testing {
namespace {

using S = game::PlayFlow::STATE;

constexpr Vec2 kSpot{0.0f, -1.5f};  // above the platform
// Frames after the countdown's first, in which the ticks of 1, 2, 3 and 4 seconds fall, and the
// clear at 5 seconds.
const std::vector<std::int64_t> kSteadyTicks{0, 31, 63, 95, 127};
constexpr std::int64_t kSteadyClear = 159;

class Countdown {
 public:
  explicit Countdown(std::vector<Placed> fixed = {}, int blocks = 1)
      : p(Fixed(std::move(fixed)), Blocks(blocks)) {
    p.StartPlay(kExactFrame);
  }
  // Drops the one block; the countdown starts in this frame.
  void DropLast() {
    p.Down(kSpot, kExactFrame);
    p.Up(kSpot, kExactFrame);
    ASSERT_EQ(p.Data().DropIndex, static_cast<int>(p.Data().blockList->size()));
    start = p.FrameNo();
  }
  std::int64_t Now() {
    return static_cast<std::int64_t>(p.FrameNo()) - static_cast<std::int64_t>(start);
  }
  // Runs steady frames until `offset` frames after the start.
  void RunTo(std::int64_t offset) {
    while (Now() < offset) p.Frame(kExactFrame);
  }
  std::vector<std::int64_t> Ticks() {
    std::vector<std::int64_t> out;
    for (std::uint64_t f : p.PlayedFrames("COUNT_DOWN_SE"))
      out.push_back(static_cast<std::int64_t>(f) - static_cast<std::int64_t>(start));
    return out;
  }
  // The offset of the first frame after which isClear is set, running at most to `limit`.
  std::int64_t ClearAt(std::int64_t limit = 400) {
    while (!p.Data().isClear && Now() < limit) p.Frame(kExactFrame);
    return p.Data().isClear ? Now() : -1;
  }
  // The windows that the result opened on the front canvas (not its fixed parts).
  std::vector<std::string> ResultWindows() {
    std::vector<std::string> out;
    for (GameObject* child : p.Named("FrontCanvas").Children())
      // A result window is the canvas child that ends the stage; the HUD is not one.
      if (!child->IsDestroyed() && child->GetComponent<game::StageEnd>())
        out.push_back(child->Name());
    return out;
  }

  PlayWorld p;
  std::uint64_t start = 0;

 private:
  static std::vector<Placed> Fixed(std::vector<Placed> extra) {
    std::vector<Placed> all{WidePlatform(), FailRegion()};
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
  }
  static std::vector<Placed> Blocks(int n) {
    std::vector<Placed> out;
    for (int i = 0; i < n; ++i)
      out.push_back(BlockOf("Square", "0" + std::to_string(i) + "_Square"));
    return out;
  }
};

TEST(SettleCountdown, SteadyFramesTickFiveTimesAndClearWhenFiveSecondsAreCounted) {
  Countdown c;
  c.DropLast();
  EXPECT_EQ(c.Ticks(), std::vector<std::int64_t>{0})
      << "the first tick sounds in the frame of the last drop";
  c.RunTo(kSteadyClear - 1);
  EXPECT_FALSE(c.p.Data().isClear);
  c.RunTo(kSteadyClear);
  EXPECT_TRUE(c.p.Data().isClear) << "set in the frame in which the counted time reaches 5 s";
  EXPECT_NE(c.p.Phase(), S::RESULT);
  c.RunTo(kSteadyClear + 2);
  EXPECT_EQ(c.p.Phase(), S::RESULT) << "published one or two frames after the clear";

  c.RunTo(400);  // 12.5 s: no second countdown starts
  EXPECT_EQ(c.Ticks(), kSteadyTicks);
  EXPECT_EQ(
      StateOf(*c.p.Named("ClearChecker").GetComponent<game::ClearChecker>(), "isStartedTimer"),
      true);
  EXPECT_EQ(c.ResultWindows(), std::vector<std::string>{"ClearWindow"});
}

TEST(SettleCountdown, AFailAfterTwoAndAHalfSecondsSilencesTheLaterTicksWhileTheCountGoesOn) {
  // A block of the stage held (kinematic) beside the platform, pushed into the water by hand.
  Countdown c({{"Blocks/Square",
                "Faller",
                {5.0f, 0.0f},
                R"(, "set": {"RigidBody": {"isKinematic": true}})"}});
  c.DropLast();
  c.RunTo(79);  // 2.5 s counted
  c.p.Named("Faller").SetPosition({5.0f, -5.9f, 0.0f});
  c.RunTo(80);
  ASSERT_TRUE(c.p.Data().isDead) << "the fail region caught the block";
  EXPECT_EQ(c.ClearAt(), kSteadyClear) << "the countdown is not stopped by the fail";
  EXPECT_EQ(c.Ticks(), (std::vector<std::int64_t>{0, 31, 63}));
  c.RunTo(kSteadyClear + 60);
  EXPECT_EQ(c.p.Phase(), S::RESULT);
  EXPECT_EQ(c.ResultWindows(), std::vector<std::string>{"GameOverWindow"})
      << "the late clear changes nothing";
}

TEST(SettleCountdown, AnEmptyBlockListStartsAtSetUpAndClearsWithoutADrop) {
  PlayWorld p({WidePlatform(), FailRegion()}, {});
  while (p.Phase() != S::INIT) p.Frame(kExactFrame);
  const std::uint64_t setUp = p.FrameNo();
  while (!p.Data().isClear && p.FrameNo() < setUp + 400) p.Frame(kExactFrame);
  EXPECT_EQ(p.FrameNo() - setUp, static_cast<std::uint64_t>(kSteadyClear));
  std::vector<std::int64_t> ticks;
  for (std::uint64_t f : p.PlayedFrames("COUNT_DOWN_SE"))
    ticks.push_back(static_cast<std::int64_t>(f - setUp));
  EXPECT_EQ(ticks, kSteadyTicks);
  EXPECT_EQ(p.Data().DropIndex, 0);
}

struct LongFrameCase {
  const char* name;
  std::int64_t steadyBefore;  // steady frames after the first step
  float longFrame;            // then one frame of this length
  std::vector<std::int64_t> ticks;
  std::int64_t clear;
  friend void PrintTo(const LongFrameCase& c, std::ostream* os) { *os << c.name; }
};

class LongFrame : public ::testing::TestWithParam<LongFrameCase> {};

TEST_P(LongFrame, GivesOneTickForTheWholeSecondsItPasses) {
  const LongFrameCase& c = GetParam();
  Countdown cd;
  cd.DropLast();
  cd.RunTo(c.steadyBefore);
  cd.p.Frame(c.longFrame);
  EXPECT_EQ(cd.ClearAt(), c.clear);
  cd.RunTo(c.clear + 20);
  EXPECT_EQ(cd.Ticks(), c.ticks);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongFrame,
                         ::testing::Values(
                             // 0.5 s, then 2 s at once (passing 1 and 2): one tick, then 3 and 4.
                             LongFrameCase{"TwoSecondsAtOnce", 15, 2.0f, {0, 16, 32, 64}, 96},
                             // 0.25 s, then 1.5 s (passing 1): one tick, then 2, 3 and 4.
                             LongFrameCase{
                                 "OneAndAHalfSecondsAtOnce", 7, 1.5f, {0, 8, 16, 48, 80}, 112},
                             // A frame that reaches 5 s clears without a tick of its own.
                             LongFrameCase{"PastTheEndAtOnce", 0, 5.0f, {0}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ts::testing
