#pragma once
// Draws a sprite at its object's placement in the world: the sprite's pivot on the object's
// position, turned and scaled with the object. World sprites are drawn before every canvas,
// ordered by sortingOrder and then by creation order.
//
// Two drawing options serve screens of any shape and HUD icons:
//   extendX / extendY: an unturned sprite's outermost pixel columns (rows) are stretched out to
//     the screen's edges, so a background keeps its sky, ground or water colour beyond the design
//     area instead of leaving bars;
//   fitSize: when positive, the sprite is scaled uniformly to fit a box of that size (local units)
//     and its picture centred on the object's origin, whatever the sprite's size and pivot.
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Describe.h"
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
  bool extendX = false;
  bool extendY = false;
  Vec2 fitSize{0.0f, 0.0f};

  static void Describe(TypeBuilder<SpriteRenderer>& t);

  // Null (or an empty asset) clears the sprite: nothing is drawn.
  void SetSprite(std::shared_ptr<const Sprite> s);
  void SetSprite(Asset<Sprite> s) { sprite = std::move(s); }
  const Sprite* GetSprite() const { return sprite.get(); }

  // The sprite's picture in the object's local frame, after fitSize: x, y the bottom-left corner.
  Rect LocalPicture() const;
};

}  // namespace ts
