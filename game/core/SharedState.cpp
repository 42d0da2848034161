#include "game/core/SharedState.h"

#include <algorithm>

#include "engine/assets/Registry.h"

namespace ts::game {

void ShareData::Describe(TypeBuilder<ShareData>& t) {
  t.Field("OpenStageNum", &ShareData::OpenStageNum);
}

namespace {

// Every slot names a stage's own scene, never one of the scene list's: a title played as stage 1
// would be a stage with no goal, and its clear would be saved as progress.
std::string CheckStageList(const SceneListData& d) {
  for (std::size_t i = 0; i < d.StageList.size(); ++i)
    if (!d.StageList[i].empty() &&  // "" is no scene: slot 0, a stage left out
        std::find(d.SceneList.begin(), d.SceneList.end(), d.StageList[i]) != d.SceneList.end())
      return "stage " + std::to_string(i) + " names \"" + d.StageList[i] +
             "\", a scene of the SceneList, not a stage";
  return {};
}

}  // namespace

void SceneListData::Describe(TypeBuilder<SceneListData>& t) {
  t.Field("SceneList", &SceneListData::SceneList)
      .FieldCheckedWithOthers("StageList", &SceneListData::StageList, CheckStageList);
}

}  // namespace ts::game
