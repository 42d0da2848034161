#include "game/frame/ResultMenuCtrl.h"

#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "game/audio/AudioManager.h"
#include "game/core/SharedState.h"
#include "game/core/StageData.h"
#include "game/frame/StageEnd.h"
#include "game/persistence/LocalSaveData.h"
#include "game/persistence/SaveDataCtrl.h"
#include "game/services/AdController.h"
#include "game/services/MetrixAnalytics.h"
#include "sdk/analytics/Analytics.h"

namespace ts::game {

void ResultMenuCtrl::Describe(TypeBuilder<ResultMenuCtrl>& t) {
  t.Field("Prefab_AllCleraWindow", &ResultMenuCtrl::Prefab_AllCleraWindow)
      .Field("Prefab_CleraWindow", &ResultMenuCtrl::Prefab_CleraWindow)
      .Field("Prefab_GameOverWindow", &ResultMenuCtrl::Prefab_GameOverWindow)
      .State("result", &ResultMenuCtrl::result)
      .Operation("NextStage", &ResultMenuCtrl::NextStage)
      .Operation("ToSelectMenu", &ResultMenuCtrl::ToSelectMenu);
}

void ResultMenuCtrl::OnStart() {
  // The two windows this stage can open: its clear window and the fail window.
  if (const ObjectTemplate* clear = ClearWindowTemplate(ShareData::instance()->OpenStageNum))
    clearAssets_ = PreloadTemplate(GetEngine(), *clear);
  if (const ObjectTemplate* fail = Prefab_GameOverWindow.get())
    failAssets_ = PreloadTemplate(GetEngine(), *fail);
  if (auto* render = GetEngine().Module<RenderSystem>()) render->PrepareSprites(failAssets_);
  // Their jingles too, so the frame a window opens in decodes no sound.
  // (Only with a manager running: a lookup here would make a temporary one.)
  if (AudioManager::HasInstance()) {
    AudioManager::instance()->PrepareSE(CLEAR_JINGLE);
    AudioManager::instance()->PrepareSE(FAIL_JINGLE);
  }
}

void ResultMenuCtrl::PrepareClear() {
  if (auto* render = GetEngine().Module<RenderSystem>()) render->PrepareSprites(clearAssets_);
  StartTask(PrepareAdvertSoon());
}

Task ResultMenuCtrl::PrepareAdvertSoon() {
  co_await WaitSeconds{ADVERT_PREPARE_DELAY};
  // Found, not looked up: the lookup would make a temporary controller where there is none.
  if (auto* ads = GetEngine().FindComponent<AdController>()) ads->PrepareInterstitial();
}

void ResultMenuCtrl::Excute() {
  Log::Info("call excute");
  if (result != RESULT::NONE) {
    Log::Warning("ResultMenuCtrl: the stage already has its result; a second call changes nothing");
    return;
  }
  const StageData* data = StageData::instance();
  const std::int32_t stageNum = ShareData::instance()->OpenStageNum;
  // Each flag sends its own event, clear first; a fail decides over a clear reached in the same
  // moment.
  std::string jingle;
  if (data->isClear) {
    SendOutcomeEvent(CLEAR_EVENT, stageNum);
    result = RESULT::SUCCESS;
    jingle = CLEAR_JINGLE;
  }
  if (data->isDead) {
    SendOutcomeEvent(FAIL_EVENT, stageNum);
    result = RESULT::FAILURE;
    jingle = FAIL_JINGLE;
  }
  if (result == RESULT::NONE) {
    Log::Warning("ResultMenuCtrl: the stage ended neither cleared nor failed; no result window");
    return;
  }
  if (const ObjectTemplate* window = WindowTemplate(stageNum)) {
    OpenWindow(*window, jingle);
    // A fail has had no countdown: the advert that follows its window is readied now.
    if (result == RESULT::FAILURE) StartTask(PrepareAdvertSoon());
  } else {
    Log::Error(std::string("ResultMenuCtrl: no window template for ") +
               (result == RESULT::SUCCESS ? "a clear" : "a fail") + "; the result shows nothing");
  }

  MetrixAnalytics::StageEnd();
  if (result == RESULT::SUCCESS) {
    MetrixAnalytics::ThrowClearTime(stageNum);
    Save();
  }
}

void ResultMenuCtrl::SendOutcomeEvent(const char* eventName, std::int32_t stageNum) {
  Analytics* analytics = GetEngine().Module<Analytics>();
  if (!analytics) {
    Log::Warning(std::string("ResultMenuCtrl: no analytics service; \"") + eventName +
                 "\" not sent");
    return;
  }
  // The service's answer is not looked at: a failure to record never stops the game.
  analytics->CustomEvent(eventName, {{STAGE_PARAM, static_cast<std::int64_t>(stageNum)}});
}

const ObjectTemplate* ResultMenuCtrl::WindowTemplate(std::int32_t stageNum) const {
  if (result == RESULT::FAILURE) return Prefab_GameOverWindow.get();
  return ClearWindowTemplate(stageNum);
}

const ObjectTemplate* ResultMenuCtrl::ClearWindowTemplate(std::int32_t stageNum) const {
  const auto stageSlots = static_cast<std::int64_t>(SceneListData::instance()->StageList.size());
  const bool lastStage = static_cast<std::int64_t>(stageNum) + 1 >= stageSlots;
  return lastStage ? Prefab_AllCleraWindow.get() : Prefab_CleraWindow.get();
}

void ResultMenuCtrl::OpenWindow(const ObjectTemplate& window, const std::string& jingle) {
  Engine& engine = GetEngine();
  GameObject* canvas = engine.FindObject(FRONT_CANVAS_NAME);
  if (!canvas)
    Log::Error(
        "ResultMenuCtrl: no object named \"FrontCanvas\"; the window opens at the scene root");
  // Placed by its template's own placement relative to the canvas.
  GameObject& opened = ts::Instantiate(engine, window, canvas, false);
  opened.SetActive(true);
  StageEnd* end = opened.GetComponent<StageEnd>();
  if (!end) {
    Log::Error("ResultMenuCtrl: the window " + window.path +
               " has no StageEnd; its buttons never show");
    return;
  }
  end->PlayStageEndSe(jingle);
}

void ResultMenuCtrl::Save() {
  const std::int32_t stageNum = ShareData::instance()->OpenStageNum;
  std::vector<std::int32_t>& statuses = SaveDataCtrl::instance()->localSaveData.BlockStatuses;
  const auto count = static_cast<std::int64_t>(statuses.size());
  if (stageNum < 0 || stageNum >= count) {
    // A stage number beyond the status list, which grows to the stage list when the save is read.
    Log::Warning("ResultMenuCtrl: stage " + std::to_string(stageNum) +
                 " has no saved status (the save holds " + std::to_string(count) +
                 "); its clear is not recorded");
  } else {
    const auto index = static_cast<std::size_t>(stageNum);
    statuses[index] = BLOCK_CLEARED;
    // Opens the next stage only when it was locked: a cleared one stays cleared.
    if (index + 1 < statuses.size() && statuses[index + 1] == BLOCK_LOCKED)
      statuses[index + 1] = BLOCK_OPEN;
  }
  SaveDataCtrl::instance()->Excute_Save();
}

void ResultMenuCtrl::NextStage() {
  Log::Info("f");
}

void ResultMenuCtrl::ToSelectMenu() {}

}  // namespace ts::game
