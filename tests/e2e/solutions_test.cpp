// Every shipped stage is solvable: its solution input script, played headless, clears it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/StagePlays.h"

namespace ts::testing {
namespace {

class Solutions : public ::testing::TestWithParam<int> {};

TEST_P(Solutions, ScriptClearsTheStageWithoutLosingABlock) {
  const int stage = GetParam();
  const std::string name = StageList()[static_cast<std::size_t>(stage)];
  const std::string script = std::string(TS_CONTENT_DIR) + "/solutions/" + name + ".json";
  ASSERT_TRUE(std::filesystem::exists(script)) << "no solution script for " << name;
  std::ifstream in(script);
  const auto events = nlohmann::json::parse(in);
  const std::uint64_t frames = LastFrame(events) + kSettleFrames;

  GameRun run;
  const auto r =
      run.Exec({"--headless", "--stage", std::to_string(stage), "--input", script, "--frames",
                std::to_string(frames), "--dump", "last:" + run.PathOf("last.json")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto dump = run.ReadJson("last.json");
  const auto* data = FindComponent(dump, "StageData");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ((*data)["isClear"], true) << name;
  EXPECT_EQ((*data)["isDead"], false) << name;
  EXPECT_EQ((*data)["DropIndex"], (*data)["blockList"].size())
      << name << ": not every block was dropped";
  // No block lost: every block of the list is still in play, but a bomb that went off, which
  // leaves play by design.
  const auto wentOff = [](const nlohmann::json& o) {
    for (auto& c : o["components"])
      if (c.value("isExplosioned", false)) return true;
    return false;
  };
  ForEachObject(dump, [&](const nlohmann::json& o, const std::string&) {
    if (o["tag"] == "Block" && !wentOff(o)) {
      EXPECT_TRUE(o["activeInHierarchy"].get<bool>()) << name << ": " << o["name"];
    }
  });
}

INSTANTIATE_TEST_SUITE_P(EveryStage, Solutions, ::testing::ValuesIn(StagesFrom(1)),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
}  // namespace ts::testing
