/*
 * Finds the scene names a run starts with and loads a chosen stage. The first scene comes from
 * game.json; a stage start takes the common stage scene from the persistent template's JSON, loads
 * it alone, then adds the stage's own scene. That order matters, because the stage list and the
 * current stage number live in singletons that are reached once the common scene is loaded.
 */
#include "game/GameStart.h"

#include <cstddef>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "game/core/SharedState.h"
#include "game/scenes/SceneChange.h"

namespace ts::game {
namespace {

// The persistent object, placed in every scene; its SceneListData holds the scene lists.
constexpr const char* kPersistentTemplate = "templates/Persistent";

// The scene list's common stage scene as the persistent template authors it.
std::string CommonStageScene(AssetStore& assets) {
  const std::string file = std::string(kPersistentTemplate) + ".json";
  const auto tmpl = assets.Load<ObjectTemplate>(kPersistentTemplate);
  if (!tmpl) throw ContentError(file, "", "", "missing (it names the common stage scene)");
  const nlohmann::json& root = tmpl->root;
  const std::string object = root.is_object() ? root.value("name", "") : "";
  const auto components = root.is_object() ? root.find("components") : root.end();
  if (components != root.end() && components->is_array()) {
    for (const auto& c : *components) {
      // Other component types are passed over; the first SceneListData decides, either returning
      // its scene name or throwing.
      if (!c.is_object() || c.value("type", "") != "SceneListData") continue;
      const auto list = c.find("SceneList");
      const auto at = static_cast<std::size_t>(SceneChange::STAGE_COMMON_SCENE_INDEX);
      if (list != c.end() && list->is_array() && list->size() > at && (*list)[at].is_string() &&
          !(*list)[at].get<std::string>().empty())
        return (*list)[at].get<std::string>();
      throw ContentError(file, object, "SceneListData.SceneList",
                         "expected the common stage scene at element " + std::to_string(at));
    }
  }
  throw ContentError(file, object, "SceneListData", "missing (it names the common stage scene)");
}

}  // namespace

GameConfig LoadGameConfig(AssetStore& assets) {
  const std::string file = "game.json";
  auto text = assets.Files().ReadText(file);
  if (!text) throw ContentError(file, "", "", "missing (it names the first scene)");
  const auto j = ParseContentJson(*text, file);
  // contains is false for a root that is not an object, so such a file gets this error too.
  if (!j.contains("firstScene") || !j["firstScene"].is_string())
    throw ContentError(file, "", "firstScene", "expected a scene name");
  GameConfig c;
  c.firstScene = j["firstScene"].get<std::string>();
  return c;
}

void LaunchStage(Engine& engine, AssetStore& assets, int stage) {
  engine.LoadScene(CommonStageScene(assets), LoadMode::Single);
  const auto& stages = SceneListData::instance()->StageList;
  // Element 0 is not a stage: a list of 31 entries allows 1 to 30. The common scene is already
  // loaded when this throws.
  if (stage < 1 || stage >= static_cast<int>(stages.size()))
    throw BadStageNumber("--stage: no stage " + std::to_string(stage) +
                         " (the stage list holds 1 to " +
                         std::to_string(static_cast<int>(stages.size()) - 1) + ")");
  // Set before the additive load, so that whatever the stage scene creates can already read the
  // number.
  ShareData::instance()->OpenStageNum = stage;
  engine.LoadScene(stages[static_cast<std::size_t>(stage)], LoadMode::Additive);
}

}  // namespace ts::game
