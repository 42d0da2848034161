// Every stage is fair (its solution survives a player's imprecise finger) and a puzzle (dropping
// everything on the centre line does not clear it from stage 3 on).
#include <gtest/gtest.h>

#include "tests/e2e/StageMeasures.h"

namespace ts::testing {
namespace {

// ---- The perturbation itself ----

TEST(PerturbedScript, MovesEachPressTogetherWithinAFingersReach) {
  // A three-event drag and a two-event tap. Only four frames separate the release at 26 from the
  // press at 30, so a late first press and an early second one can collide, which exercises the
  // ordering checks below.
  const nlohmann::json script = nlohmann::json::parse(R"({"events": [
    {"frame": 20, "type": "down", "x": 300, "y": 500},
    {"frame": 23, "type": "move", "x": 310, "y": 505},
    {"frame": 26, "type": "up", "x": 310, "y": 505},
    {"frame": 30, "type": "down", "x": 100, "y": 200},
    {"frame": 31, "type": "up", "x": 100, "y": 200}]})");
  const auto original = PressesOf(script);
  ASSERT_EQ(original.size(), 2u);
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    const auto presses = PressesOf(PerturbedScript(script, seed));
    ASSERT_EQ(presses.size(), original.size()) << seed;
    std::int64_t lastUp = 0;
    for (std::size_t i = 0; i < presses.size(); ++i) {
      const Press& p = presses[i];
      const Press& o = original[i];
      ASSERT_EQ(p.events.size(), o.events.size());
      // The offset of the down event is the reference for the whole press. The loop below demands
      // exactly this offset from the other events, so the drag keeps its travel of 10 pixels
      // across and 5 down.
      const double dx = p.events[0]["x"].get<double>() - o.events[0]["x"].get<double>();
      const double dy = p.events[0]["y"].get<double>() - o.events[0]["y"].get<double>();
      EXPECT_LE(std::abs(dx), kNudgePixels);
      EXPECT_LE(std::abs(dy), kNudgePixels);
      for (std::size_t k = 0; k < p.events.size(); ++k) {
        EXPECT_EQ(p.events[k]["type"], o.events[k]["type"]);
        EXPECT_EQ(p.events[k]["x"].get<double>() - o.events[k]["x"].get<double>(), dx)
            << "moved together";
        EXPECT_EQ(p.events[k]["y"].get<double>() - o.events[k]["y"].get<double>(), dy)
            << "moved together";
        // The frames inside a press have to follow its new ends: when the hold from 20 to 26 is
        // shortened, the move at 23 must not land after the release.
        EXPECT_GE(p.events[k]["frame"].get<std::int64_t>(), p.Down());
        EXPECT_LE(p.events[k]["frame"].get<std::int64_t>(), p.Up());
      }
      // With lastUp starting at 0, the first press must start at frame 1 or later.
      EXPECT_GT(p.Down(), lastUp) << "a press starts after the previous release";
      // Up to three frames early or late, unless that would press before the previous release.
      EXPECT_TRUE(std::abs(p.Down() - o.Down()) <= kNudgeFrames || p.Down() == lastUp + 1) << seed;
      // The tap holds one frame, 30 to 31, so it has no room to shrink and can only keep its
      // length or grow.
      EXPECT_GE(p.Up() - p.Down(), 1) << "a hold lasts at least a frame";
      EXPECT_LE(std::abs((p.Up() - p.Down()) - (o.Up() - o.Down())), kNudgeFrames);
      lastUp = p.Up();
    }
  }
  EXPECT_EQ(PerturbedScript(script, 7), PerturbedScript(script, 7)) << "a seed gives one script";
  // Two seeds giving the same script would make the repeated plays below measure one play several
  // times.
  EXPECT_NE(PerturbedScript(script, 7), PerturbedScript(script, 8));
}

// ---- Fairness ----

constexpr int kRuns = 10;
// Out of kRuns plays, so two of the ten may fail.
constexpr int kMustClear = 8;

class Fairness : public ::testing::TestWithParam<int> {};

TEST_P(Fairness, SolutionClearsInAtLeastEightOfTenPerturbedPlays) {
  const int stage = GetParam();
  const auto script = ReadScript(SolutionPath(stage));
  // A press may start kNudgeFrames late and be held kNudgeFrames longer, so the budget grows by
  // twice that for each press. At three frames, ten presses add 60, and a delayed last drop still
  // gets its time to settle.
  const std::uint64_t frames =
      LastFrame(script) + kSettleFrames + kNudgeFrames * 2 * PressesOf(script).size();
  int cleared = 0;
  std::string failures;
  for (int run = 0; run < kRuns; ++run) {
    // Stage 7 uses seeds 7000 to 7009. Stages share no seed while there are at most 1000 runs, and
    // a seed named in the failure text gives the same script again.
    const std::uint32_t seed = static_cast<std::uint32_t>(stage * 1000 + run);
    const StageOutcome o = PlayStage(stage, PerturbedScript(script, seed), frames);
    // A play that did not run ends the test here, so it is not counted as a stage that failed to
    // clear.
    ASSERT_TRUE(o.ran) << o.output;
    if (o.Cleared()) {
      ++cleared;
    } else {
      failures += " seed " + std::to_string(seed) + (o.dead ? " (a block fell)" : "") +
                  " dropped " + std::to_string(o.dropped) + "/" + std::to_string(o.blocks) + ";";
    }
  }
  EXPECT_GE(cleared, kMustClear) << StageList()[static_cast<std::size_t>(stage)] << " cleared "
                                 << cleared << " of " << kRuns << ":" << failures;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, Fairness, ::testing::ValuesIn(StagesFrom(1)),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

// ---- Centre drops ----

class CentreDrop : public ::testing::TestWithParam<int> {};

TEST_P(CentreDrop, DroppingEveryBlockOnTheCentreLineDoesNotClear) {
  const int stage = GetParam();
  const std::string name = StageList()[static_cast<std::size_t>(stage)];
  // The first pass finds a press for each block on the centre line and records them as a script;
  // the second pass below plays that script from the start and judges the result.
  const ColumnPlay play = DropAllInColumn(stage, kCentreX);
  ASSERT_FALSE(play.stuck) << name
                           << ": the centre drops left a block undropped, which proves nothing:"
                           << play.log;
  if (play.dead) return;  // a block fell: not cleared
  const StageOutcome o = PlayStage(stage, play.script, LastFrame(play.script) + kSettleFrames);
  ASSERT_TRUE(o.ran) << o.output;
  // Without this, a replay that left a block undropped would count as not clearing and the test
  // would pass for the wrong reason.
  EXPECT_EQ(o.dropped, o.blocks);
  EXPECT_FALSE(o.Cleared()) << name << " clears with every block dropped on the centre line: "
                            << play.script.dump();
}

INSTANTIATE_TEST_SUITE_P(FromStage3, CentreDrop, ::testing::ValuesIn(StagesFrom(3)),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
}  // namespace ts::testing
