#pragma once
// The bare phase-gated component: sets itself up at its start phase and does nothing else.
#include "game/core/MonoSingleton.h"
#include "game/core/PlayFlow.h"

namespace ts::game {

class Template : public MonoSingleton<Template> {
 public:
  PlayFlow::STATE StartTiming = PlayFlow::STATE::NONE;
  PlayFlow::STATE EndTiming = PlayFlow::STATE::NONE;

  void Init() { isInit = true; }
  void OnFrame() override;
  static void Describe(TypeBuilder<Template>& t);

 private:
  bool isInit = false;
};

}  // namespace ts::game
