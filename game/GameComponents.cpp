#include "game/GameComponents.h"

#include "game/frame/BlockListCtrl.h"
#include "game/frame/ResultMenuCtrl.h"
#include "game/frame/SharedState.h"
#include "game/frame/StageData.h"
#include "game/frame/StageFlowCtrl.h"
#include "game/frame/StageLoader.h"
#include "game/frame/Template.h"

namespace ts::game {

void RegisterGameComponents(ComponentRegistry& r) {
  // frame
  r.Add<ShareData>("ShareData");
  r.Add<SceneListData>("SceneListData");
  r.Add<ShareObject>("ShareObject");
  r.Add<StageData>("StageData");
  r.Add<StageFlowCtrl>("StageFlowCtrl");
  r.Add<BlockListCtrl>("BlockListCtrl");
  r.Add<Template>("Template");
  r.Add<StageLoader>("StageLoader");
  r.Add<ResultMenuCtrl>("ResultMenuCtrl");
}

}  // namespace ts::game
