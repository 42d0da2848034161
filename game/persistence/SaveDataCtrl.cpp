#include "game/persistence/SaveDataCtrl.h"

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "game/core/SharedState.h"
#include "game/persistence/SaveStore.h"
#include "game/persistence/StatusListGrowth.h"

namespace ts::game {

void SaveDataCtrl::Describe(TypeBuilder<SaveDataCtrl>& t) {
  t.State("localSaveData", &SaveDataCtrl::localSaveData)
      .Operation("Excute_Save", &SaveDataCtrl::Excute_Save)
      .Operation("Excute_Delete", &SaveDataCtrl::Excute_Delete)
      .Operation("Excute_Reset", &SaveDataCtrl::Excute_Reset);
}

void SaveDataCtrl::OnCreate() {
  // Deliberately not MonoSingleton::OnCreate: this class has its own creation step.
  localSaveData = SaveStore::Get().ReadRecord(SAVE_KEY, LocalSaveData{});
  // A first run is initialised in memory only; it reaches the file at the first Excute_Save.
  if (!localSaveData.isInit) InitSaveData();
  GrowStatusesToStageList(localSaveData.BlockStatuses, SceneListData::instance()->StageList.size());
}

void SaveDataCtrl::InitSaveData() {
  localSaveData.isInit = true;
  localSaveData.latestClearStageIndex = 0;
  // One status per stage slot; a later read grows it to a longer stage list, never shrinks it.
  localSaveData.BlockStatuses.assign(SceneListData::instance()->StageList.size(), BLOCK_LOCKED);
  // Stage numbers start at 1; a list without slot 1 has no stage to open.
  if (localSaveData.BlockStatuses.size() > 1) localSaveData.BlockStatuses[1] = BLOCK_OPEN;
  localSaveData.playTime = TimeSpan{};
  localSaveData.lastStageTime = TimeSpan{};
  Log::Info("playTime : " + ToString(localSaveData.playTime));
}

void SaveDataCtrl::Excute_Save() {
  SaveStore& store = SaveStore::Get();
  store.WriteRecord(SAVE_KEY, localSaveData);
  store.Save();
}

void SaveDataCtrl::Excute_Delete() {
  SaveStore::Get().Clear();
}

void SaveDataCtrl::Excute_Reset() {
  SaveStore::Get().Clear();
  localSaveData = LocalSaveData{};
  InitSaveData();
  Excute_Save();
}

TimeSpan SaveDataCtrl::GetStageClearTime() {
  const TimeSpan sinceLastClear = localSaveData.playTime - localSaveData.lastStageTime;
  localSaveData.lastStageTime = localSaveData.playTime;
  return sinceLastClear;
}

}  // namespace ts::game
