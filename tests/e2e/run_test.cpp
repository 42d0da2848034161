/*
 * Starts stage 1 headless for eight frames and follows its opening phases through one state dump
 * for each of the first seven. The same run's trace is then checked for the two scene loads that
 * open the stage, the common scene before the stage's own, and for the closing quit event.
 */
#include "tests/e2e/Run.h"

#include <gtest/gtest.h>

namespace ts::testing {
namespace {

TEST(GameRun, StagePhasesInTheDumpsOfTheFirstFrames) {
  GameRun run;
  std::vector<std::string> args{
      "--headless", "--stage", "1", "--frames", "8", "--trace", run.PathOf("trace.jsonl")};
  for (int f = 1; f <= 7; ++f) {
    args.push_back("--dump");
    args.push_back(std::to_string(f) + ":" + run.PathOf("d" + std::to_string(f) + ".json"));
  }
  const auto r = run.Exec(args);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Entry f - 1 belongs to frame f, as frames count from 1: LOAD lasts three frames, PRE_INIT and
  // INIT one each, and PLAY first shows in frame 6.
  const std::vector<std::string> expected{"LOAD", "LOAD", "LOAD", "PRE_INIT",
                                          "INIT", "PLAY", "PLAY"};
  for (int f = 1; f <= 7; ++f) {
    const auto dump = run.ReadJson("d" + std::to_string(f) + ".json");
    EXPECT_EQ(dump["frame"], f);
    const auto* data = FindComponent(dump, "StageData");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ((*data)["state"], expected[static_cast<std::size_t>(f - 1)]) << "frame " << f;
  }
  const auto trace = run.ReadJsonLines("trace.jsonl");
  std::vector<nlohmann::json> loads;
  for (auto& t : trace)
    if (t["event"] == "scene.load") loads.push_back(t);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0]["name"], "StageCommon");
  EXPECT_EQ(loads[0]["mode"], "single");
  EXPECT_EQ(loads[1]["name"], "Stage_01");
  EXPECT_EQ(loads[1]["mode"], "additive");
  EXPECT_EQ(loads[0]["frame"], 0) << "the stage is loaded before frame 1";
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back()["event"], "quit");
}

}  // namespace
}  // namespace ts::testing
