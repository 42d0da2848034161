/*
 * Finds which UI element a screen point hits and carries a press from there to a button. Hit
 * testing walks the canvases in drawing order, and both the immediate DeliverPress and the
 * frame-by-frame ButtonPresses build on it. ButtonPresses::Update reads one pointer state per
 * frame, takes hold of a button on a press, and ends the hold through Let, which runs the button
 * only on a release over it.
 */
#include "engine/render/UIPointer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "engine/render/detail/UIButton.h"
#include "engine/render/detail/UITree.h"

namespace ts {
namespace {

// An image that takes no presses does not rule the object out: its text may still take them.
bool TakesPresses(const GameObject& o) {
  if (const UIImage* image = o.GetComponent<UIImage>();
      image && image->raycastTarget && image->IsActiveAndEnabled())
    return true;
  const UIText* text = o.GetComponent<UIText>();
  return text && text->raycastTarget && text->IsActiveAndEnabled();
}

bool Covers(const UIPlacement& placement, Vec2 screenPoint) {
  Affine2 fromScreen;
  // A placement that cannot be inverted, such as one scaled to zero, has no area to hit.
  if (!placement.toScreen.Invert(fromScreen)) return false;
  return placement.rect.Contains(fromScreen.Apply(screenPoint));
}

}  // namespace

GameObject* TopmostUIElementAt(const Engine& engine, Vec2 screenPoint) {
  GameObject* top = nullptr;
  for (const Canvas* canvas : CanvasesInDrawOrder(engine)) {
    VisitCanvas(*canvas, [&](GameObject& o, const UIPlacement& placement) {
      // Later elements are drawn on top, so each hit replaces the one before and the walk runs to
      // the end.
      if (TakesPresses(o) && Covers(placement, screenPoint)) top = &o;
    });
  }
  return top;
}

bool DeliverPress(const Engine& engine, Vec2 screenPoint) {
  GameObject* hit = TopmostUIElementAt(engine, screenPoint);
  if (!hit) return false;
  if (UIButton* button = hit->GetComponentInParent<UIButton>()) button->Press();
  // True even when no button was found or the button refused: the element has still taken the
  // press.
  return true;
}

namespace {

enum class PointerStep { None, Down, Held, Up, Cancel };

struct PointerNow {
  PointerStep step = PointerStep::None;
  Vec2 at;
};

// The first touch when there is one (a desktop mouse also produces it), else the primary button.
PointerNow ReadPointer(const Input& input) {
  // While a touch exists the mouse is not consulted, so a touch that also moves the mouse is
  // followed once.
  if (input.TouchCount() > 0) {
    const Touch t = input.GetTouch(0);
    switch (t.phase) {
      case TouchPhase::Began:
        return {PointerStep::Down, t.position};
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        return {PointerStep::Held, t.position};
      case TouchPhase::Ended:
        return {PointerStep::Up, t.position};
      case TouchPhase::Canceled:
        return {PointerStep::Cancel, t.position};
    }
  }
  // The press is tested before the held state, so a frame where both are true counts as the start.
  if (input.GetMouseButtonDown(0)) return {PointerStep::Down, input.MousePosition()};
  if (input.GetMouseButton(0)) return {PointerStep::Held, input.MousePosition()};
  if (input.GetMouseButtonUp(0)) return {PointerStep::Up, input.MousePosition()};
  return {};
}

// Whether the topmost element under the point belongs to this button.
bool Over(const Engine& engine, const UIButton& button, Vec2 at) {
  GameObject* hit = TopmostUIElementAt(engine, at);
  return hit && hit->GetComponentInParent<UIButton>() == &button;
}

}  // namespace

UIButton* ButtonPresses::Held() const {
  return held_.Get();
}

void ButtonPresses::Let(bool run) {
  UIButton* button = held_.Get();
  // The hold is cleared before Press runs, so an operation that asks for the held button already
  // finds none.
  held_ = {};
  over_ = false;
  if (!button) return;
  button->SetPressedLook(false);
  if (run) button->Press();
}

void ButtonPresses::Update(const Engine& engine, const Input& input) {
  const PointerNow p = ReadPointer(input);
  if (p.step == PointerStep::Down) {
    // A new press drops a hold still open, without running its button.
    Let(false);
    GameObject* hit = TopmostUIElementAt(engine, p.at);
    UIButton* button = hit ? hit->GetComponentInParent<UIButton>() : nullptr;
    if (!button || !button->interactable || !button->IsActiveAndEnabled()) return;
    held_ = *button;
    over_ = true;
    button->SetPressedLook(true);
    return;
  }
  // Comes back null if nothing is held or the button no longer exists; there is then nothing to
  // follow.
  UIButton* button = held_.Get();
  if (!button) return;
  if (!button->IsActiveAndEnabled()) return Let(false);
  switch (p.step) {
    case PointerStep::Held:
      over_ = Over(engine, *button, p.at);
      button->SetPressedLook(over_);
      return;
    case PointerStep::Up:
      // Hit testing is repeated at the release point, so the result of an earlier frame does not
      // decide.
      return Let(Over(engine, *button, p.at));
    default:
      return Let(false);  // cancelled, or the pointer is gone
  }
}

std::optional<Vec2> PressOfFrame(const Input& input) {
  if (input.TouchCount() > 0) {
    const Touch first = input.GetTouch(0);
    if (first.phase == TouchPhase::Began) return first.position;
    // A first touch in a later phase gives no press, even if the mouse button went down in this
    // frame.
    return std::nullopt;
  }
  if (input.GetMouseButtonDown(0)) return input.MousePosition();
  return std::nullopt;
}

}  // namespace ts
