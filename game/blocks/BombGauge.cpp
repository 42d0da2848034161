/*
 * Turns the blow speed recorded by the bomb into the fill of a bar. Nothing happens until Init has
 * supplied the bomb; from then on each frame checks that it still exists, moves the gauge and
 * compares the bomb's speed with the last one shown. A harder blow starts a fill tween and
 * restarts the hold timer, and a hold that runs out starts a tween towards empty.
 */
#include "game/blocks/BombGauge.h"

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIImage.h"
#include "engine/tween/Tweens.h"
#include "game/blocks/BombBlockAction.h"
#include "game/blocks/CanvasFollow.h"

namespace ts::game {

namespace {
constexpr float kFullScaleSpeed = 5.0f;  // the blow that fills the bar, the bomb's default limit
constexpr float kFillSeconds = 0.1f;
constexpr float kResetSeconds = 0.3f;
constexpr float kHoldSeconds = 1.0f;
}  // namespace

void BombGauge::Describe(TypeBuilder<BombGauge>& t) {
  t.State("offset", &BombGauge::offset)
      .State("target", &BombGauge::target)
      .State("oldMagnitude", &BombGauge::oldMagnitude)
      .State("newMagnitude", &BombGauge::newMagnitude)
      .State("timer", &BombGauge::timer)
      .State("isInit", &BombGauge::isInit)
      .StateFn("fillAmount", [](const BombGauge& g) { return g.CurrentFill(); });
}

// A missing canvas or "gauge" child is tolerated: the reference stays null, and the placing or
// filling that needs it has no effect.
void BombGauge::Init(GameObject& bomb) {
  target = bomb;
  targetBombBlockAction = bomb.GetComponent<BombBlockAction>();
  rectTransform = Object().GetComponent<RectTransform>();
  GameObject* front = GetEngine().FindObject("FrontCanvas");
  canvas = front ? front->GetComponent<Canvas>() : nullptr;
  GameObject* bar = Object().FindChild("gauge");
  guageImage = bar ? bar->GetComponent<UIImage>() : nullptr;
  isInit = true;
}

float BombGauge::CurrentFill() const {
  const UIImage* image = guageImage.Get();
  return image ? image->FillAmount() : 0.0f;
}

void BombGauge::onGuageAnimation(float alpha) {
  if (UIImage* image = guageImage.Get()) image->SetFillAmount(alpha);
}

void BombGauge::OnFrame() {
  if (!isInit) return;
  // Only a destroyed bomb takes its gauge with it; a deactivated one still reads as present.
  if (!target.Get() || !targetBombBlockAction.Get()) {
    GetEngine().Destroy(Object());
    return;
  }
  UpdatePosition();
  UpdateGuage();
}

// Relies on OnFrame having just checked both references, as they are dereferenced here without a
// test.
void BombGauge::UpdatePosition() {
  const GameObject* bomb = target.Get();
  if (targetBombBlockAction->isExplosioned) return;  // stays where the blow was
  PlaceOverWorldPoint(Object(), canvas.Get(), bomb->Position() + offset);
}

void BombGauge::UpdateGuage() {
  BombBlockAction& bomb = *targetBombBlockAction.Get();
  // With 3 already shown, a blow of 2 leaves the bar alone, while a blow of 4 fills it further and
  // restarts the hold.
  newMagnitude = bomb.GetMagnitude();
  timer += GetEngine().DeltaTime();
  if (timer > kHoldSeconds) {
    // After the explosion the bar is not reset, so it keeps the level of the fatal blow until the
    // bomb hides the gauge.
    if (bomb.isExplosioned) return;
    ResetGuageAnimation();
  }
  // The value read before a reset still counts: a blow recorded just before it fills again.
  if (oldMagnitude < newMagnitude) StartGuageAnimation(newMagnitude);
}

void BombGauge::StartGuageAnimation(float toMagnitude) {
  // Starts from the present fill, so a blow landing while the bar is still moving causes no jump.
  // A speed of 2.5 aims at 2.5 / 5 = 0.5.
  Tweens::Of(GetEngine())
      .Value(Object(), CurrentFill(), toMagnitude / kFullScaleSpeed, kFillSeconds,
             [this](float v) { onGuageAnimation(v); });
  oldMagnitude = toMagnitude;
  timer = 0.0f;
}

void BombGauge::ResetGuageAnimation() {
  Tweens::Of(GetEngine()).Value(Object(), CurrentFill(), 0.0f, kResetSeconds, [this](float v) {
    onGuageAnimation(v);
  });
  // The bomb keeps its last speed until told otherwise; if it were not cleared here, the same old
  // blow would fill the bar again after every reset.
  if (BombBlockAction* bomb = targetBombBlockAction.Get()) bomb->SetMagnitude(0.0f);
  oldMagnitude = 0.0f;
  timer = 0.0f;
}

}  // namespace ts::game
