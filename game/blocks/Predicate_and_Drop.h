#pragma once
// The pick-and-drop controller: a touch builds a translucent preview of the next block under the
// finger, dragging moves it (red while it overlaps a block or a balloon), and the release drops
// the real block there unless the preview overlaps something.
#include "game/core/BlockList.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PlayFlow.h"

namespace ts {
class SpriteRenderer;
}

namespace ts::game {

class CountCollisionBlock;

class Predicate_and_Drop : public MonoSingleton<Predicate_and_Drop> {
 public:
  PlayFlow::STATE StartTiming = PlayFlow::STATE::NONE;
  PlayFlow::STATE EndTiming = PlayFlow::STATE::NONE;

  void Init();
  void OnFrame() override;
  static void Describe(TypeBuilder<Predicate_and_Drop>& t);

 private:
  void TouchStart();
  void Dragging();
  void TouchRelease();
  void DropBlock();
  // The world point 10 units in front of the main camera under the pointer.
  Vec3 PointerWorld() const;

  bool isInit = false;
  SharedBlockList blockList;
  Ref<GameObject> nextBlock_sprite;
  Ref<GameObject> nextBlock_collider;
  Ref<CountCollisionBlock> countCollisionBlock;
  Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace ts::game
