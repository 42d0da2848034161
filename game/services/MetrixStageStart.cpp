/*
 * Waits for the stage to reach its start phase, starts the play-time count once and then stays
 * idle.
 */
#include "game/services/MetrixStageStart.h"

#include "engine/assets/Registry.h"
#include "game/core/PhaseGate.h"
#include "game/core/StageData.h"
#include "game/services/MetrixAnalytics.h"

namespace ts::game {

void MetrixStageStart::Describe(TypeBuilder<MetrixStageStart>& t) {
  t.Field("StartTiming", &MetrixStageStart::StartTiming)
      .Field("EndTiming", &MetrixStageStart::EndTiming)
      .State("isInit", &MetrixStageStart::isInit);
}

void MetrixStageStart::Init() {
  MetrixAnalytics::StageStart();
  // Closes the gate in OnFrame; another StageStart would zero the time already counted.
  isInit = true;
}

void MetrixStageStart::OnFrame() {
  if (isInit) return;  // its one job is done; no lookup in later frames
  PassPhaseGate(isInit, StageData::instance()->state, StartTiming, [this] { Init(); });
}

}  // namespace ts::game
