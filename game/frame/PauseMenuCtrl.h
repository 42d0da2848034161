#pragma once
// The pause of a stage: the pause button, shown only while the stage is in play, stops the game
// time (GamePause) and opens the pause window; the music goes on, lowered. The window's Resume
// closes it and lets the time run again; its Retry and Stage select buttons go through the same
// transitions as the result window's (bound to a SceneChange in the content), with the game
// still paused until the stage's scenes are replaced. On Android the back key does what the
// button does while the stage is in play, and closes the window again while paused.
//
// Lives under the stage's front canvas on an object that keeps running while paused.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ts::game {

class PauseMenuCtrl : public Component {
 public:
  Ref<GameObject> PauseButton;  // authored: shown while the stage is in play
  Ref<GameObject> PauseWindow;  // authored: shown while paused

  // Bound to the pause button: pauses, in play and outside a transition only.
  void Pause();
  // Bound to the window's resume button: the time runs again, outside a transition only.
  void Resume();
  bool IsPaused() const { return paused; }

  // Its object (the button and the window below it) keeps time while paused.
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  // Leaving the stage from the window: the time and the music are given back.
  void OnDestroy() override;
  static void Describe(TypeBuilder<PauseMenuCtrl>& t);

 private:
  bool InPlay() const;
  void SetPaused(bool on);
  void Show(Ref<GameObject>& object, bool show);

  bool paused = false;
};

}  // namespace ts::game
