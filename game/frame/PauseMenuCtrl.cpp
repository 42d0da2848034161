#include "game/frame/PauseMenuCtrl.h"

#include "engine/assets/Registry.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"
#include "game/core/GamePause.h"
#include "game/core/StageData.h"
#include "game/scenes/SceneChange.h"

namespace ts::game {

void PauseMenuCtrl::Describe(TypeBuilder<PauseMenuCtrl>& t) {
  t.Field("PauseButton", &PauseMenuCtrl::PauseButton)
      .Field("PauseWindow", &PauseMenuCtrl::PauseWindow)
      .State("paused", &PauseMenuCtrl::paused)
      .Operation("Pause", &PauseMenuCtrl::Pause)
      .Operation("Resume", &PauseMenuCtrl::Resume);
}

bool PauseMenuCtrl::InPlay() const {
  // Once an outcome is known the result window is on its way: no more pausing.
  const StageData* data = StageData::instance();
  return data->state == PlayFlow::STATE::PLAY && !data->isClear && !data->isDead;
}

void PauseMenuCtrl::OnCreate() {
  Object().SetKeepsTimeWhilePaused(true);
}

void PauseMenuCtrl::OnStart() {
  Show(PauseWindow, false);
  Show(PauseButton, false);
}

void PauseMenuCtrl::OnFrame() {
  Show(PauseButton, !paused && InPlay());
  // A phone's back key pauses a game in play, and closes the pause window again.
  const Input* input = GetEngine().Module<Input>();
  if (input && input->CurrentPlatform() == Platform::Android && input->GetKeyUp(Key::Back)) {
    if (paused) {
      Resume();
    } else {
      Pause();
    }
  }
}

// Every press answers: the pause sounds like a menu step forward, the resume like one back.
void PauseMenuCtrl::Pause() {
  if (paused || SceneChange::isLoading || !InPlay()) return;
  SetPaused(true);
  AudioManager::instance()->PlaySENow("SELECT_TAP_BUTTOM_SE", 1.0f);
}

void PauseMenuCtrl::Resume() {
  if (!paused || SceneChange::isLoading) return;
  SetPaused(false);
  AudioManager::instance()->PlaySENow("BACK_BUTTOM_SE", 1.0f);
}

void PauseMenuCtrl::SetPaused(bool on) {
  paused = on;
  Show(PauseWindow, on);
  Show(PauseButton, !on);
  GamePause::instance()->SetPlayerPause(on);
  AudioManager::instance()->LowerBGM(on);
}

void PauseMenuCtrl::OnDestroy() {
  if (!paused) return;
  paused = false;
  // At the end of the run the singletons may be gone already: nothing to give back then.
  if (GamePause::HasInstance()) GamePause::instance()->SetPlayerPause(false);
  if (AudioManager::HasInstance()) AudioManager::instance()->LowerBGM(false);
}

void PauseMenuCtrl::Show(Ref<GameObject>& object, bool show) {
  if (GameObject* o = object.Get(); o && o->ActiveSelf() != show) o->SetActive(show);
}

}  // namespace ts::game
