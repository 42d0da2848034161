#pragma once
// The behaviour of a result window: while its jingle plays and the interstitial advert that
// follows is on, the window's buttons and its OffChildren stay hidden and the game's audio is
// switched off for the advert; when the advert is over the audio comes back, the music starts
// again, the back key may leave the stage and the buttons appear.
#include <string>
#include <vector>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace ts::game {

class StageEnd : public Component {
 public:
  static constexpr const char* BUTTON_PARENT_NAME = "ButtonParent";
  static constexpr const char* AUDIO_OBJECT_NAME = "AudioManager";
  static constexpr const char* BACK_KEY_OBJECT_NAME = "AndroidReturn";

  std::vector<Ref<GameObject>> OffChildren;  // authored: parts hidden until the advert is over
  Ref<GameObject> ButtonParent;              // the window's "ButtonParent", found at creation
  Ref<GameObject> Audio;                     // the "AudioManager" object, found at creation

  // Plays the end jingle; when it has finished, the advert follows.
  void PlayStageEndSe(const std::string& a_seName);
  // The advert is over: back key, audio, music, buttons and OffChildren, in that order.
  void ShowMovieAdEnd();

  // Hides the buttons and OffChildren as soon as the window exists, so not even its first
  // frame shows them.
  void OnCreate() override;
  // A window taken away in the middle of its advert gives the game its audio back.
  void OnDestroy() override;
  static void Describe(TypeBuilder<StageEnd>& t);

 private:
  Task PlayJingleThenAd(std::string a_seName);
  Task ShowMovieAd();
  GameObject* FindButtonParent() const;
  void SetAudioActive(bool active);

  bool advertRunning = false;  // between "Play Ad" and ShowMovieAdEnd
  bool audioSwitchedOff = false;
};

}  // namespace ts::game
