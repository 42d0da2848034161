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
  // Screen size of one world unit of a block's picture: every block at one scale, so a longer
  // block shows longer. 0 fits each picture to the sprite's own fitSize instead.
  float iconScale = 0.0f;

  void Init();
  void OnFrame() override;
  // The shown icon's width in world units (0 with none shown).
  float IconWidth() const;
  static void Describe(TypeBuilder<NextBlock>& t);

 private:
  void Refresh();

  bool isInit = false;
  Ref<GameObject> blockParent;
  Ref<GameObject> spriteObj;
  std::int32_t oldDropIndex = -1;
};

}  // namespace ts::game
