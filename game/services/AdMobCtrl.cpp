#include "game/services/AdMobCtrl.h"

#include "game/core/PhaseGate.h"
#include "game/core/StageData.h"

namespace ts::game {

void AdMobCtrl::OnFrame() {
  const PlayFlow::STATE now = StageData::instance()->state;
  if (!PassPhaseGate(isInit, now, StartTiming, [this] { Init(); })) return;
  // The end test is "at or after": the flow never goes back, so it fires once.
  if (!isEnd && now >= EndTiming) End();
}

}  // namespace ts::game
