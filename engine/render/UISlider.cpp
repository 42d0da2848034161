/*
 * Turns pointer presses into a value from 0 to 1 and shows that value. On each frame the slider
 * either waits for a press that lands on it or follows a drag already begun: the pointer is mapped
 * to a value, the value is stored and shown, and only then is the bound operation run. The
 * dragging_ flag carries a drag from one frame to the next.
 */
#include "engine/render/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIPointer.h"
#include "engine/render/detail/UIBinding.h"
#include "engine/render/detail/UITree.h"

namespace ts {
namespace {

// Climbs through the parents, so a press on a child such as the handle counts for the slider; a
// null `o` gives false.
bool IsAtOrBelow(const GameObject* o, const GameObject& root) {
  for (; o; o = o->Parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

void UISlider::Describe(TypeBuilder<UISlider>& t) {
  t.Field("value", &UISlider::value)
      .Field("fill", &UISlider::fill)
      .Field("handle", &UISlider::handle)
      .Field("target", &UISlider::target)
      .Field("operation", &UISlider::operation)
      .Field("interactable", &UISlider::interactable)
      .StateFn("dragging", [](const UISlider& s) { return s.dragging_; });
}

float UISlider::Value() const {
  // The field is public and may hold anything; std::clamp would let a NaN through, hence the test
  // for finite values.
  return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

void UISlider::SetValue(float v) {
  value = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  ShowValue();
}

void UISlider::OnStart() {
  ShowValue();
}

void UISlider::ShowValue() {
  const float v = Value();
  if (GameObject* f = fill.Get())
    if (UIImage* image = f->GetComponent<UIImage>()) image->SetFillAmount(v);
  GameObject* h = handle.Get();
  const RectTransform* own = Object().GetComponent<RectTransform>();
  RectTransform* handleRect = h ? h->GetComponent<RectTransform>() : nullptr;
  if (!handleRect || !own) return;
  // The handle is a child of the slider: its pivot runs over the slider's own rectangle, and its
  // anchored position counts from its anchor point in that rectangle.
  const float width = own->LocalRect().width;
  Vec2 p = handleRect->AnchoredPosition();
  // With a width of 200, anchorMin.x 0.5 and v 0.75, x becomes 50, right of the anchor; y is kept.
  p.x = width * (v - handleRect->anchorMin.x);
  handleRect->SetAnchoredPosition(p);
}

bool UISlider::ValueAt(Vec2 screenPoint, float& out) const {
  const std::optional<UIPlacement> placement = PlacementOf(Object());
  if (!placement || placement->rect.width <= 0.0f) return false;
  Affine2 fromScreen;
  if (!placement->toScreen.Invert(fromScreen)) return false;
  const Vec2 local = fromScreen.Apply(screenPoint);
  out = std::clamp((local.x - placement->rect.x) / placement->rect.width, 0.0f, 1.0f);
  return true;
}

void UISlider::OnFrame() {
  const Input* input = GetEngine().Module<Input>();
  if (!input) return;
  if (!dragging_) {
    // Tested only before a drag starts, so a running drag goes on until its release.
    if (!interactable) return;
    const std::optional<Vec2> press = PressOfFrame(*input);
    if (!press || !IsAtOrBelow(TopmostUIElementAt(GetEngine(), *press), Object())) return;
    dragging_ = true;
  }
  // The pointer of the drag: the first touch, else the primary mouse button.
  Vec2 at;
  bool released = false;
  if (input->TouchCount() > 0) {
    const Touch t = input->GetTouch(0);
    at = t.position;
    released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  } else if (input->GetMouseButton(0) || input->GetMouseButtonUp(0)) {
    at = input->MousePosition();
    // The frame of the release still has a position, which is applied below before the drag ends.
    released = !input->GetMouseButton(0);
  } else {
    dragging_ = false;
    return;
  }
  float v = 0.0f;
  // Comparing with the shown value keeps a pointer held still from running the operation every
  // frame.
  if (ValueAt(at, v) && v != Value()) {
    SetValue(v);
    RunBinding();
  }
  if (released) dragging_ = false;
}

void UISlider::RunBinding() {
  if (operation.empty()) return;
  CallBoundOperation(*this, target, operation, "slider");
}

}  // namespace ts
