/*
 * Sets the record up once, by fetching the shared block list from the tagged holder. OnFrame tries
 * the phase gate each frame, and Init closes it by setting isInit.
 */
#include "game/core/StageData.h"

#include "engine/assets/Registry.h"
#include "game/core/BlockListCtrl.h"
#include "game/core/PhaseGate.h"

namespace ts::game {

void StageData::Describe(TypeBuilder<StageData>& t) {
  t.Field("StartTiming", &StageData::StartTiming)
      .Field("EndTiming", &StageData::EndTiming)
      .State("isInit", &StageData::isInit)
      .State("state", &StageData::state)
      .State("DropIndex", &StageData::DropIndex)
      .StateFn("blockList", [](const StageData& d) { return WriteBlockList(d.blockList); })
      .State("isDead", &StageData::isDead)
      .State("isClear", &StageData::isClear)
      .Operation("Init", &StageData::Init)
      .Operation("DataLoad", &StageData::DataLoad);
}

// If the holder or its controller is not found, blockList keeps its earlier value.
void StageData::DataLoad() {
  GameObject* holder = GetEngine().FindWithTag("StageData");
  if (!holder) return;
  if (auto* ctrl = holder->GetComponentInChildren<BlockListCtrl>(true))
    blockList = ctrl->GetBlockList();
}

void StageData::Init() {
  DataLoad();
  // Set even when DataLoad found nothing, so the gate does not try again.
  isInit = true;
}

void StageData::OnFrame() {
  // With state and StartTiming both at their default NONE, the gate opens on the first frame.
  PassPhaseGate(isInit, state, StartTiming, [this] { Init(); });
}

}  // namespace ts::game
