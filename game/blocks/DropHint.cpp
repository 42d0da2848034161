/*
 * Plays a looping hand animation from one clock: OnFrame advances the timer, and ShowAt turns that
 * time into position, scale and opacity for the hand and its ring. The look depends only on the
 * time and the fade, so no pose is carried from frame to frame. The object switches itself off
 * after the first drop, from the RESULT state on, or when the fade after a touch has run out.
 */
#include "game/blocks/DropHint.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIImage.h"
#include "game/core/AppUtil.h"
#include "game/core/StageData.h"

namespace ts::game {
namespace {

// The parts of a showing, in seconds from its start.
constexpr float kComeIn = 0.4f;   // the hand appears over From
constexpr float kPress = 0.6f;    // it presses
constexpr float kDragEnd = 1.7f;  // it has dragged to To
constexpr float kLetGo = 1.9f;    // it has let go
constexpr float kGone = 2.3f;     // it has faded; the rest of the cycle is empty
constexpr float kPressedScale = 0.85f;

// Smoothstep: the slope is zero at both ends, so the phases join without a jerk; 0.25 gives about
// 0.156. The clamp holds times past kGone at 1, which keeps the hand invisible for the rest of the
// cycle.
float Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

}  // namespace

void DropHint::Describe(TypeBuilder<DropHint>& t) {
  t.Field("Hand", &DropHint::Hand)
      .Field("Ring", &DropHint::Ring)
      .Field("From", &DropHint::From)
      .Field("To", &DropHint::To)
      .State("timer", &DropHint::timer)
      .State("fadeTimer", &DropHint::fadeTimer);
}

void DropHint::OnStart() {
  // At time 0 both images get alpha 0, so their authored look is replaced by the start of the
  // cycle.
  ShowAt(0.0f, 1.0f);
}

void DropHint::OnFrame() {
  const StageData* data = StageData::instance();
  if (data->DropIndex > 0 || data->state >= PlayFlow::STATE::RESULT) {
    Object().SetActive(false);  // the player has found out
    return;
  }
  // Later touches find fadeTimer at 0 or above and can't restart the fade.
  if (fadeTimer < 0.0f && AppUtil::GetTouch() == TouchInfo::Began) fadeTimer = 0.0f;
  const float dt = GetEngine().DeltaTime();
  // The remainder carries over the wrap: 2.5 plus a 0.2 s frame continues at 0.1.
  timer = std::fmod(timer + dt, CYCLE_TIME);
  float fade = 1.0f;
  if (fadeTimer >= 0.0f) {
    fadeTimer += dt;
    fade = 1.0f - std::min(1.0f, fadeTimer / FADE_TIME);
  }
  ShowAt(timer, fade);
  if (fade <= 0.0f) Object().SetActive(false);
}

void DropHint::ShowAt(float t, float fade) {
  // Where the fingertip is and how the hand looks at t.
  Vec2 at = From;
  float alpha = 1.0f;
  float scale = 1.0f;
  float ringAlpha = 0.0f;
  if (t < kComeIn) {
    alpha = Smooth(t / kComeIn);
    // Slides in from an offset of (40, -60) that shrinks to zero at From.
    at = From + Vec2{40.0f, -60.0f} * (1.0f - Smooth(t / kComeIn));
  } else if (t < kPress) {
    scale = 1.0f - (1.0f - kPressedScale) * Smooth((t - kComeIn) / (kPress - kComeIn));
    ringAlpha = Smooth((t - kComeIn) / (kPress - kComeIn));
  } else if (t < kDragEnd) {
    at = From + (To - From) * Smooth((t - kPress) / (kDragEnd - kPress));
    scale = kPressedScale;
    ringAlpha = 1.0f;
  } else if (t < kLetGo) {
    at = To;
    scale = kPressedScale + (1.0f - kPressedScale) * Smooth((t - kDragEnd) / (kLetGo - kDragEnd));
    ringAlpha = 1.0f - Smooth((t - kDragEnd) / (kLetGo - kDragEnd));
  } else {
    at = To;
    alpha = 1.0f - Smooth((t - kLetGo) / (kGone - kLetGo));
  }
  if (GameObject* hand = Hand.Get()) {
    if (auto* rect = hand->GetComponent<RectTransform>()) rect->SetAnchoredPosition(at);
    hand->SetLocalScale({scale, scale, 1.0f});
    SetAlpha(hand, alpha * fade);
  }
  if (GameObject* ring = Ring.Get()) {
    if (auto* rect = ring->GetComponent<RectTransform>()) rect->SetAnchoredPosition(at);
    SetAlpha(ring, ringAlpha * alpha * fade);
  }
}

void DropHint::SetAlpha(GameObject* object, float alpha) {
  if (auto* image = object->GetComponent<UIImage>()) image->color.a = alpha;
}

}  // namespace ts::game
