#include "game/blocks/LandingPuff.h"

#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace ts::game {

namespace {
constexpr const char* kPuffSprite = "png/Stage/puff";
constexpr float kSeconds = 0.35f;
constexpr float kPuffWidth = 1.4f;  // world units, the sprite's width
}  // namespace

void RaiseLandingPuff(GameObject& block, float strength) {
  Engine& engine = block.GetEngine();
  auto* assets = engine.Module<AssetStore>();
  Tweens* tweens = engine.Module<Tweens>();
  if (!assets || !tweens) return;
  const auto sprite = assets->Load<Sprite>(kPuffSprite);
  if (!sprite) return;

  // The block's foot: the bottom of its picture, unturned (a dropped block lands as it fell).
  // The puff stands behind the block and a little wider than it, so it shows at both sides.
  Vec3 foot = block.Position();
  float width = 1.0f;
  int order = 0;
  if (const auto* r = block.GetComponent<SpriteRenderer>(); r && r->sprite) {
    const Rect picture = r->LocalPicture();
    foot.y += std::fmin(picture.y, picture.y + picture.height) * block.LocalScale().y;
    width = std::fabs(picture.width * block.LocalScale().x);
    order = r->sortingOrder - 1;
  }
  GameObject& puff = engine.CreateObject("LandingPuff");
  puff.SetTag("Untagged");
  puff.SetPosition({foot.x, foot.y, 0.0f});
  auto& renderer = puff.AddComponent<SpriteRenderer>();
  renderer.SetSprite(sprite);
  renderer.sortingOrder = order;
  const float size = width * (1.5f + 0.8f * strength) / kPuffWidth;
  const float alpha = 0.4f + 0.5f * strength;
  Ref<GameObject> self = puff;
  Ref<SpriteRenderer> look = renderer;
  const auto show = [self, look, size, alpha](float v) {
    GameObject* o = self.Get();
    SpriteRenderer* r = look.Get();
    if (!o || !r) return;
    o->SetLocalScale({size * (0.8f + 0.5f * v), size * (0.8f + 0.5f * v), 1.0f});
    r->color.a = alpha * (1.0f - v);
    if (v >= 1.0f) o->GetEngine().Destroy(*o);
  };
  show(0.0f);
  tweens->Value(puff, 0.0f, 1.0f, kSeconds, show).SetEase(Ease::OutQuad);
}

}  // namespace ts::game
