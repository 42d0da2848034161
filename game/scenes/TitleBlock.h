#pragma once
// A title decoration block: wobbles endlessly about where it stands and shows its unbalanced
// pictures in turn, waitTime seconds each.
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace ts {
class SpriteRenderer;
}  // namespace ts

namespace ts::game {

class TitleBlock : public Component {
 public:
  static constexpr float SHAKE_AMPLITUDE = 0.01f;  // local units, along x and along y
  static constexpr float SHAKE_TIME = 0.3f;        // seconds per shake

  float waitTime = 1.0f;  // seconds per picture
  std::vector<Asset<Sprite>> UnbalanceSprite;

  // The picture shown after `timer` seconds, with `count` pictures of `waitTime` seconds each;
  // always within 0 .. count - 1 (rounding can reach count at the very end of a cycle).
  static int PictureIndex(float timer, float waitTime, int count);

  void OnStart() override;
  void OnFrame() override;
  static void Describe(TypeBuilder<TitleBlock>& t);

 private:
  void Excute_Unbalance();

  float Timer = 0.0f;  // seconds since the first frame, counted while there are pictures
  SpriteRenderer* _spriteRenderer = nullptr;
};

}  // namespace ts::game
