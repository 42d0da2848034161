/*
 * Compares the stage's drop count with its number of blocks once the phase gate lets the frame
 * through, and starts a countdown coroutine when all are dropped. The countdown ends by setting
 * isClear in StageData, which StageFlowCtrl polls to leave its play phase.
 */
#include "game/frame/ClearChecker.h"

#include <cmath>

#include "engine/assets/Registry.h"
#include "game/audio/AudioManager.h"
#include "game/core/PhaseGate.h"
#include "game/core/SharedState.h"
#include "game/core/StageData.h"
#include "game/frame/ResultMenuCtrl.h"

namespace ts::game {

void ClearChecker::Describe(TypeBuilder<ClearChecker>& t) {
  t.Field("StartTiming", &ClearChecker::StartTiming)
      .Field("EndTiming", &ClearChecker::EndTiming)
      .State("isInit", &ClearChecker::isInit)
      .State("isStartedTimer", &ClearChecker::isStartedTimer)
      .StateFn("blockList", [](const ClearChecker& c) { return WriteBlockList(c.blockList); })
      .Operation("Init", &ClearChecker::Init);
}

void ClearChecker::Init() {
  blockList = StageData::instance()->blockList;
  isInit = true;
}

void ClearChecker::OnFrame() {
  if (!PassPhaseGate(isInit, StageData::instance()->state, StartTiming, [this] { Init(); })) return;
  if (StageData::instance()->state != EndTiming && !isStartedTimer) Check();
}

void ClearChecker::Check() {
  if (StageData::instance()->DropIndex >= BlockCount(blockList)) {
    // Set before the task starts and not reset here, so OnFrame stops calling Check and a second
    // countdown cannot begin.
    isStartedTimer = true;
    StartTask(onCheck(GameDefine::ClearTime));
  }
}

Task ClearChecker::onCheck(float time) {
  bool loop = true;
  float countTime = 0.0f;
  float lastTime = 0.0f;
  AudioManager::instance()->PlaySE("COUNT_DOWN_SE", 0);  // the first tick, whatever the flags say
  // The countdown's seconds draw the clear window's and the advert's pictures ahead.
  if (ResultMenuCtrl::HasInstance()) ResultMenuCtrl::instance()->PrepareClear();
  while (loop) {
    // The first step already counts the frame in which the countdown starts.
    countTime += GetEngine().DeltaTime();
    // Tested ahead of the tick, so the step that reaches the end marks the clear without a sound.
    if (countTime >= time) {
      StageData::instance()->isClear = true;
      loop = false;
      co_return;
    }
    // Truncating both times finds a crossed second: 0.98 to 1.01 goes from 0 to 1 and ticks, 1.01
    // to 1.03 does not. A long frame from 0.9 to 2.1 ticks once, not twice.
    if (std::trunc(countTime) > std::trunc(lastTime) && !StageData::instance()->isDead)
      AudioManager::instance()->PlaySE("COUNT_DOWN_SE", 0);
    lastTime = countTime;
    co_await NextFrame{};
  }
}

}  // namespace ts::game
