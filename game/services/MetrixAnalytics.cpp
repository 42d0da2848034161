/*
 * Sums frame durations into one process-wide stage time and folds that sum into the saved play
 * time when the stage ends.
 */
#include "game/services/MetrixAnalytics.h"

#include <cmath>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/persistence/SaveDataCtrl.h"

namespace ts::game {

void MetrixAnalytics::Describe(TypeBuilder<MetrixAnalytics>& t) {
  t.StateFn("isCount", [](const MetrixAnalytics&) {
     return isCount;
   }).StateFn("stageTime", [](const MetrixAnalytics&) { return stageTime; });
}

void MetrixAnalytics::StageStart() {
  isCount = true;
  stageTime = TimeSpan{};
}

// Call it once per StageStart: stageTime keeps its value here, so a second call would add the same
// span again.
void MetrixAnalytics::StageEnd() {
  isCount = false;
  SaveDataCtrl::instance()->localSaveData.playTime += stageTime;
}

void MetrixAnalytics::ThrowClearTime(std::int32_t a_stageNum) {
  const TimeSpan clearTime = SaveDataCtrl::instance()->GetStageClearTime();
  Log::Info("Stage_" + std::to_string(a_stageNum) + " clearTime : " + ToString(clearTime));
}

TimeSpan MetrixAnalytics::FrameTime(float deltaSeconds) {
  const float milliseconds = deltaSeconds * 1000.0f;  // single precision, as the frame time is
  // Rounds to the nearest millisecond: a frame of 0.0166 s gives 16.6 and counts as 17 ms.
  return TimeSpan::FromMilliseconds(std::llround(milliseconds));
}

void MetrixAnalytics::CountTime() {
  if (isCount) stageTime += FrameTime(GetEngine().DeltaTime());
}

}  // namespace ts::game
