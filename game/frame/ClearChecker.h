#pragma once
// The settle countdown: once every block has been dropped, counts GameDefine::ClearTime seconds
// with a tick at the start and at each whole second, then marks the stage cleared. A fail during
// the countdown only silences the remaining ticks; the fail region ends the play on its own.
#include "game/core/BlockList.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PlayFlow.h"

namespace ts::game {

class ClearChecker : public MonoSingleton<ClearChecker> {
 public:
  PlayFlow::STATE StartTiming = PlayFlow::STATE::NONE;
  PlayFlow::STATE EndTiming = PlayFlow::STATE::NONE;

  void Init();
  void OnFrame() override;
  static void Describe(TypeBuilder<ClearChecker>& t);

 private:
  void Check();
  Task onCheck(float time);

  bool isInit = false;
  bool isStartedTimer = false;
  SharedBlockList blockList;
};

}  // namespace ts::game
