// The command line's --stage and the stage buttons enter a stage through the same scenes: the
// ones the persistent template's scene list names, whatever the common stage scene is called.
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "game/GameStart.h"
#include "tests/scenario/scenes/ScenesWorld.h"

namespace ts::testing {
namespace {

// Runs once with the usual name of the common scene and once with another, so a name fixed in the
// code instead of read from the scene list would fail the second pass.
TEST(StageEntry, TheCommandLineAndTheStageButtonsLoadTheSameScenes) {
  for (const char* common : {"StageCommon", "Common_Renamed"}) {
    SCOPED_TRACE(common);
    std::vector<std::string> byButton;
    {
      ScenesWorld s(Platform::Android, BackKeyObject::PerScene, common);
      s.Start("StageSelect");
      s.Tap("Stage3");
      s.UntilSettled();
      byButton = s.LoadedScenes();
    }
    // The world of the button run ends with the block above. Only its copied scene list is kept,
    // so the scenes counted here come from the command line's path alone.
    ScenesWorld s(Platform::Android, BackKeyObject::PerScene, common);
    game::LaunchStage(s.E(), *s.w.assets, 3);  // the world's content has no game.json
    EXPECT_EQ(s.LoadedScenes(), byButton);
    // Pins the list itself, because the comparison above would also hold if both ways had loaded
    // nothing.
    EXPECT_EQ(byButton, (std::vector<std::string>{common, "Stage_03"}));
    EXPECT_EQ(game::ShareData::instance()->OpenStageNum, 3);
  }
}

// The list written here stops after two scenes, while the common scene is the third entry. The
// error has to name both the file and the field, so that an author can find the short list.
TEST(StageEntry, ACommandLineStageNeedsTheCommonSceneInTheTemplate) {
  ScenesWorld s;
  s.w.Write("templates/Persistent.json",
            R"({"name": "P", "components": [{"type": "SceneListData", "SceneList": ["T", "S"]}]})");
  try {
    game::LaunchStage(s.E(), *s.w.assets, 3);
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("templates/Persistent.json"), std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("SceneListData.SceneList"), std::string::npos) << e.what();
  }
  EXPECT_EQ(s.E().SceneCount(), 0) << "nothing loaded";
}

// Tries each of the three scene-list names as stage 2 while launching stage 1, whose own entry is
// good. The launch must still fail: the whole stage list is checked, not just the stage asked for.
TEST(StageEntry, AStageListNamingASceneOfTheSceneListIsAContentError) {
  for (const char* named : {"NewTitle", "StageSelect", "StageCommon"}) {
    ScenesWorld s;
    s.w.Write("templates/Persistent.json",
              std::string(R"({"name": "P", "components": [{"type": "SceneListData", )"
                          R"("SceneList": ["NewTitle", "StageSelect", "StageCommon"], )"
                          R"("StageList": ["", "Stage_01", ")") +
                  named + R"("]}]})");
    try {
      game::LaunchStage(s.E(), *s.w.assets, 1);
      ADD_FAILURE() << named << ": played";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "templates/Persistent.json") << e.what();
      EXPECT_NE(std::string(e.what()).find("stage 2 names \"" + std::string(named) + "\""),
                std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace ts::testing
