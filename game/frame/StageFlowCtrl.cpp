/*
 * Drives the phases with a counter that OnFrame compares with the last one handled; a difference
 * runs that phase's handler, which publishes the phase in StageData. PRE_INIT and INIT advance the
 * counter inside their handlers, while LOAD and PLAY leave that to coroutines. RESULT does not
 * advance it, so its handler runs once.
 */
#include "game/frame/StageFlowCtrl.h"

#include "engine/assets/Registry.h"
#include "game/core/StageData.h"
#include "game/frame/ResultMenuCtrl.h"

namespace ts::game {

void StageFlowCtrl::Describe(TypeBuilder<StageFlowCtrl>& t) {
  t.State("state", &StageFlowCtrl::state).State("oldState", &StageFlowCtrl::oldState);
}

void StageFlowCtrl::OnStart() {
  // Since oldState still holds NONE, moving state on here is what makes the first OnFrame run a
  // handler.
  state = Next(state);
}

void StageFlowCtrl::OnFrame() {
  // A handler that advances the counter is picked up by the next frame's step, not this one.
  if (state != oldState) {
    // Recorded before the handler runs: PRE_INIT and INIT change state inside it, and copying
    // state afterwards would swallow that step.
    oldState = state;
    StateExcute();
  }
}

void StageFlowCtrl::StateExcute() {
  switch (state) {
    case PlayFlow::STATE::LOAD:
      Excute_Load();
      break;
    case PlayFlow::STATE::PRE_INIT:
      Excute_PreInit();
      break;
    case PlayFlow::STATE::INIT:
      Excute_Init();
      break;
    case PlayFlow::STATE::PLAY:
      Excute_Play();
      break;
    case PlayFlow::STATE::RESULT:
      Excute_Result();
      break;
    default:
      break;
  }
}

void StageFlowCtrl::Excute_Load() {
  StageData::instance()->state = PlayFlow::STATE::LOAD;
  StartTask(DelayMethod(2, [this] { state = Next(state); }));
}

// Suspends delayFrameCount times, then acts; a count of 0 acts without waiting. The callable is a
// by-value parameter, so it lives in the coroutine's frame across the waits.
Task StageFlowCtrl::DelayMethod(int delayFrameCount, std::function<void()> action) {
  for (int i = 0; i < delayFrameCount; ++i) co_await NextFrame{};
  action();
}

void StageFlowCtrl::Excute_PreInit() {
  StageData::instance()->state = PlayFlow::STATE::PRE_INIT;
  state = Next(state);
}

void StageFlowCtrl::Excute_Init() {
  StageData::instance()->state = PlayFlow::STATE::INIT;
  state = Next(state);
}

void StageFlowCtrl::Excute_Play() {
  StageData::instance()->state = PlayFlow::STATE::PLAY;
  StartTask(onPlay());
}

Task StageFlowCtrl::onPlay() {
  for (;;) {
    StageData* data = StageData::instance();
    // Either flag ends the phase, and both may be set; which one decides is left to
    // ResultMenuCtrl.
    if (data->isClear || data->isDead) {
      state = Next(state);
      co_return;
    }
    co_await NextFrame{};
  }
}

void StageFlowCtrl::Excute_Result() {
  StageData::instance()->state = PlayFlow::STATE::RESULT;
  ResultMenuCtrl::instance()->Excute();
}

}  // namespace ts::game
