/*
 * Hands the published phase to PassPhaseGate each frame, with Init as the step to run.
 */
#include "game/frame/Template.h"

#include "engine/assets/Registry.h"
#include "game/core/PhaseGate.h"
#include "game/core/StageData.h"

namespace ts::game {

void Template::Describe(TypeBuilder<Template>& t) {
  t.Field("StartTiming", &Template::StartTiming)
      .Field("EndTiming", &Template::EndTiming)
      .State("isInit", &Template::isInit)
      .Operation("Init", &Template::Init);
}

void Template::OnFrame() {
  // The gate's result is dropped because no per-frame work follows it.
  PassPhaseGate(isInit, StageData::instance()->state, StartTiming, [this] { Init(); });
}

}  // namespace ts::game
