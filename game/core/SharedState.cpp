#include "game/core/SharedState.h"

#include "engine/assets/Registry.h"

namespace ts::game {

void ShareData::Describe(TypeBuilder<ShareData>& t) {
  t.Field("OpenStageNum", &ShareData::OpenStageNum);
}

void SceneListData::Describe(TypeBuilder<SceneListData>& t) {
  t.Field("SceneList", &SceneListData::SceneList).Field("StageList", &SceneListData::StageList);
}

}  // namespace ts::game
