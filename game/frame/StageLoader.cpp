/*
 * Turns a stage number into a scene name and has the engine load it.
 */
#include "game/frame/StageLoader.h"

#include <string>

namespace ts::game {
namespace {

std::string StageSceneName(std::int32_t stageIndex) {
  const std::string number = std::to_string(stageIndex);
  // 3 gives Stage_03, 12 gives Stage_12, 100 gives Stage_100.
  return std::string("Stage_") + (stageIndex <= 9 ? "0" : "") + number;
}

}  // namespace

void StageLoader::LoadStage(std::int32_t stageIndex) {
  GetEngine().LoadScene(StageSceneName(stageIndex), LoadMode::Additive);
}

}  // namespace ts::game
