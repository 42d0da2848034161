#include "game/frame/Template.h"

#include "game/frame/PhaseGate.h"
#include "game/frame/StageData.h"

namespace ts::game {

void Template::OnFrame() { PassPhaseGate(isInit, StageData::instance()->state, StartTiming, [this] { Init(); }); }

}  // namespace ts::game
