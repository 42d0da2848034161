// The mechanic card of a stage that brings in a new kind of object: shown before the first drop
// while the stage is not cleared; the first touch puts it away and drops nothing.
#include <gtest/gtest.h>

#include "tests/e2e/StageFairness.h"

namespace ts::testing {
namespace {

struct CardLook {
  bool found = false;
  bool active = false;
  int dropped = 0;
};

CardLook LookAt(const nlohmann::json& dump) {
  CardLook l;
  if (const nlohmann::json* card = FindObject(dump, "MechanicCard")) {
    l.found = true;
    l.active = (*card)["activeInHierarchy"].get<bool>();
  }
  l.dropped = OutcomeOf(dump).dropped;
  return l;
}

// A stage's play with one tap at frame 40 where the solution drops its first block, looked at
// before the tap and after it.
struct TapPlay {
  CardLook before;
  CardLook after;
};

TapPlay PlayTap(const GameRun& run, int stage, bool card) {
  const auto presses = PressesOf(ReadScript(SolutionPath(stage)));
  const nlohmann::json& at = presses.at(card ? 1 : 0).events.back();
  const double x = at["x"].get<double>();
  const double y = at["y"].get<double>();
  const nlohmann::json script = {{"events",
                                  {{{"frame", 40}, {"type", "down"}, {"x", x}, {"y", y}},
                                   {{"frame", 46}, {"type", "up"}, {"x", x}, {"y", y}}}}};
  run.dir.Write("tap.json", script.dump());
  const auto r =
      run.Exec({"--headless", "--stage", std::to_string(stage), "--input", run.PathOf("tap.json"),
                "--frames", "60", "--dump", "30:" + run.PathOf("before.json"), "--dump",
                "60:" + run.PathOf("after.json")});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return {LookAt(run.ReadJson("before.json")), LookAt(run.ReadJson("after.json"))};
}

class MechanicCard : public ::testing::TestWithParam<int> {};

TEST_P(MechanicCard, ShowsUntilTheFirstTouchWhichDropsNothing) {
  GameRun run;
  const TapPlay p = PlayTap(run, GetParam(), true);
  ASSERT_TRUE(p.before.found);
  EXPECT_TRUE(p.before.active) << "shown before the first drop";
  EXPECT_FALSE(p.after.active) << "the first touch puts it away";
  EXPECT_EQ(p.after.dropped, 0) << "the touch that puts it away drops nothing";
}

TEST_P(MechanicCard, StaysAwayOnceTheStageIsCleared) {
  const int stage = GetParam();
  GameRun run;  // one data directory: the clear is saved there
  const auto script = ReadScript(SolutionPath(stage));
  run.dir.Write("solution.json", script.dump());
  ASSERT_EQ(run.Exec({"--headless", "--stage", std::to_string(stage), "--input",
                      run.PathOf("solution.json"), "--frames",
                      std::to_string(LastFrame(script) + kSettleFrames)})
                .exitCode,
            0);
  const TapPlay p = PlayTap(run, stage, true);
  EXPECT_FALSE(p.before.active) << "a cleared stage shows no card";
  EXPECT_EQ(p.after.dropped, 1) << "so the first touch drops the first block";
}

// The stages where a kind of object first matters: balloons, lock blocks, the impact bomb, the
// timer bomb, the extending block and sloped ground.
INSTANTIATE_TEST_SUITE_P(NewKinds, MechanicCard, ::testing::Values(3, 4, 6, 7, 8, 11),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

TEST(MechanicCard, StagesWithoutANewKindShowNone) {
  for (int stage : {1, 2, 5, 9, 20}) {
    GameRun run;
    const TapPlay p = PlayTap(run, stage, false);
    EXPECT_FALSE(p.before.found) << stage;
    EXPECT_EQ(p.after.dropped, 1) << stage;
  }
}

}  // namespace
}  // namespace ts::testing
