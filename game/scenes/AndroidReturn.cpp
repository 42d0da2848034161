#include "game/scenes/AndroidReturn.h"

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"
#include "game/core/StageResultView.h"
#include "game/scenes/SceneChange.h"

namespace ts::game {

void AndroidReturn::Describe(TypeBuilder<AndroidReturn>& t) {
  t.Field("canReturn", &AndroidReturn::canReturn)
      .State("sceneChange", &AndroidReturn::sceneChange)
      .State("resultCtrl", &AndroidReturn::resultCtrl);
}

void AndroidReturn::OnStart() {
  canReturn = false;
  sceneChange = Object().GetComponent<SceneChange>();
}

void AndroidReturn::OnFrame() {
  // The key counts on its release, so a key held down acts once.
  const Input* input = GetEngine().Module<Input>();
  if (input && input->GetKeyUp(Key::Back)) PushReturn();
}

void AndroidReturn::PushReturn() {
  if (GetEngine().Module<Input>()->CurrentPlatform() != Platform::Android) return;
  // In a stage the active scene is the common stage scene, which is loaded first and alone.
  const std::string scene = GetEngine().ActiveSceneName();
  if (scene == TITLE_SCENE) {
    EndGame();
  } else if (scene == SELECT_SCENE) {
    ReturnToTitle();
  } else if (scene == STAGE_SCENE) {
    ReturnToSelect();
  }
}

void AndroidReturn::ReturnToTitle() {
  if (!sceneChange) return;
  sceneChange->StageNum = 0;
  sceneChange->ChangeScene_toBack();
}

void AndroidReturn::ReturnToSelect() {
  GameObject* ui = GetEngine().FindObject(RESULT_OBJECT_NAME);
  auto* result = ui ? ui->GetComponent<StageResultView>() : nullptr;
  resultCtrl = dynamic_cast<Component*>(result);
  // Only once the stage has ended and its result window has finished with the advert.
  if (!result || !result->IsResult() || !canReturn) return;
  if (!sceneChange) return;
  sceneChange->StageNum = 1;
  sceneChange->ChangeReturn();
}

void AndroidReturn::EndGame() {
  // At once: no question, no sound, no fade.
  if (auto* app = GetEngine().Module<AppServices>()) {
    app->Quit();
  } else {
    GetEngine().RequestQuit();
  }
}

}  // namespace ts::game
