// The road of one play, end to end with a recorded input script on the Android platform: title,
// stage select, stage 1 cleared, next stage, a fail, a retry, another fail, back to stage select,
// the back key to the title and the back key again to quit.
#include <gtest/gtest.h>

#include "tests/e2e/Run.h"

namespace ts::testing {
namespace {

TEST(Road, TitleToStagesAndBackWithScenesMusicAndSoundsInOrder) {
  GameRun run;
  const auto r = run.Exec({"--headless", "--platform", "android", "--frames", "4000", "--input",
                           std::string(TS_SOURCE_DIR) + "/tests/e2e/scripts/road_of_one_play.json",
                           "--trace", run.PathOf("trace.jsonl")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto trace = run.ReadJsonLines("trace.jsonl");

  std::vector<std::string> loads, music, sounds;
  for (auto& t : trace) {
    if (t["event"] == "scene.load")
      loads.push_back(t["name"].get<std::string>() + ":" + t["mode"].get<std::string>());
    if (t["event"] == "audio.play") {
      const std::string clip = t["clip"];
      if (clip == "title" || clip.rfind("STAGE_PT", 0) == 0) {
        if (music.empty() || music.back() != clip) music.push_back(clip);
      } else if (clip == "SELECT_TAP_BUTTOM_SE" || clip == "BACK_BUTTOM_SE") {
        sounds.push_back(clip);
      }
    }
  }
  EXPECT_EQ(loads,
            (std::vector<std::string>{
                "NewTitle:single", "StageSelect:single", "StageCommon:single", "Stage_01:additive",
                "StageCommon:single", "Stage_02:additive", "StageCommon:single",
                "Stage_02:additive", "StageSelect:single", "NewTitle:single"}));
  // The title music goes on into stage 1; the next stage brings the stage music; stage select
  // brings the title music back.
  EXPECT_EQ(music, (std::vector<std::string>{"title", "STAGE_PT1", "title"}));
  EXPECT_EQ(sounds, (std::vector<std::string>{"SELECT_TAP_BUTTOM_SE", "SELECT_TAP_BUTTOM_SE",
                                              "SELECT_TAP_BUTTOM_SE", "SELECT_TAP_BUTTOM_SE",
                                              "BACK_BUTTOM_SE", "BACK_BUTTOM_SE"}));
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back()["event"], "quit");
  EXPECT_LT(trace.back()["frame"].get<int>(), 4000) << "the back key on the title should have quit";

  // Progress: stage 1 cleared, stage 2 open and still unbeaten.
  std::ifstream save(run.PathOf("data/Tumblestack Team.Tumblestack.savedata.json"));
  ASSERT_TRUE(save) << "no save file";
  std::string text((std::istreambuf_iterator<char>(save)), {});
  ASSERT_GE(text.size(), 3u);
  const auto file = nlohmann::json::parse(text.substr(3));
  const auto record = nlohmann::json::parse(file["values"][0].get<std::string>());
  EXPECT_EQ(record["BlockStatuses"][1], 2);
  EXPECT_EQ(record["BlockStatuses"][2], 1);

  std::vector<std::string> events;
  for (auto& e : run.ReadJsonLines("data/analytics.jsonl"))
    events.push_back(e["name"].get<std::string>() + ":" +
                     std::to_string(e["params"]["stage"].get<int>()));
  EXPECT_EQ(events, (std::vector<std::string>{"StageClear:1", "GameOver:2", "GameOver:2"}));
}

}  // namespace
}  // namespace ts::testing
