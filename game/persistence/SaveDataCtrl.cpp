#include "game/persistence/SaveDataCtrl.h"

#include <algorithm>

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
  SaveStore& store = SaveStore::Get();
  std::string damaged;
  localSaveData = store.ReadRecord(SAVE_KEY, LocalSaveData{}, [&](const nlohmann::json& j) {
    return ReadLocalSaveData(j, damaged);
  });
  const std::size_t stageSlots = SceneListData::instance()->StageList.size();
  if (!localSaveData.isInit && RecordsProgress(localSaveData)) {
    // Starting over is the rule, but clears are not thrown away unseen: the file is kept.
    store.SetAsideDamaged(SAVE_KEY, "isInit is false, yet it records clears");
    localSaveData = LocalSaveData{};
  } else if (localSaveData.isInit && !damaged.empty()) {
    store.KeepFileAside(SAVE_KEY, damaged, "the rest of the progress is kept");
    store.WriteRecord(SAVE_KEY, localSaveData);
  }
  // A first run is initialised in memory only; it reaches the file at the first Excute_Save.
  if (!localSaveData.isInit) InitSaveData();
  GrowStatusesToStageList(localSaveData.BlockStatuses, stageSlots);
}

bool SaveDataCtrl::RecordsProgress(const LocalSaveData& r) {
  return std::any_of(r.BlockStatuses.begin(), r.BlockStatuses.end(),
                     [](std::int32_t s) { return s == BLOCK_CLEARED; });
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
