/*
 * Takes a result window from hidden to usable in one chain: OnCreate finds and hides the parts,
 * PlayStageEndSe starts a coroutine for the jingle and then the advert, and ShowMovieAdEnd brings
 * everything back. The opener has to call PlayStageEndSe, since creation alone leaves the buttons
 * hidden. audioSwitchedOff carries the state that OnDestroy needs if the chain is cut short.
 */
#include "game/frame/StageEnd.h"

#include <functional>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/scenes/AndroidReturn.h"
#include "game/services/AdController.h"

namespace ts::game {
namespace {

// Searches depth-first below root, leaving out root itself; the first match in child order wins. A
// destroyed child is skipped together with everything under it, and null means no match.
GameObject* FindDescendant(const GameObject& root, const std::string& name) {
  for (GameObject* child : root.Children()) {
    if (child->IsDestroyed()) continue;
    if (child->Name() == name) return child;
    if (GameObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void StageEnd::Describe(TypeBuilder<StageEnd>& t) {
  t.Field("OffChildren", &StageEnd::OffChildren)
      .State("ButtonParent", &StageEnd::ButtonParent)
      .State("Audio", &StageEnd::Audio)
      .State("advertRunning", &StageEnd::advertRunning);
}

GameObject* StageEnd::FindButtonParent() const {
  // The window's own holder first, so another object of that name elsewhere cannot be taken.
  if (GameObject* own = FindDescendant(Object(), BUTTON_PARENT_NAME)) return own;
  return GetEngine().FindObject(BUTTON_PARENT_NAME);
}

void StageEnd::OnCreate() {
  ButtonParent = FindButtonParent();
  if (GameObject* buttons = ButtonParent.Get()) {
    buttons->SetActive(false);
  } else {
    Log::Error("StageEnd: no object named \"ButtonParent\"; the window has no buttons to show");
  }
  Audio = GetEngine().FindObject(AUDIO_OBJECT_NAME);
  if (!Audio)
    Log::Error("StageEnd: no object named \"AudioManager\"; the audio stays on during the advert");
  for (const Ref<GameObject>& part : OffChildren)
    if (GameObject* o = part.Get()) o->SetActive(false);
}

void StageEnd::OnDestroy() {
  // After a normal end ShowMovieAdEnd has already cleared the flag, so closing the window then
  // leaves the audio object alone.
  if (audioSwitchedOff) SetAudioActive(true);
}

void StageEnd::SetAudioActive(bool active) {
  if (GameObject* audio = Audio.Get()) audio->SetActive(active);
  // Follows the request even when there is no audio object to switch.
  audioSwitchedOff = !active;
}

void StageEnd::PlayStageEndSe(const std::string& a_seName) {
  StartTask(PlayJingleThenAd(a_seName));
}

// The name is taken by value because the coroutine outlives the call that starts it; a reference
// to the caller's string could dangle after the first suspension.
Task StageEnd::PlayJingleThenAd(std::string a_seName) {
  bool jingleFinished = false;
  co_await AudioManager::instance()->PlaySE(
      a_seName, [&jingleFinished] { jingleFinished = true; }, 0.0f);
  // Without its clip the jingle never completes; the window goes on rather than stay shut.
  if (!jingleFinished)
    Log::Warning("StageEnd: no jingle \"" + a_seName + "\"; the advert follows at once");
  co_await ShowMovieAd();
}

Task StageEnd::ShowMovieAd() {
  Log::Info("Play Ad");
  advertRunning = true;
  SetAudioActive(false);
  // After the request isFinishAd is polled once a frame, and the window stays without buttons for
  // as long as it is false.
  AdController::instance()->ShowInterstitial();
  while (!AdController::instance()->isFinishAd) co_await NextFrame{};
  ShowMovieAdEnd();
}

void StageEnd::ShowMovieAdEnd() {
  advertRunning = false;
  GameObject* backKeyObject = GetEngine().FindObject(BACK_KEY_OBJECT_NAME);
  AndroidReturn* backKey = backKeyObject ? backKeyObject->GetComponent<AndroidReturn>() : nullptr;
  // A missing handler is only logged; the steps below still run, so the player gets the buttons.
  if (backKey) {
    backKey->canReturn = true;
  } else {
    Log::Error("StageEnd: no back-key handler on an object named \"AndroidReturn\"");
  }
  // The audio object comes back before RestartBGM, so the music is not restarted while this window
  // still has that object switched off.
  SetAudioActive(true);
  AudioManager::instance()->RestartBGM();
  if (GameObject* buttons = ButtonParent.Get()) buttons->SetActive(true);
  for (const Ref<GameObject>& part : OffChildren)
    if (GameObject* o = part.Get()) o->SetActive(true);
}

}  // namespace ts::game
