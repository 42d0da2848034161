/*
 * Merges two independent holds into one engine pause: each setter stores its own flag, then Apply
 * hands the engine the OR of both. OnFrame polls the input's app state and feeds a change to
 * SetBackground, which also switches the audio object off and on. The reference to that object is
 * kept only between those two steps.
 */
#include "game/core/GamePause.h"

#include "engine/assets/Registry.h"
#include "engine/input/Input.h"

namespace ts::game {

void GamePause::Describe(TypeBuilder<GamePause>& t) {
  t.State("playerPause", &GamePause::playerPause)
      .State("background", &GamePause::background)
      .StateFn("audioSwitchedOff",
               [](const GamePause& p) { return p.switchedOffAudio.Get() != nullptr; });
}

void GamePause::OnCreate() {
  MonoSingleton<GamePause>::OnCreate();
  Object().SetKeepsTimeWhilePaused(true);
}

void GamePause::SetPlayerPause(bool paused) {
  playerPause = paused;
  Apply();
}

void GamePause::OnFrame() {
  const Input* input = GetEngine().Module<Input>();
  if (input && input->InBackground() != background) SetBackground(input->InBackground());
}

void GamePause::SetBackground(bool inBackground) {
  if (inBackground == background) return;
  background = inBackground;
  Apply();
  if (background) {
    GameObject* audio = GetEngine().FindObject(AUDIO_OBJECT_NAME);
    if (audio && audio->ActiveSelf()) {
      audio->SetActive(false);
      switchedOffAudio = audio;
    }
  } else if (GameObject* audio = switchedOffAudio.Get()) {
    switchedOffAudio.Reset();
    audio->SetActive(true);
    for (auto& c : audio->Components())
      if (c->CallOperation("RestartBGM")) break;
  }
}

// Releasing one hold is not enough while the other lasts: back from the background with the
// player's pause on, false || true keeps time stopped.
void GamePause::Apply() {
  GetEngine().SetGameTimePaused(IsPaused());
}

void GamePause::OnDestroy() {
  if (IsPaused()) GetEngine().SetGameTimePaused(false);
}

}  // namespace ts::game
