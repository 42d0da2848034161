#pragma once
#include <cstdint>
#include <string>

#include "game/core/MonoSingleton.h"

namespace ts::game {

// Loads a stage's own scene by number, on top of the loaded scenes.
class StageLoader : public MonoSingleton<StageLoader> {
 public:
  // "Stage_" and the number, with two digits for 0 to 9.
  static std::string StageSceneName(std::int32_t stageIndex);
  void LoadStage(std::int32_t stageIndex);
  static void Describe(TypeBuilder<StageLoader>&) {}
};

}  // namespace ts::game
