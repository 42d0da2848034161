/*
 * Loads the scene list's first entry, or leaves the loaded scenes as they are.
 */
#include "game/debug/TitleLanding.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/SharedState.h"

namespace ts::game {

void LoadTitleAlone(Engine& engine) {
  const auto& scenes = SceneListData::instance()->SceneList;
  // The list is tested first because front() on an empty vector is undefined.
  if (scenes.empty() || scenes.front().empty()) {
    Log::Info("Debug: no title scene in the scene list; no scene is loaded");
    return;
  }
  engine.LoadScene(scenes.front(), LoadMode::Single);
}

}  // namespace ts::game
