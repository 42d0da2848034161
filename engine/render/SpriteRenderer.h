#pragma once
// Draws a sprite at its object's placement in the world: the sprite's pivot on the object's
// position, turned and scaled with the object. World sprites are drawn before every canvas,
// ordered by sortingOrder and then by creation order.
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Registry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace ts {

class SpriteRenderer : public Component {
 public:
  Asset<Sprite> sprite;
  Color color;  // multiplied into the sprite's pixels
  int sortingOrder = 0;
  bool flipX = false;  // mirrored about the object's origin
  bool flipY = false;

  static void Describe(TypeBuilder<SpriteRenderer>& t);

  // Null (or an empty asset) clears the sprite: nothing is drawn.
  void SetSprite(std::shared_ptr<const Sprite> s);
  void SetSprite(Asset<Sprite> s) { sprite = std::move(s); }
  const Sprite* GetSprite() const { return sprite.get(); }
};

}  // namespace ts
