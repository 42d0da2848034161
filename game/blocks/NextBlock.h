#pragma once
// Shows the sprite of an upcoming block: MyNum 0 is the block the next touch places, 1 the one
// after it.
#include <cstdint>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/PlayFlow.h"

namespace ts::game {

class NextBlock : public Component {
 public:
  PlayFlow::STATE StartTiming = PlayFlow::STATE::NONE;
  PlayFlow::STATE EndTiming = PlayFlow::STATE::NONE;
  std::int32_t MyNum = 0;

  void Init();
  void OnFrame() override;
  static void Describe(TypeBuilder<NextBlock>& t);

 private:
  void Refresh();

  bool isInit = false;
  Ref<GameObject> blockParent;
  Ref<GameObject> spriteObj;
  std::int32_t oldDropIndex = -1;
};

}  // namespace ts::game
