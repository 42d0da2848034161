// Every shipped stage is solvable: its solution input script, played headless, clears it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/Run.h"

namespace ts::testing {
namespace {

// The stage scene names by stage number, as the persistent object's scene list holds them.
std::vector<std::string> StageList() {
  std::ifstream in(std::string(TS_CONTENT_DIR) + "/templates/Persistent.json");
  const auto j = nlohmann::json::parse(in);
  for (auto& c : j["components"])
    if (c["type"] == "SceneListData") return c["StageList"].get<std::vector<std::string>>();
  return {};
}

std::uint64_t LastFrame(const nlohmann::json& script) {
  std::uint64_t last = 0;
  for (auto& e : script["events"]) last = std::max<std::uint64_t>(last, e["frame"].get<std::uint64_t>());
  return last;
}

class Solutions : public ::testing::TestWithParam<int> {};

TEST_P(Solutions, ScriptClearsTheStageWithoutLosingABlock) {
  const int stage = GetParam();
  const std::string name = StageList()[static_cast<std::size_t>(stage)];
  const std::string script = std::string(TS_CONTENT_DIR) + "/solutions/" + name + ".json";
  ASSERT_TRUE(std::filesystem::exists(script)) << "no solution script for " << name;
  std::ifstream in(script);
  const auto events = nlohmann::json::parse(in);
  // The settle countdown takes five seconds after the last drop; give it six.
  const std::uint64_t frames = LastFrame(events) + 6 * 60;

  GameRun run;
  const auto r = run.Exec({"--headless", "--stage", std::to_string(stage), "--input", script, "--frames",
                           std::to_string(frames), "--dump", "last:" + run.PathOf("last.json")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto dump = run.ReadJson("last.json");
  const auto* data = FindComponent(dump, "StageData");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ((*data)["isClear"], true) << name;
  EXPECT_EQ((*data)["isDead"], false) << name;
  EXPECT_EQ((*data)["DropIndex"], (*data)["blockList"].size()) << name << ": not every block was dropped";
  // No block lost: every block of the list is still in play, but a bomb that went off, which
  // leaves play by design.
  const auto wentOff = [](const nlohmann::json& o) {
    for (auto& c : o["components"])
      if (c.value("isExplosioned", false)) return true;
    return false;
  };
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& objs) {
    for (auto& o : objs) {
      if (o["tag"] == "Block" && !wentOff(o)) {
        EXPECT_TRUE(o["activeInHierarchy"].get<bool>()) << name << ": " << o["name"];
      }
      walk(o["children"]);
    }
  };
  for (auto& s : dump["scenes"]) walk(s["objects"]);
}

std::vector<int> ShippedStages() {
  std::vector<int> stages;
  const auto list = StageList();
  for (std::size_t n = 1; n < list.size(); ++n) stages.push_back(static_cast<int>(n));
  return stages;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, Solutions, ::testing::ValuesIn(ShippedStages()),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
}  // namespace ts::testing
