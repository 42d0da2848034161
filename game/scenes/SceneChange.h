#pragma once
// Moves the player between the screens: the title, the stage select screen and a stage (the
// common stage scene with the stage's own scene loaded on top). Every transition fades the screen
// out over 0.2 s, loads, and fades back in over 0.3 s; until that fade-in has completed, every
// further request, from any SceneChange in any scene, is ignored.
//
// Buttons bind to the six public operations by name. StageNum is an index into
// SceneListData.SceneList for the scene changes, a stage number (index into StageList) for
// ChangeScene_toStage. A request whose index is outside the lists starts nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace ts {
class Engine;
}  // namespace ts

namespace ts::game {

class Fade;

class SceneChange : public Component {
 public:
  // Scene index or stage number, depending on the operation (see above).
  std::int32_t StageNum = 0;

  // True from the start of a transition until its fade-in has completed. One flag for the whole
  // process, shared by every SceneChange and kept across scene loads; nothing resets it but the
  // end of a transition (and ResetGameProcessState, for a new run in the same process).
  static inline bool isLoading = false;

  static constexpr float FADE_OUT_TIME = 0.2f;
  static constexpr float FADE_IN_TIME = 0.3f;
  static constexpr const char* FADE_OBJECT_NAME = "FadeCanvas";
  static constexpr const char* RETURN_OBJECT_NAME = "AndroidReturn";
  static constexpr const char* SELECT_SE = "SELECT_TAP_BUTTOM_SE";
  static constexpr const char* BACK_SE = "BACK_BUTTOM_SE";
  static constexpr const char* TITLE_BGM = "title";
  static constexpr const char* STAGE_BGM_PREFIX = "STAGE_PT";
  static constexpr std::int32_t STAGE_COMMON_SCENE_INDEX = 2;

  // To the scene SceneList holds at StageNum, with the select sound.
  void ChangeScene();
  // The same with the back sound.
  void ChangeScene_toBack();
  // Logs "Tap a Return Button" (also when ignored), then as ChangeScene_toBack.
  void ChangeReturn();
  // To stage StageNum, which becomes ShareData.OpenStageNum; the music goes on.
  void ChangeScene_toStage();
  // To the stage after ShareData.OpenStageNum, with that stage's music.
  void NextStage_toNextStage();
  // The stage now loaded (the scene on top of the common one) again; the music goes on.
  void RetryStage();

  // The music of stage n: "STAGE_PT" and (n - 1) / 10 + 1, ten stages to a piece.
  static std::string StageBgmName(std::int32_t a_stageNumber);

  static void Describe(TypeBuilder<SceneChange>& t);

 private:
  using SceneNames = std::array<std::string, 2>;  // the common stage scene, the stage's own

  void ChangeScene(bool toBack);
  void ChangeScene_toStage(SceneNames a_loadSceneNames,
                           std::function<void(SceneNames)> a_fadeWhileCallback);
  void LoadStage(SceneNames a_loadSceneNames);
  Task ChangeImageAd(std::function<void()> a_callback);
  // In a window, while the screen covers: loads the stage scenes' assets, one scene a frame from
  // the frame after the tap, and has their pictures drawn ahead, so the load and the first frame
  // after it read and make no picture. Held until the load.
  Task PreloadAhead(SceneNames a_names);
  void PlaySelectSe();
  void PlayBackSe();
  void PlayTitleBgm();
  void PlayStageBgm(std::int32_t a_stageNumber);

  // The stage scenes of stage n, or false (with a log line) when the lists do not hold them.
  bool StageScenes(std::int32_t stageNumber, SceneNames& out) const;
  // The Fade of "FadeCanvas", or null (with a log line): without it no transition can complete.
  static Fade* FindFade(Engine& engine);
  // The back key may not leave the scenes being loaded until their result allows it again.
  static void DisableReturn(Engine& engine);
  // Uncovers the screen; the transition ends, and isLoading clears, when that has completed.
  static void FadeInAndFinish(Fade* fade);

  AssetStore::Held ahead_;  // what PreloadAhead loaded
};

}  // namespace ts::game
