#pragma once
#include <cstdint>

#include "game/core/MonoSingleton.h"

namespace ts::game {

// Loads a stage's own scene by number, on top of the loaded scenes: "Stage_" and the number,
// with two digits for 0 to 9. The stage flow does not use it; stages load by the stage list.
class StageLoader : public MonoSingleton<StageLoader> {
 public:
  void LoadStage(std::int32_t stageIndex);
  static void Describe(TypeBuilder<StageLoader>&) {}
};

}  // namespace ts::game
