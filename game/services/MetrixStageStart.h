#pragma once
// Turns play-time counting on when the stage reaches its start phase (the play phase in the
// common stage scene), so that every attempt's play counts towards the saved play time and the
// logged clear time. A phase-gated component; its end phase is carried for the convention only
// (the stage result turns counting off).
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "game/core/PlayFlow.h"

namespace ts::game {

class MetrixStageStart : public Component {
 public:
  PlayFlow::STATE StartTiming = PlayFlow::STATE::PLAY;
  PlayFlow::STATE EndTiming = PlayFlow::STATE::RESULT;

  // MetrixAnalytics::StageStart(), once.
  void Init();
  void OnFrame() override;

  static void Describe(TypeBuilder<MetrixStageStart>& t);

 private:
  bool isInit = false;
};

}  // namespace ts::game
