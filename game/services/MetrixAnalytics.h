#pragma once
// Play-time measurement: while counting is on, every frame's duration is added to the stage time;
// at a stage result that time joins the saved total play time, and a clear logs the play time
// since the previous clear. The state is process-wide, shared by every instance and kept across
// scene changes.
#include <cstdint>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "game/persistence/TimeSpan.h"

namespace ts::game {

class MetrixAnalytics : public Component {
 public:
  static inline bool isCount = false;  // counting is on
  static inline TimeSpan stageTime{};  // counted since the last StageStart()

  // Counting on, from zero.
  static void StageStart();
  // Counting off; the stage time joins the saved playTime (stageTime itself is kept).
  static void StageEnd();
  // Logs "Stage_<n> clearTime : <span>", the play time since the previous clear.
  static void ThrowClearTime(std::int32_t a_stageNum);

  // A frame's duration in whole milliseconds, halves away from zero.
  static TimeSpan FrameTime(float deltaSeconds);

  void OnStart() override { isCount = false; }
  void OnFrame() override { CountTime(); }
  void CountTime();

  static void Describe(TypeBuilder<MetrixAnalytics>& t);
};

}  // namespace ts::game
