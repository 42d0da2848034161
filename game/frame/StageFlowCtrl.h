#pragma once
// Steps a stage through its phases and publishes each in StageData:
// LOAD for three frames, PRE_INIT and INIT for one frame each, PLAY until the outcome is known,
// then RESULT for good, where the result controller takes over.
#include <functional>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "game/core/PlayFlow.h"

namespace ts::game {

class StageFlowCtrl : public Component {
 public:
  void OnStart() override;
  void OnFrame() override;
  static void Describe(TypeBuilder<StageFlowCtrl>& t);

 private:
  void StateExcute();
  void Excute_Load();
  void Excute_PreInit();
  void Excute_Init();
  void Excute_Play();
  void Excute_Result();
  Task DelayMethod(int delayFrameCount, std::function<void()> action);
  Task onPlay();

  PlayFlow::STATE state = PlayFlow::STATE::NONE;
  PlayFlow::STATE oldState = PlayFlow::STATE::NONE;
};

}  // namespace ts::game
