/*
 * Turns a press into a call of a named operation on a component, found when the press happens.
 * Describe exposes the button's settings, its pressed state and Press itself by name.
 */
#include "engine/render/UIButton.h"

#include "engine/core/Log.h"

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
  if (!interactable || !IsActiveAndEnabled() || operation.empty()) return;
  // A target that is set but no longer resolves ends the press; only an unset one falls back to
  // the button's own object.
  GameObject* receiver = target.Id() ? target.Get() : &Object();
  if (!receiver) return;
  // Copied: the operation may add or remove components.
  std::vector<Component*> components;
  for (auto& c : receiver->Components())
    if (!c->IsDestroyed()) components.push_back(c.get());
  // Returns at the first component that accepts the operation, so the collected pointers are not
  // used after it has run.
  for (Component* c : components)
    if (c->CallOperation(operation)) return;
  Log::Error("button " + Object().Path() + ": no operation " + operation + " on " +
             receiver->Path());
}

}  // namespace ts
