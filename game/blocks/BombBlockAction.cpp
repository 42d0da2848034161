/*
 * Takes an impact bomb from a contact to its removal. A contact with an object tagged "Block"
 * records the blow's speed, and a speed above limitSpeed swaps the picture for the effect and
 * starts the task that later deactivates the bomb. The recorded speed is shared with the gauge,
 * which reads it and sets it back to zero.
 */
#include "game/blocks/BombBlockAction.h"

#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/render/SpriteRenderer.h"
#include "game/blocks/BombGauge.h"
#include "game/blocks/ExplosionAnswer.h"

namespace ts::game {

void BombBlockAction::Describe(TypeBuilder<BombBlockAction>& t) {
  t.Field("Explosion", &BombBlockAction::Explosion)
      .Field("GuagePrefab", &BombBlockAction::GuagePrefab)
      .State("isExplosioned", &BombBlockAction::isExplosioned)
      .State("limitSpeed", &BombBlockAction::limitSpeed)
      .State("magnitude", &BombBlockAction::magnitude)
      .State("guageUI", &BombBlockAction::guageUI);
}

void BombBlockAction::OnStart() {
  Engine& engine = GetEngine();
  GameObject* canvas = engine.FindObject("FrontCanvas");
  const ObjectTemplate* prefab = GuagePrefab.get();
  if (!prefab) return;
  // The gauge's parent is the canvas and not the bomb, so Init has to tell it which bomb to
  // follow.
  GameObject& gauge = Instantiate(engine, *prefab, canvas, false);
  guageUI = gauge;
  if (auto* g = gauge.GetComponent<BombGauge>()) g->Init(Object());
}

void BombBlockAction::OnContactBegin(const Collision& collision) {
  if (!collision.otherObject || !collision.otherObject->CompareTag("Block") || isExplosioned)
    return;
  // Recorded below the limit too, since the gauge shows weaker blows. The test is strict: at the
  // default limit a blow of exactly 5 does not set the bomb off.
  magnitude = collision.relativeVelocity.Length();
  if (magnitude > limitSpeed) Explode();
}

void BombBlockAction::Explode() {
  AnswerExplosion(GetEngine());
  // Only the picture goes: the body stays in the world until the bomb leaves play.
  if (auto* renderer = Object().GetComponent<SpriteRenderer>())
    renderer->SetSprite(std::shared_ptr<const Sprite>());
  if (GameObject* shadow = Object().FindChild("Shadow")) shadow->SetActive(false);
  if (GameObject* effect = Explosion.Get()) effect->SetActive(true);
  isExplosioned = true;
  StartTask(RateAction(1.0f));
}

// With frames of 0.25 s the sum reaches 1.0 on the fourth pass, after three waits.
Task BombBlockAction::RateAction(float maxTime) {
  float elapsed = 0.0f;
  for (;;) {
    elapsed += GetEngine().DeltaTime();  // the explosion's own frame counts too
    if (elapsed >= maxTime) break;
    co_await NextFrame{};
  }
  // Hidden separately because the gauge is no child of the bomb.
  if (GameObject* gauge = guageUI.Get()) gauge->SetActive(false);
  if (GameObject* effect = Explosion.Get()) effect->SetActive(false);
  Object().SetActive(false);
}

}  // namespace ts::game
