#include "game/services/AdMobCtrl.h"

#include "engine/assets/Registry.h"
#include "game/core/PhaseGate.h"
#include "game/core/StageData.h"

namespace ts::game {

void AdMobCtrl::Describe(TypeBuilder<AdMobCtrl>& t) {
  t.Field("StartTiming", &AdMobCtrl::StartTiming)
      .Field("EndTiming", &AdMobCtrl::EndTiming)
      .State("isInit", &AdMobCtrl::isInit)
      .State("isEnd", &AdMobCtrl::isEnd)
      .Operation("Init", &AdMobCtrl::Init)
      .Operation("End", &AdMobCtrl::End);
}

void AdMobCtrl::OnFrame() {
  const PlayFlow::STATE now = StageData::instance()->state;
  if (!PassPhaseGate(isInit, now, StartTiming, [this] { Init(); })) return;
  // The end test is "at or after": the flow never goes back, so it fires once.
  if (!isEnd && now >= EndTiming) End();
}

}  // namespace ts::game
