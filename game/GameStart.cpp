#include "game/GameStart.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "game/core/SharedState.h"

namespace ts::game {

GameConfig LoadGameConfig(AssetStore& assets) {
  const std::string file = "game.json";
  auto text = assets.Files().ReadText(file);
  if (!text) throw ContentError(file, "", "", "missing (it names the first scene)");
  const auto j = ParseContentJson(*text, file);
  GameConfig c;
  for (const char* key : {"firstScene", "stageCommonScene"}) {
    if (!j.contains(key) || !j[key].is_string())
      throw ContentError(file, "", key, "expected a scene name");
  }
  c.firstScene = j["firstScene"].get<std::string>();
  c.stageCommonScene = j["stageCommonScene"].get<std::string>();
  return c;
}

void LaunchStage(Engine& engine, const GameConfig& config, int stage) {
  engine.LoadScene(config.stageCommonScene, LoadMode::Single);
  const auto& stages = SceneListData::instance()->StageList;
  if (stage < 1 || stage >= static_cast<int>(stages.size()))
    throw BadStageNumber("--stage: no stage " + std::to_string(stage) +
                         " (the stage list holds 1 to " +
                         std::to_string(static_cast<int>(stages.size()) - 1) + ")");
  ShareData::instance()->OpenStageNum = stage;
  engine.LoadScene(stages[static_cast<std::size_t>(stage)], LoadMode::Additive);
}

}  // namespace ts::game
