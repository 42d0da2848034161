#pragma once
// The Android back key: on the title screen it quits, on the stage select screen it goes back to
// the title, in a stage it goes back to stage select once the stage has a result and its advert
// is over (canReturn). It navigates through the SceneChange on its own object, so a back-key
// transition sounds, fades and is guarded like a button's. On other platforms the key does
// nothing.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts::game {

class SceneChange;

class AndroidReturn : public Component {
 public:
  static constexpr const char* TITLE_SCENE = "NewTitle";
  static constexpr const char* SELECT_SCENE = "StageSelect";
  static constexpr const char* STAGE_SCENE = "StageCommon";
  static constexpr const char* RESULT_OBJECT_NAME = "UI";

  // Whether the back key may leave a stage: false when first active and at every load request
  // (SceneChange), true once the result window's advert is over.
  bool canReturn = false;

  void OnStart() override;
  void OnFrame() override;
  static void Describe(TypeBuilder<AndroidReturn>& t);

 private:
  void PushReturn();
  void ReturnToTitle();
  void ReturnToSelect();
  void EndGame();

  Ref<SceneChange> sceneChange;  // on the same object
  Ref<Component> resultCtrl;     // the result controller on "UI", looked up again at every press
};

}  // namespace ts::game
