/*
 * Registers the component's fields by name, replaces its sprite, and works out the rectangle the
 * picture fills, in which fitSize counts but flips and extension do not.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/assets/Registry.h"

namespace ts {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("extendX", &SpriteRenderer::extendX)
      .Field("extendY", &SpriteRenderer::extendY)
      .Field("fitSize", &SpriteRenderer::fitSize);
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> s) {
  if (!s) {
    sprite = {};
    return;
  }
  // Copied while s still owns the sprite, as the next line moves s away.
  std::string path = s->Path();
  sprite = Asset<Sprite>{std::move(path), std::move(s)};
}

}  // namespace ts

namespace ts {

Rect SpriteRenderer::LocalPicture() const {
  if (!sprite) return {};
  const Rect bounds = sprite->LocalBounds();
  if (fitSize.x <= 0.0f || fitSize.y <= 0.0f || bounds.width <= 0.0f || bounds.height <= 0.0f)
    return bounds;
  // The smaller ratio keeps the whole picture inside the box: 4 x 2 bounds in a 2 x 2 box give k =
  // 0.5, so 2 x 1 with its corner at (-1, -0.5).
  const float k = std::fmin(fitSize.x / bounds.width, fitSize.y / bounds.height);
  const float w = bounds.width * k, h = bounds.height * k;
  return {-w * 0.5f, -h * 0.5f, w, h};
}

}  // namespace ts
