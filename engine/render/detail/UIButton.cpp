/*
 * Publishes the button's fields, state and press operation by name, and hands a permitted press to
 * CallBoundOperation.
 */
#include "engine/render/detail/UIButton.h"

#include "engine/assets/Registry.h"
#include "engine/render/detail/UIBinding.h"

namespace ts {

void UIButton::Describe(TypeBuilder<UIButton>& t) {
  t.Field("target", &UIButton::target)
      .Field("operation", &UIButton::operation)
      .Field("interactable", &UIButton::interactable)
      .Field("pressedScale", &UIButton::pressedScale)
      .Field("pressedTint", &UIButton::pressedTint)
      .StateFn("pressed", [](const UIButton& b) { return b.IsPressedLook(); })
      .Operation("Press", &UIButton::Press);
}

void UIButton::Press() {
  // An empty operation ends quietly here; passed on, it could be logged as a missing operation.
  if (!interactable || !IsActiveAndEnabled() || operation.empty()) return;
  CallBoundOperation(*this, target, operation, "button");
}

}  // namespace ts
