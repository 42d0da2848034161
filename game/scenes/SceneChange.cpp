#include "game/scenes/SceneChange.h"

#include <utility>

#include "engine/assets/ContentError.h"
#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderSystem.h"
#include "game/audio/AudioManager.h"
#include "game/core/SharedState.h"
#include "game/scenes/AndroidReturn.h"
#include "game/scenes/Fade.h"

namespace ts::game {

namespace {

// The scene SceneList holds at `index`, or null when the list has no such (named) entry.
const std::string* SceneListEntry(std::int32_t index) {
  const auto& list = SceneListData::instance()->SceneList;
  if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return nullptr;
  const std::string& name = list[static_cast<std::size_t>(index)];
  return name.empty() ? nullptr : &name;
}

void LogNotStarted(const std::string& why) {
  Log::Info("SceneChange: " + why + "; no transition is started");
}

}  // namespace

void SceneChange::Describe(TypeBuilder<SceneChange>& t) {
  t.Field("StageNum", &SceneChange::StageNum)
      .StateFn("isLoading", [](const SceneChange&) { return isLoading; })
      .Operation("ChangeScene", static_cast<void (SceneChange::*)()>(&SceneChange::ChangeScene))
      .Operation("ChangeScene_toBack", &SceneChange::ChangeScene_toBack)
      .Operation("ChangeReturn", &SceneChange::ChangeReturn)
      .Operation("ChangeScene_toStage",
                 static_cast<void (SceneChange::*)()>(&SceneChange::ChangeScene_toStage))
      .Operation("NextStage_toNextStage", &SceneChange::NextStage_toNextStage)
      .Operation("RetryStage", &SceneChange::RetryStage);
}

// ---------------------------------------------------------------- scene changes

void SceneChange::ChangeScene() {
  ChangeScene(false);
}

void SceneChange::ChangeScene_toBack() {
  ChangeScene(true);
}

void SceneChange::ChangeReturn() {
  Log::Info("Tap a Return Button");
  ChangeScene_toBack();
}

void SceneChange::ChangeScene(bool toBack) {
  if (isLoading) return;
  // Checked before anything starts, so a bad index leaves no transition hanging.
  if (!SceneListEntry(StageNum)) {
    LogNotStarted("no scene " + std::to_string(StageNum) + " in the scene list");
    return;
  }
  Fade* fade = FindFade(GetEngine());
  if (!fade) return;

  isLoading = true;
  if (toBack) {
    PlayBackSe();
  } else {
    PlaySelectSe();
  }
  // The music starts changing now, while the screen is still visible.
  PlayTitleBgm();
  fade->FadeOut(FADE_OUT_TIME, [self = Ref<SceneChange>(this), fade] {
    // Runs on the fade of the persistent overlay. This SceneChange is normally still there (it
    // goes with its scene only at the end of this frame), but nothing else keeps it alive.
    Log::Info("FadeOut ");
    Engine& engine = fade->GetEngine();
    // StageNum is read now rather than at the tap.
    const std::string* scene = self ? SceneListEntry(self->StageNum) : nullptr;
    if (scene) {
      engine.LoadScene(*scene, LoadMode::Single);
    } else {
      Log::Info("SceneChange: the scene to load is gone; the screen is uncovered again");
    }
    DisableReturn(engine);
    FadeInAndFinish(fade);
  });
}

// ---------------------------------------------------------------- stage loads

void SceneChange::ChangeScene_toStage() {
  if (isLoading) return;
  SceneNames names;
  if (!StageScenes(StageNum, names) || !FindFade(GetEngine())) return;
  ShareData::instance()->OpenStageNum = StageNum;
  ChangeScene_toStage(std::move(names), [this](SceneNames n) { LoadStage(std::move(n)); });
}

void SceneChange::NextStage_toNextStage() {
  if (isLoading) return;
  const std::int32_t next = ShareData::instance()->OpenStageNum + 1;
  SceneNames names;
  if (!StageScenes(next, names) || !FindFade(GetEngine())) return;
  ShareData::instance()->OpenStageNum = next;
  ChangeScene_toStage(std::move(names), [this](SceneNames n) { LoadStage(std::move(n)); });
  PlayStageBgm(next);
}

void SceneChange::RetryStage() {
  if (isLoading) return;
  // The stage's own scene is the one loaded on top of the common stage scene.
  const Scene* stage = GetEngine().SceneAt(1);
  const std::string* common = SceneListEntry(STAGE_COMMON_SCENE_INDEX);
  if (!stage || !common) {
    LogNotStarted(!stage ? "no stage scene is loaded to retry"
                         : "no common stage scene in the scene list");
    return;
  }
  if (!FindFade(GetEngine())) return;
  ChangeScene_toStage(SceneNames{*common, stage->name},
                      [this](SceneNames n) { LoadStage(std::move(n)); });
}

bool SceneChange::StageScenes(std::int32_t stageNumber, SceneNames& out) const {
  const auto& stages = SceneListData::instance()->StageList;
  // Stage numbers start at 1: slot 0 holds no stage.
  if (stageNumber < 1 || stageNumber >= static_cast<std::int32_t>(stages.size()) ||
      stages[static_cast<std::size_t>(stageNumber)].empty()) {
    LogNotStarted("no stage " + std::to_string(stageNumber) + " in the stage list");
    return false;
  }
  const std::string* common = SceneListEntry(STAGE_COMMON_SCENE_INDEX);
  if (!common) {
    LogNotStarted("no common stage scene in the scene list");
    return false;
  }
  out = {*common, stages[static_cast<std::size_t>(stageNumber)]};
  return true;
}

void SceneChange::ChangeScene_toStage(SceneNames a_loadSceneNames,
                                      std::function<void(SceneNames)> a_fadeWhileCallback) {
  isLoading = true;
  Fade* fade = FindFade(GetEngine());
  if (!fade) {
    isLoading = false;
    return;
  }
  StartTask(PreloadAhead(a_loadSceneNames));
  // No sound at the tap: the select sound of a stage load comes with the covered screen.
  fade->FadeOut(
      FADE_OUT_TIME, [self = Ref<SceneChange>(this), fade, names = std::move(a_loadSceneNames),
                      callback = std::move(a_fadeWhileCallback)] {
        if (!self) {
          Log::Info("SceneChange: the stage load lost its button; the screen is uncovered again");
          FadeInAndFinish(fade);
          return;
        }
        self->PlaySelectSe();
        callback(names);
      });
}

void SceneChange::LoadStage(SceneNames a_loadSceneNames) {
  std::function<void()> load = [this, names = std::move(a_loadSceneNames)] {
    Engine& engine = GetEngine();
    Fade* fade = FindFade(engine);
    // The common stage scene alone first, so it is the active scene; the stage's own on top.
    engine.LoadScene(names[0], LoadMode::Single);
    engine.LoadScene(names[1], LoadMode::Additive);
    // The store's cache keeps the preloaded assets until the new scene holds them.
    ahead_.clear();
    DisableReturn(engine);
    FadeInAndFinish(fade);
  };
  // A SceneChange that cannot run tasks (switched off meanwhile) loads at once rather than
  // leaving the transition unfinished.
  if (!StartTask(ChangeImageAd(load))) load();
}

Task SceneChange::PreloadAhead(SceneNames a_names) {
  RenderSystem* render = GetEngine().Module<RenderSystem>();
  if (!render || !render->HasWindow()) co_return;
  for (const std::string& name : a_names) {
    co_await NextFrame{};
    try {
      AssetStore::Held held = PreloadScene(GetEngine(), name);
      render->PrepareSprites(held);
      ahead_.insert(ahead_.end(), held.begin(), held.end());
    } catch (const ContentError&) {
      co_return;  // the load itself reports it
    }
  }
}

Task SceneChange::ChangeImageAd(std::function<void()> a_callback) {
  // Two frames with the screen covered before the load.
  co_await NextFrame{};
  co_await NextFrame{};
  a_callback();
}

// ---------------------------------------------------------------- shared steps

Fade* SceneChange::FindFade(Engine& engine) {
  GameObject* canvas = engine.FindObject(FADE_OBJECT_NAME);
  Fade* fade = canvas ? canvas->GetComponent<Fade>() : nullptr;
  if (!fade) LogNotStarted(std::string("no \"") + FADE_OBJECT_NAME + "\" with a Fade");
  return fade;
}

void SceneChange::DisableReturn(Engine& engine) {
  if (GameObject* o = engine.FindObject(RETURN_OBJECT_NAME))
    if (auto* handler = o->GetComponent<AndroidReturn>()) handler->canReturn = false;
}

void SceneChange::FadeInAndFinish(Fade* fade) {
  if (!fade) {
    isLoading = false;
    return;
  }
  fade->FadeIn(FADE_IN_TIME, [] { isLoading = false; });
}

// ---------------------------------------------------------------- sounds and music

void SceneChange::PlaySelectSe() {
  AudioManager::instance()->PlaySE(SELECT_SE, 0.0f);
}

void SceneChange::PlayBackSe() {
  AudioManager::instance()->PlaySE(BACK_SE, 0.0f);
}

void SceneChange::PlayTitleBgm() {
  // Entering the common stage scene keeps whatever music plays.
  if (StageNum == STAGE_COMMON_SCENE_INDEX) return;
  AudioManager::instance()->PlayBGM(TITLE_BGM, AudioManager::BGM_FADE_SPEED_RATE_HIGH);
}

void SceneChange::PlayStageBgm(std::int32_t a_stageNumber) {
  AudioManager::instance()->PlayBGM(StageBgmName(a_stageNumber),
                                    AudioManager::BGM_FADE_SPEED_RATE_HIGH);
}

std::string SceneChange::StageBgmName(std::int32_t a_stageNumber) {
  // Integer division truncating toward zero: stages 1 to 10 share piece 1, and stage 0 too.
  return STAGE_BGM_PREFIX + std::to_string((a_stageNumber - 1) / 10 + 1);
}

}  // namespace ts::game
