/*
 * Hands the published stage phase to PassPhaseGate every frame, with Init as the set-up step.
 */
#include "game/frame/Template.h"

#include "game/core/PhaseGate.h"
#include "game/core/StageData.h"

namespace ts::game {

void Template::OnFrame() {
  PassPhaseGate(isInit, StageData::instance()->state, StartTiming, [this] { Init(); });
}

}  // namespace ts::game
