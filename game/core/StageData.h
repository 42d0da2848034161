#pragma once
// The stage's shared play record: the published phase, the drop count and the outcome flags.
#include <cstdint>

#include "game/core/BlockList.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PlayFlow.h"

namespace ts::game {

class StageData : public MonoSingleton<StageData> {
 public:
  PlayFlow::STATE StartTiming = PlayFlow::STATE::NONE;
  PlayFlow::STATE EndTiming = PlayFlow::STATE::NONE;
  PlayFlow::STATE state = PlayFlow::STATE::NONE;
  std::int32_t DropIndex = 0;
  SharedBlockList blockList;
  bool isDead = false;
  bool isClear = false;

  // Loads the block list and marks the record set up.
  void Init();
  // Takes the list of the first block-list holder on or below the object tagged "StageData".
  void DataLoad();
  bool IsInit() const { return isInit; }

  void OnFrame() override;
  static void Describe(TypeBuilder<StageData>& t);

 private:
  bool isInit = false;
};

}  // namespace ts::game
