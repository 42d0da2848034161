#pragma once
// The water's answer to a block that reaches it: SPLASH_SE at once, louder for a faster fall,
// and a short splash picture at the water line where the block went in, which rises, grows and
// fades, then is hidden. Sits beside the fail region on the water object; display and sound only.
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace ts::game {

class Splash : public Component {
 public:
  std::string checkBlockTag = "Block";
  Asset<Sprite> splashSprite;
  float surfaceOffset = 0.55f;  // the water line above the object's origin, world units
  float duration = 0.45f;       // seconds the splash picture stays
  int sortingOrder = 6;

  void OnTriggerEnter(Collider& other) override;
  static void Describe(TypeBuilder<Splash>& t);
};

}  // namespace ts::game
