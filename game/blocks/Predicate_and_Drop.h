#pragma once
// The pick-and-drop controller: a touch builds a translucent preview of the next block under the
// finger, dragging moves it (red while it overlaps a block or a balloon), and the release drops
// the real block there unless the preview overlaps something (then the device buzzes instead).
//
// The preview is drawn above every block and balloon (previewSortingOrder), and its look follows
// the overlap count in every frame it is shown, also while the finger rests, so that it always
// tells what a release would do: refused, it is tinted red and carries a mark (refusedMark) that
// reads without colour; a faint vertical guide (guideSprite) runs from it down to what the block
// would land on.
#include "engine/assets/AssetStore.h"
#include "engine/render/Sprite.h"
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
  int previewSortingOrder = 50;
  Asset<Sprite> refusedMark;
  Asset<Sprite> guideSprite;

  void Init();
  void OnFrame() override;
  static void Describe(TypeBuilder<Predicate_and_Drop>& t);

 private:
  void TouchStart();
  void Dragging();
  void TouchRelease();
  void DropBlock();
  // Switches the preview, its guide and mark off (the probe with them); nothing drops.
  void HidePreview();
  // The world point 10 units in front of the main camera under the pointer; on a phone, lifted
  // above the fingertip (AppUtil::AimsAboveFinger) so that the finger never hides the aim.
  Vec3 PointerWorld() const;
  // The preview's colour, refusal mark and aim guide from the overlap count known now.
  void UpdatePreviewLook();
  void PlaceGuide(GameObject& holder);
  bool IsRefused() const;

  bool isInit = false;
  SharedBlockList blockList;
  Ref<GameObject> nextBlock_sprite;
  Ref<GameObject> nextBlock_collider;
  Ref<CountCollisionBlock> countCollisionBlock;
  Ref<SpriteRenderer> spriteRenderer;
  Ref<GameObject> refusedMarkObj;
  Ref<GameObject> guideObj;
};

}  // namespace ts::game
