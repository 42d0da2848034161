#pragma once
// The game's pause. Two holds can stop the game time: the player's (the pause window of a stage)
// and the app's (in the background: a phone's app left the screen, a desktop window lost the
// focus). While either holds, the engine's game time stands still: physics, the per-frame work,
// tasks, delayed calls and tweens of every object that keeps game time. Objects that keep
// running while paused (the UI of the pause window, the fade, the audio manager) are marked in
// the content.
//
// In the background the game's audio is off as well (the object "AudioManager" is deactivated,
// which stops every sound) and comes back with the music on return, unless something else had
// already switched it off (a result window's advert), which then brings it back itself.
//
// Lives on the persistent object, on an object of its own that keeps running while paused, so
// it sees the app come back.
#include "game/core/MonoSingleton.h"

namespace ts::game {

class GamePause : public MonoSingleton<GamePause> {
 public:
  static constexpr const char* AUDIO_OBJECT_NAME = "AudioManager";

  void SetPlayerPause(bool paused);
  bool IsPlayerPaused() const { return playerPause; }
  bool InBackground() const { return background; }
  bool IsPaused() const { return playerPause || background; }

  // Its object keeps time: the pause must see the app come back.
  void OnCreate() override;
  void OnFrame() override;
  // The engine's game time is not left standing when the pause goes away.
  void OnDestroy() override;
  static void Describe(TypeBuilder<GamePause>& t);

  // The app went to the background or came back (what OnFrame does on a change of the input's
  // app state).
  void SetBackground(bool inBackground);

 private:
  void Apply();

  bool playerPause = false;
  bool background = false;
  Ref<GameObject> switchedOffAudio;  // the audio object this pause deactivated
};

}  // namespace ts::game
