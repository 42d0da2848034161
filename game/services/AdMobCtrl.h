#pragma once
// A phase-gated marker of the advert's part in a stage: it sets itself up at its start phase and
// marks itself ended once the stage reaches its end phase. It has no other effect.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "game/core/PlayFlow.h"

namespace ts::game {

class AdMobCtrl : public Component {
 public:
  PlayFlow::STATE StartTiming = PlayFlow::STATE::NONE;
  PlayFlow::STATE EndTiming = PlayFlow::STATE::NONE;

  void Init() { isInit = true; }
  void End() { isEnd = true; }
  bool IsInit() const { return isInit; }
  bool IsEnd() const { return isEnd; }

  void OnFrame() override;
  static void Describe(TypeBuilder<AdMobCtrl>& t);

 private:
  bool isInit = false;
  bool isEnd = false;
};

}  // namespace ts::game
