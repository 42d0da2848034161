#include "engine/render/SpriteRenderer.h"

namespace ts {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> s) {
  if (!s) {
    sprite = {};
    return;
  }
  std::string path = s->Path();
  sprite = Asset<Sprite>{std::move(path), std::move(s)};
}

}  // namespace ts
